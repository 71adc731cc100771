#pragma once

// An ended calculation as a results directory keeps it: the program's parameter
// entries by field name, how the run ended, its figures, and its stored samples in
// physical units, converted with the bases of the run's own preparation.

#include "program/finished_run.h"
#include "record/directory_layout.h"
#include "record/run_record.h"

namespace edrive {

struct DriveProgram;

record::RunRecord makeRunRecord(const DriveProgram& program, const FinishedRun& run);

// The columns the program's runs have in a results directory.
record::DirectoryLayout resultsLayout(const DriveProgram& program);

// The columns 1..N of the sample table in physical units: t_s, stage, I_A, M_Nm,
// W1_rad_s, W2_rad_s, M12_Nm, L (and F in p.u. where the flux is a state variable).
record::SampleTable physicalSamples(const DriveProgram& program);

}  // namespace edrive

#pragma once

// An ended calculation as a results directory keeps it: the program's parameter
// entries by field name, how the run ended, its figures, and its stored samples in
// physical units, converted with the bases of the run's own preparation.

#include <string>
#include <vector>

#include "program/drive_core.h"
#include "program/finished_run.h"
#include "record/directory_layout.h"
#include "record/run_record.h"

namespace edrive {

// `stamp` is the date and time the record carries, in ISO 8601 (the screen program
// gives its clock's, "2024-05-03T10:20:30").
record::RunRecord makeRunRecord(const DriveCore& core, const FinishedRun& run, std::string stamp);

// The columns the program's runs have in a results directory.
record::DirectoryLayout resultsLayout(const DriveCore& core);

// The columns 1..N of the sample table in physical units: t_s, stage, I_A, M_Nm,
// W1_rad_s, W2_rad_s, M12_Nm, L, then the model's extra readings as it holds them.
record::SampleRows physicalSamples(const DriveCore& core);

// The sample columns of the model's records: the common ones and its extra readings.
std::vector<std::string> sampleColumnsOf(const DriveModel& model);

}  // namespace edrive

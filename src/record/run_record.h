#pragma once

// One finished calculation as a results directory keeps it: what was calculated (the
// program and its numbered parameter entries), how the run ended, its figures, and its
// stored samples. Every quantity is in physical units; text is UTF-8.

#include <string>
#include <vector>

#include "program/finished_run.h"
#include "record/sample_rows.h"

namespace edrive::record {

struct ParameterEntry {
  int number = 0;      // entry number: the line of the parameter file
  std::string name;    // field name, also its column in runs.csv: "startResistance1"
  std::string label;   // short symbol for legends: "R1"; empty: the name stands for it
  std::string unit;    // "Ω"; empty for none
  std::string text;    // what the entry is, for the report
  double value = 0.0;
  std::string word;    // a setting that is a choice: the word of its value ("braking"); empty for numbers
};

// The step of a run where a quantity peaked: its value (a magnitude, or the largest
// value) and the model time.
struct Peak {
  double value = 0.0;
  double t = 0.0;  // s
};

struct RunRecord {
  int run = 0;             // number in its directory: given by appending, set by reading
  std::string program;     // "tulem-98", "kasin-98"
  std::string stamp;       // date and time of the run as the program shows it
  // Every numbered entry, in entry order, then the run's settings beside them (mode,
  // braking kind, initial state: number 0).
  std::vector<ParameterEntry> entries;
  Outcome outcome = Outcome::completed;
  int errorNumber = 0;     // refused: the run-time error number
  std::string message;     // why the run ended; refused: the refusal's message
  double endTime = 0.0;                // s
  int endStage = 0;                    // the stage the run ended on
  std::vector<double> switchTimes;     // s, one a stage switch
  double peakCurrent = 0.0;            // A, by magnitude
  double peakCurrentTime = 0.0;        // s
  Peak peakTorque;                     // M, N·m, by magnitude
  Peak peakElasticTorque;              // M12, N·m, by magnitude
  Peak largestMotorSpeed;              // W1, rad/s
  Peak largestMemberSpeed;             // W2, rad/s
  bool peaksFromSteps = false;         // the peaks above come from every step, with their times
  double mechanicalEnergy = 0.0;       // A, J
  double electricalEnergy = 0.0;       // Р, J
  double efficiency = 0.0;             // p.u.
  double currentSquaredTime = 0.0;     // Iквt, A²·s
  double addedResistanceCurrentSquaredTime = 0.0;  // IквR, A²·s
  SampleRows samples;     // columns without "run", as sampleColumns() lists them
};

const char* outcomeName(Outcome outcome);

}  // namespace edrive::record

#pragma once

// A calculation as the engine hands it over when it has ended, to whoever keeps
// results (the --results directory); the program state holds the rest of it.

#include <string>
#include <vector>

namespace edrive {

struct DriveProgram;

enum class RunOutcome {
  completed,  // the time axis ran out, or a stop condition of the run held
  stopped,    // F5 ended it early
  refused,    // the preparation refused the parameter set, or a run-time error ended it
};

struct FinishedRun {
  RunOutcome outcome = RunOutcome::completed;
  int errorNumber = 0;              // refused: the run-time error; 0 for a refused parameter set
  std::string message;              // why it ended; refused: UTF-8, naming the entry where one is known
  bool calculated = false;          // steps were made (a run-time error may still have ended it)
  std::vector<double> switchTimes;  // s: the model time of each stage switch of the run
};

// Told of every calculation that has ended, with the program as it stands then.
class RunSink {
 public:
  virtual void runFinished(const DriveProgram& program, const FinishedRun& run) = 0;

 protected:
  ~RunSink() = default;
};

}  // namespace edrive

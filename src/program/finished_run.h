#pragma once

// A calculation as the run loop hands it over when it has ended, to whoever keeps
// results; the core's state holds the rest of it.

#include <string>
#include <vector>

namespace edrive {

enum class Outcome {
  completed,  // the time axis ran out, or a stop condition of the run held
  stopped,    // F5 ended it early
  refused,    // the preparation refused the parameter set, or a run-time error ended it
};

struct FinishedRun {
  Outcome outcome = Outcome::completed;
  int errorNumber = 0;              // refused: the run-time error; 0 for a refused parameter set
  std::string message;              // why it ended; refused: UTF-8, naming the entry where one is known
  bool calculated = false;          // steps were made (a run-time error may still have ended it)
  std::vector<double> switchTimes;  // s: the model time of each stage switch of the run
};

}  // namespace edrive

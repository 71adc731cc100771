#pragma once

// Told of every calculation of the screen program that has ended (the --results
// directory keeps them), with the program as it stands then.

#include "program/finished_run.h"

namespace edrive {

struct DriveProgram;

class RunSink {
 public:
  virtual void runFinished(const DriveProgram& program, const FinishedRun& run) = 0;

 protected:
  ~RunSink() = default;
};

}  // namespace edrive

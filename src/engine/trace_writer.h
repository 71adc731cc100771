#pragma once

// The --trace file: a header line, then one CSV row per integration step of every
// run since the program started, each double with 17 significant digits. It
// watches the runs it is handed to as their observer.

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "program/run_observer.h"
#include "text/side_output.h"

namespace edrive {

// One row: the pass of the run (from 1), the time and state after the step, the
// stage after the pass's stage logic, the resistance the step used, and the motor
// torque of the step's last derivative evaluation; all per unit as the model holds them.
struct TraceRow {
  long pass = 0;
  double t = 0.0;
  int stage = 0;
  double R = 0.0;
  std::span<const double> state;
  double M = 0.0;
};

class TraceWriter final : public RunObserver {
 public:
  // Writes nothing.
  TraceWriter() = default;
  // Creates the file (an existing one is replaced) with the header
  // "pass,t,stage,R,<state symbols>,M".
  TraceWriter(const SideOutput& path, std::span<const std::string_view> stateSymbols);

  bool enabled() const { return file_ != nullptr; }
  void write(const TraceRow& row);
  // Hands what is buffered to the file, so that it is complete after every run.
  void flush();

  // As an observer: a row a step, and what is buffered to the file at the end of a
  // run, also one ended by an error or by the program's end.
  bool watchesPasses() const override { return enabled(); }
  void stepTaken(const StepTaken& step) override {
    write(TraceRow{step.pass, step.now.t, step.stage, step.model.resistance(), step.state, step.now.M});
  }
  void runEnded(const FinishedRun&) override { flush(); }
  void runAbandoned() override { flush(); }

  // The header and a row as they are written, without the line end.
  static std::string header(std::span<const std::string_view> stateSymbols);
  static std::string format(const TraceRow& row);

 private:
  void fail();

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  SideOutput path_;
};

}  // namespace edrive

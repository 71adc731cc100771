#pragma once

// The calculation proper: the run loop with its live display and keys, the end of a
// run, the result view, and a continue from it.

#include "program/finished_run.h"

namespace edrive {

struct DriveProgram;
class TraceWriter;

// Started by the shell after an accepted preparation; returns when the user leaves
// the result view with F9. F5 in the result view continues inside it. Every step
// goes to `trace` (which writes nothing without --trace).
// Each ended calculation goes to the program's run sink, before its result view.
void runTransient(DriveProgram& program, TraceWriter& trace);

// The same calculation after an accepted preparation, without a screen or keys:
// no live view, no delay, and a stage switch goes straight on. The passes compute
// exactly as on the screen. A run-time error (6, 11) propagates.
FinishedRun calculateUnattended(DriveProgram& program, TraceWriter& trace);

}  // namespace edrive

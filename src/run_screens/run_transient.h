#pragma once

// The calculation on the screen: the run loop watched by the live run screen, the
// end of a run, the result view, and a continue from it.

namespace edrive {

struct DriveProgram;
class TraceWriter;

// Started by the shell after an accepted preparation; returns when the user leaves
// the result view with F9. F5 in the result view continues inside it. Every step
// goes to `trace` (which writes nothing without --trace).
// Each ended calculation goes to the program's run sink, before its result view.
void runTransient(DriveProgram& program, TraceWriter& trace);

}  // namespace edrive

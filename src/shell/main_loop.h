#pragma once

namespace edrive {

struct DriveProgram;
class TraceWriter;

// Start-up after the state was built: F10 bound to the exit question, the title
// screen (and what the program shows after it), then the main loop. Never
// returns; the program ends through the exit question.
[[noreturn]] void startDriveProgram(DriveProgram& program, TraceWriter& trace);

// Binds F10 to the exit question and switches it on, for the rest of the program.
void bindExitQuestion(DriveProgram& program);

// The parameter menu until the run preparation accepts, then the calculation until
// it comes back, for ever. A run-time error anywhere goes to the error trap and
// back to the menu, every value kept. Without `trace`, no step is traced.
[[noreturn]] void runMainLoop(DriveProgram& program, TraceWriter& trace);
[[noreturn]] void runMainLoop(DriveProgram& program);

}  // namespace edrive

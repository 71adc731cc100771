#pragma once

namespace edrive {

struct DriveProgram;

// Start-up after the state was built: F10 bound to the exit question, the title
// screen (and what the program shows after it), then the main loop. Never
// returns; the program ends through the exit question.
[[noreturn]] void startDriveProgram(DriveProgram& program);

// Binds F10 to the exit question and switches it on, for the rest of the program.
void bindExitQuestion(DriveProgram& program);

// The parameter menu until it hands over, then the calculation until it comes
// back, for ever. A run-time error anywhere goes to the error trap and back to
// the menu, every value kept.
[[noreturn]] void runMainLoop(DriveProgram& program);

}  // namespace edrive

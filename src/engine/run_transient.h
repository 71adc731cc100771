#pragma once

// The calculation proper: the run loop with its live display and keys, the end of a
// run, the result view, and a continue from it.

namespace edrive {

struct DriveProgram;
struct Calculation;

// Started by the shell after an accepted preparation; returns when the user leaves
// the result view with F9. F5 in the result view continues inside it.
void runTransient(DriveProgram& program, Calculation& calculation);

}  // namespace edrive

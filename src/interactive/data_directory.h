#pragma once

#include "text/cp866.h"

namespace edrive {

// The data directory a program starts with: the whole command tail when its
// characters 2 and 3 are ":\" (a drive letter, colon, backslash), else "e:\".
// Nothing else is tested: "C:\DATA" (no final backslash) is taken as it is, and a
// trailing blank stays part of it.
Text dataDirectoryFor(TextView commandTail);

}  // namespace edrive

#pragma once

// The two windows that refuse a parameter set at the run preparation.

#include "program/drive_model.h"

namespace edrive {

struct DriveProgram;

// The window of a refused preparation, a key, then back to the parameters: the
// menu redrawn in full, or first the knee-point table. Never returns: throws
// ReturnToParameters.
//   notAllParameters: "Введены не все параметры" / "электропривода"
//   checkCatalogue:   "Проверьте правильность" / "каталожной  характеристики"
[[noreturn]] void refuseParameters(DriveProgram& program, Preparation refusal);

}  // namespace edrive

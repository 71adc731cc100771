#pragma once

// Where the batch has long found it; the core keeps it now.
#include "program/parameter_set_text.h"

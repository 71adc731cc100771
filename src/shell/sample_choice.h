#pragma once

// Where the batch has long found it; the core keeps it now.
#include "program/sample_choice.h"

#pragma once

// --samples as the run's step record takes it.

#include <string>

#include "program/step_record.h"

namespace edrive {

// "graph", "every", or an interval in seconds (checked by the option parser).
SampleChoice sampleChoiceOf(const std::string& option);

}  // namespace edrive

#pragma once

// The help tables, title texts and screen names of each program
// (help_texts_series.cpp, help_texts_separate.cpp).

#include "uikit/ui_profile.h"

namespace edrive {

const UiProfile& seriesUiProfile();    // tulem-98
const UiProfile& separateUiProfile();  // kasin-98

}  // namespace edrive

#pragma once

// The help pages, title texts and screen name of kasin-98, as the interface kit shows them.

#include "uikit/ui_profile.h"

namespace edrive {

const UiProfile& separateUiProfile();  // kasin-98

}  // namespace edrive

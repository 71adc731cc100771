#pragma once

// The help pages, title texts and screen name of tulem-98, as the interface kit shows them.

#include "uikit/ui_profile.h"

namespace edrive {

const UiProfile& seriesUiProfile();    // tulem-98

}  // namespace edrive

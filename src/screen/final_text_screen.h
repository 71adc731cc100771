#pragma once

#include <string>

#include "screen/screen_buffer.h"

namespace edrive {

// What a console program leaves in its terminal when it ends on a text screen: the
// rows as UTF-8 lines, trailing blanks and trailing empty lines removed; empty when
// the screen is blank.
std::string finalTextScreen(const ScreenBuffer& screen);

}  // namespace edrive

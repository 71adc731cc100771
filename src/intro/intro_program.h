#pragma once

#include "intro/fire_frame.h"
#include "platform/platform.h"

namespace edrive {

// Switches to the 320×200 mode, writes the title, keeps it as the mask and loads
// the fire palette; the fire buffers stay as they are (zeros in a fresh state).
void startIntro(Platform& platform, FireState& state);

// The whole title program: the fire until a key is pressed, then the 80×25 text
// mode again. Each frame is one key check, so a scripted run counts frames exactly.
void runIntro(Platform& platform);

}  // namespace edrive

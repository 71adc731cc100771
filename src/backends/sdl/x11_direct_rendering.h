#pragma once

// Whether OpenGL can run on a graphics processor for a window: only where the X
// server offers direct rendering (DRI3, DRI2, or the NVIDIA driver's GLX). Without
// it (a virtual frame buffer, a VNC server, a display across the network) OpenGL
// draws on the processor, or sends every frame whole through the connection, and
// loading it alone costs a start tens of milliseconds.

struct SDL_Window;

namespace edrive {

// False only when the window is on X11 and its server surely offers none.
bool directRenderingMayExist(SDL_Window* window);

}  // namespace edrive

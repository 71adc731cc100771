#pragma once

// A window destroyed from outside (xdotool windowclose, a window manager that
// takes its frames along) makes every later X request on it fail with BadWindow
// or BadDrawable, and Xlib's own handler ends the process at the first with an
// "X Error" report. Under the X11 driver this handler notes instead that the
// window is gone, so that the program ends at its next safe point as a closed
// window does. Other X errors go to the handler that was there before.

namespace edrive {

// Installs the handler when SDL runs on X11; does nothing otherwise.
void watchForLostWindow();
bool windowLost();

}  // namespace edrive

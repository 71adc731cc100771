#pragma once

// A window destroyed from outside (xdotool windowclose, a window manager that
// takes its frames along) makes every later X request on it fail with BadWindow
// or BadDrawable, and Xlib's own handler ends the process at the first with an
// "X Error" report. Under the X11 driver this handler notes instead that the
// window is gone, so that the program ends at its next safe point as a closed
// window does. Other X errors go to the handler that was there before.

namespace edrive {

// Installs the handler where an X display is named; does nothing otherwise. Call
// it before SDL's video starts: SDL's X11 driver then keeps it behind a handler of
// its own while it runs and puts it back as it quits. Installed later, the handler
// would give way to Xlib's own at the quit, and an error that arrives as the
// window goes (SDL wakes its own wait by sending the window an event from a
// second connection, which the server may take after the window is destroyed)
// would end the program with exit code 1 after its own ending.
void watchForLostWindow();
bool windowLost();

}  // namespace edrive

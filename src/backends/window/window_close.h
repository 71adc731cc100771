#pragma once

// What closing the window does (its close button, Alt+F4 through the window
// manager). The first close presses F10, whose handler in the drive programs asks
// their own exit question, so that unsaved parameters are not lost unasked (the
// intro ends on any key). A second close while that question is open, before the
// user has pressed a key in answer, ends the program.

namespace edrive {

class WindowClose {
 public:
  enum class Action { PressF10, End };

  Action requested() {
    if (asked_) return Action::End;
    asked_ = true;
    return Action::PressF10;
  }
  // A press of the user's: the question has had its answer, a later close asks again.
  void userPressed() { asked_ = false; }

 private:
  bool asked_ = false;
};

}  // namespace edrive

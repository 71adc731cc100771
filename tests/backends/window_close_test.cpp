#include "backends/window/window_close.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edrive {
namespace {

using Action = WindowClose::Action;

// 'c' a close of the window, 'k' a key of the user's; what each close does.
TEST(WindowClose, TheFirstCloseAsksTheSecondEndsUnlessTheUserAnsweredBetween) {
  struct Case {
    std::string events;
    std::vector<Action> closes;
  };
  const std::vector<Case> cases = {
      {"c", {Action::PressF10}},
      {"cc", {Action::PressF10, Action::End}},
      {"ckc", {Action::PressF10, Action::PressF10}},
      {"kkc", {Action::PressF10}},
      {"ckcc", {Action::PressF10, Action::PressF10, Action::End}},
  };
  for (const Case& c : cases) {
    WindowClose close;
    std::vector<Action> got;
    for (char e : c.events) {
      if (e == 'c')
        got.push_back(close.requested());
      else
        close.userPressed();
    }
    EXPECT_EQ(got, c.closes) << c.events;
  }
}

}  // namespace
}  // namespace edrive

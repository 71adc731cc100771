#include "uikit/help_handlers.h"

#include "keys/key_names.h"

namespace edrive {

namespace {

void switchOff(KeyEvents& keys, std::initializer_list<int> numbers) {
  for (int n : numbers) keys.disableKey(n);
}

// The key that decides between the next page and the end; a press that puts
// nothing into the buffer (Shift) ended the page's wait but decides nothing.
Text nextKey(TextScreen& text) {
  for (;;) {
    Text key = text.readKey();
    if (!key.empty()) return key;
    text.idle();
  }
}

}  // namespace

void showGeneralHelp(UiContext& ui, const UiProfile& profile) {
  // They stay off: the menu binds and switches them on when it redraws.
  switchOff(ui.platform.keys, {functionKey::f1, functionKey::f2, functionKey::f3, functionKey::f4, functionKey::f6});
  const auto& pages = profile.generalHelp;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    helpPager(ui, pages[i]);
    if (i + 1 == pages.size()) break;
    const Text key = nextKey(ui.platform.text);
    if (isTypedKey(key, typedKey::escape)) break;
  }
  ui.redrawPending = true;
}

void showKneePointHelp(UiContext& ui, const UiProfile& profile) {
  if (profile.kneePointHelp.empty()) return;  // kasin-98 has no knee points
  KeyEvents& keys = ui.platform.keys;
  keys.disableKey(functionKey::f1);
  helpPager(ui, profile.kneePointHelp.front());
  ui.redrawPending = true;
  keys.enableKey(functionKey::f1);
}

void showAfterRunHelp(UiContext& ui, const UiProfile& profile) {
  // They stay off: the result view switches them on when it redraws.
  switchOff(ui.platform.keys, {functionKey::f1, functionKey::f5, functionKey::f6, functionKey::f7, functionKey::f8, functionKey::f9});
  helpPager(ui, profile.afterRunHelp);
  ui.redrawPending = true;
}

}  // namespace edrive

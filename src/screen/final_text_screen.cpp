/*
 * Trims the empty lines off the end of a screen dump: "a\n\n\n" becomes "a\n".
 */
#include "screen/final_text_screen.h"

namespace edrive {

std::string finalTextScreen(const ScreenBuffer& screen) {
  std::string text = screen.textDump();
  while (!text.empty() && text.back() == '\n' && (text.size() == 1 || text[text.size() - 2] == '\n'))
    text.pop_back();
  return text;
}

}  // namespace edrive

// Any text given as --keys must parse or fail with a message, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view script(reinterpret_cast<const char*>(data), size);
  // @FILE would read the host's files; the reader of included text is the same code.
  if (script.find('@') != std::string_view::npos) return -1;
  try {
    edrive::parseKeyScript(script);
  } catch (const edrive::KeyScriptError&) {
  }
  return 0;
}

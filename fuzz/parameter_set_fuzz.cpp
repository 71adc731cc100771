// Any bytes in a --params file must be taken as a set or refused with an error line,
// and a set that was taken must be written out again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "program/drive_program.h"
#include "series/series_profile.h"
#include "shell/parameter_set_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static edrive::ScreenBuffer screen;
  static edrive::HeadlessBackend backend(screen, {});
  static edrive::Platform platform(screen, backend, {});
  edrive::DriveProgram program(platform, edrive::seriesProfile());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (edrive::readParameterSetText(text, "fuzz.toml", program).empty()) (void)edrive::parameterSetText(program);
  return 0;
}

// Any bytes in a --params file must be taken as a set or refused with an error line,
// and a set that was taken must be written out again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "program/drive_core.h"
#include "series/model/series_drive_profile.h"
#include "program/parameter_set_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  edrive::DriveCore core(edrive::seriesDriveProfile());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (edrive::readParameterSetText(text, "fuzz.toml", core).empty()) (void)edrive::parameterSetText(core);
  return 0;
}

// edrive-describe-unit PROGRAM XML TEXTS: writes the modelDescription.xml of a
// drive program's unit (tulem-98 or kasin-98) from the program's own tables, and
// the source of the entry texts the unit's binary carries, so that the binary
// describes itself (and its GUID) as the file does without linking the menus.
// The build runs it before it links and packs the unit.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "fmu/drive_unit.h"
#include "fmu/menu_entry_texts.h"
#include "interactive/program_profile.h"
#include "separate/screens/separate_profile.h"
#include "series/screens/series_profile.h"

namespace {

bool writeFile(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) std::cerr << "edrive-describe-unit: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace edrive;
  if (argc != 4) {
    std::cerr << "usage: edrive-describe-unit tulem-98|kasin-98 XML TEXTS\n";
    return 2;
  }
  const std::string_view program = argv[1];
  if (program != "tulem-98" && program != "kasin-98") {
    std::cerr << "edrive-describe-unit: no program " << program << "\n";
    return 2;
  }
  const ProgramProfile& profile = program == "tulem-98" ? seriesProfile() : separateProfile();
  const auto texts = fmu::menuEntryTexts(profile);
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  const fmu::UnitTerms terms(profile.drive, views);
  if (!writeFile(argv[2], terms.description.text) || !writeFile(argv[3], fmu::entryTextsSource(texts))) return 2;
  return 0;
}

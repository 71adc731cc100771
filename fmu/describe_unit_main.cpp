// edrive-describe-unit PROGRAM FILE: writes the modelDescription.xml of a drive
// program's unit (tulem-98 or kasin-98) from the program's own tables; the build
// runs it before it packs the unit.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string_view>

#include "fmu/drive_unit.h"
#include "separate/screens/separate_profile.h"
#include "series/screens/series_profile.h"

int main(int argc, char** argv) {
  using namespace edrive;
  if (argc != 3) {
    std::cerr << "usage: edrive-describe-unit tulem-98|kasin-98 FILE\n";
    return 2;
  }
  const std::string_view program = argv[1];
  if (program != "tulem-98" && program != "kasin-98") {
    std::cerr << "edrive-describe-unit: no program " << program << "\n";
    return 2;
  }
  const fmu::UnitTerms terms(program == "tulem-98" ? seriesProfile() : separateProfile());
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << terms.description.text;
  out.close();
  if (!out) {
    std::cerr << "edrive-describe-unit: cannot write " << argv[2] << "\n";
    return 2;
  }
  return 0;
}

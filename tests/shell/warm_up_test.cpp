// The browser's warm-up: the example calculation on a state of its own, run to its
// end, with nothing said or written.

#include "shell/warm_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "separate/screens/separate_profile.h"
#include "series/screens/series_profile.h"

namespace edrive {
namespace {

std::set<std::filesystem::path> filesHere() {
  std::set<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
    names.insert(entry.path());
  return names;
}

TEST(WarmUp, EachProgramCalculatesTheExampleAndContinuesItEightTimesSilently) {
  for (const ProgramProfile* profile : {&seriesProfile(), &separateProfile()}) {
    SCOPED_TRACE(std::string(profile->drive.name));
    const auto before = filesHere();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int completed = warmUpCalculation(*profile);
    const std::string said = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, "");
    EXPECT_EQ(completed, 9);
    EXPECT_EQ(filesHere(), before);
  }
}

}  // namespace
}  // namespace edrive

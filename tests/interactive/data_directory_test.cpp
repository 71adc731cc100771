#include "interactive/data_directory.h"

#include <gtest/gtest.h>

#include "backends/program_runner.h"

namespace edrive {
namespace {

// The command tail as typed, through the platform's capitalisation, to the
// data directory the program takes.
TEST(DataDirectory, TakenWhenTheTailStartsWithDriveColonBackslash) {
  struct Case {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"c:\\", "C:\\"},
      {"c:\\work\\", "C:\\WORK\\"},
      {"d:\\data\\", "D:\\DATA\\"},
      {"c:\\data", "C:\\DATA"},        // no final backslash: taken as it is
      {"c:\\ ", "C:\\ "},              // a trailing blank stays
      {"   c:\\", "C:\\"},             // leading blanks go
      {"work\\", "e:\\"},
      {"c:", "e:\\"},
      {"", "e:\\"},
      {"c:/", "e:\\"},
      {"\\\\", "e:\\"},
      {"1:\\", "1:\\"},                // only the colon and backslash are looked at
  };
  for (const Case& c : cases)
    EXPECT_EQ(toUtf8(dataDirectoryFor(makeCommandTail(c.typed))), c.expected) << "tail '" << c.typed << "'";
}

}  // namespace
}  // namespace edrive

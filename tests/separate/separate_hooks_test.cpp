// What kasin-98 plugs into the shell: its own lines 19 and 20, F6 with its own
// delays, the universal curve after the title, and the --trace file.

#include "separate/separate_hooks.h"

#include <gtest/gtest.h>

#include <string>

#include "params/program_rig.h"
#include "separate/separate_profile.h"

namespace edrive {
namespace {

TEST(SeparateHooks, F6SetsTheDelaysOfKasin) {
  struct Case {
    const char* keys;
    long delay;
  };
  const Case cases[] = {{"F6 Enter", 0}, {"F6 Down Enter", 500}, {"F6 Down Down Enter", 30000}};
  for (const Case& c : cases) {
    testing::ProgramRig t(separateProfile(), c.keys, {}, separateProgramHooks(Options{}));
    t.runMenu();
    EXPECT_EQ(t.program.run.stepDelay, c.delay) << c.keys;
  }
}

TEST(SeparateHooks, MenuLinesAndStartUpScreenArePlugged) {
  const ProgramHooks hooks = separateProgramHooks(Options{});
  EXPECT_TRUE(hooks.menuCommands[0]);
  EXPECT_TRUE(hooks.menuCommands[1]);
  EXPECT_FALSE(hooks.menuCommands[2]) << "kasin-98 has two command lines";
  EXPECT_TRUE(hooks.afterTitle);
  EXPECT_TRUE(hooks.prepareRun);
  EXPECT_TRUE(hooks.runTransient);
  EXPECT_TRUE(hooks.editCalculationSpeed);
  EXPECT_FALSE(hooks.showKneeTable);
}

TEST(SeparateHooks, TraceFileStartsWithTheSeparateStateOrder) {
  testing::TempDir dir("separate-hooks");
  Options options;
  options.trace = (dir.path / "trace.csv").string();
  { const ProgramHooks hooks = separateProgramHooks(options); }
  EXPECT_EQ(testing::readBytes(dir.path / "trace.csv"), "pass,t,stage,R,I,W1,M12,W2,L,F,M\n");
}

}  // namespace
}  // namespace edrive

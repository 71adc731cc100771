#include "engine/trace_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_drive_model.h"

namespace edrive {
namespace {

using testing::FakeProgram;

std::vector<std::string> lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::filesystem::path scratchFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("edrive-trace-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(TraceWriter, HeaderNamesTheStateInTheModelsOrder) {
  constexpr std::array<std::string_view, 5> series = {"I", "W1", "L", "M12", "W2"};
  constexpr std::array<std::string_view, 6> separate = {"I", "W1", "M12", "W2", "L", "F"};
  EXPECT_EQ(TraceWriter::header(series), "pass,t,stage,R,I,W1,L,M12,W2,M");
  EXPECT_EQ(TraceWriter::header(separate), "pass,t,stage,R,I,W1,M12,W2,L,F,M");
}

TEST(TraceWriter, EveryDoubleWithSeventeenSignificantDigits) {
  const std::array<double, 3> state = {0.1, -2.5e-300, 123456789.0};
  TraceRow row{7, 0.002, 3, 1.0 / 3.0, state, -0.0};
  EXPECT_EQ(TraceWriter::format(row),
            "7,0.002,3,0.33333333333333331,0.10000000000000001,-2.5e-300,123456789,-0");
  // Every value reads back to the same double.
  std::istringstream fields(TraceWriter::format(row));
  std::string field;
  std::vector<double> values;
  while (std::getline(fields, field, ',')) values.push_back(std::stod(field));
  EXPECT_EQ(values[3], 1.0 / 3.0);
  EXPECT_EQ(values[5], -2.5e-300);
}

TEST(Trace, OneRowPerStepAppendedAcrossRunsEachCountingItsPasses) {
  const auto path = scratchFile("run.csv");
  {
    // A run stopped at 0.01 s (5 steps), continued (F5) to the end of the axis.
    FakeProgram f("F5", 0.1, 0.002, TraceWriter(path.string(), testing::FakeDriveModel::symbols));
    f.program.core.run.stopTime = 0.01;
    f.program.core.run.stopTimeArmed = true;
    f.calculate();
  }
  const auto rows = lines(path);
  ASSERT_GE(rows.size(), 1u);
  EXPECT_EQ(rows[0], "pass,t,stage,R,I,W1,L,M12,W2,M");
  // 5 steps, then the rest of the axis: t ≥ 0.105 after 53 steps in all.
  ASSERT_EQ(rows.size(), 1u + 53u);
  EXPECT_EQ(rows[1].substr(0, 2), "1,");
  EXPECT_EQ(rows[5].substr(0, 2), "5,");
  EXPECT_EQ(rows[6].substr(0, 2), "1,");  // the continued run counts its own passes
  EXPECT_EQ(rows[53].substr(0, 3), "48,");
  // pass, t after the step, stage (1: the preparation put the drive at rest on it),
  // R, the five state values, M.
  EXPECT_EQ(rows[1], "1,0.002,1,0.25,1,0.00020000000000000001,0.001,0,0.00020000000000000001,0.5");
  std::filesystem::remove_all(path.parent_path());
}

TEST(Trace, AFileThatCannotBeWrittenLeavesTheCalculationAlone) {
  TraceWriter w("/nonexistent-dir/x.csv", testing::FakeDriveModel::symbols);
  EXPECT_FALSE(w.enabled());
  const std::array<double, 1> state = {1.0};
  w.write(TraceRow{1, 0.0, 1, 0.0, state, 0.0});  // nothing happens
}

}  // namespace
}  // namespace edrive

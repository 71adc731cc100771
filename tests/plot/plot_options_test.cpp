/*
 * Checks the text options of a plot, the ticks of its axes and the figures that compare a measured
 * record with a calculated run. The option parsers share one convention: they return the reason
 * for a refusal, or an empty string once the value is written through the reference argument. Most
 * tests walk a table of cases in which an empty text or a zero marks an expected refusal, so a new
 * case is usually one more row.
 */
#include "plot/plot_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/axis_ticks.h"
#include "plot/measured_difference.h"

namespace edrive::plot {
namespace {

TEST(PlotOptions, ColumnsBySymbolOrNameAndTheirLabels) {
  const std::vector<std::string> columns = {"t_s", "stage", "I_A", "M_Nm", "W1_rad_s", "W2_rad_s", "M12_Nm", "L", "F"};
  struct Case {
    const char* name;
    const char* column;
  } cases[] = {{"W2", "W2_rad_s"}, {"W2_rad_s", "W2_rad_s"}, {"M12", "M12_Nm"}, {"M", "M_Nm"},
               {"L", "L"},         {"F", "F"},                {"w2", ""},          {"U", ""}, {"rad", ""}};
  // A name matches the whole column name or the whole part before the unit, case included: "M"
  // finds M_Nm and not M12_Nm, while "w2" and the fragment "rad" find nothing and give an empty
  // string.
  for (const Case& c : cases) EXPECT_EQ(columnNamed(c.name, columns), c.column) << c.name;
  EXPECT_EQ(columnLabel("M12_Nm"), "M12, N·m");
  EXPECT_EQ(columnLabel("F"), "F, p.u.");
  EXPECT_EQ(columnLabel("U_V"), "U_V");  // a column of no known unit is its own label
}

TEST(PlotOptions, LimitsSizesAndResolutionsAreReadOrRefusedWithAReason) {
  struct LimitCase {
    const char* text;
    double low, high;
    const char* problem;
  } limits[] = {
      {"0:2", 0, 2, ""},      {"-1.5:+3e2", -1.5, 300, ""}, {"2:0", 0, 0, "below"}, {"1:1", 0, 0, "below"},
      {"0", 0, 0, "LOW:HIGH"}, {"a:1", 0, 0, "two numbers"}, {"0:inf", 0, 0, "two numbers"}, {":1", 0, 0, "two numbers"},
  };
  for (const LimitCase& c : limits) {
    AxisLimits l;
    const std::string problem = parseLimits(c.text, l);
    if (*c.problem == 0) {
      EXPECT_EQ(problem, "") << c.text;
      EXPECT_EQ(l.low, c.low) << c.text;
      EXPECT_EQ(l.high, c.high) << c.text;
    } else {
      // Only a fragment of the reason is compared, so its wording may change around it; the zeros
      // in the refused rows are placeholders and are not checked.
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
    }
  }
  struct SizeCase {
    const char* text;
    double widthMm, heightMm;  // 0: refused
  } sizes[] = {{"A4", 297, 210}, {"a5", 210, 148}, {"160x100", 160, 100}, {"160×100", 160, 100},
               {"49x100", 0, 0}, {"3000x100", 0, 0}, {"A3", 0, 0},      {"160x", 0, 0}};
  for (const SizeCase& c : sizes) {
    // No page has a size of -1, so a width still at -1 after a refusal shows that the parser left
    // it alone.
    double w = -1, h = -1;
    const std::string problem = parsePageSize(c.text, w, h);
    if (c.widthMm == 0) {
      EXPECT_NE(problem, "") << c.text;
      EXPECT_EQ(w, -1) << c.text;  // nothing changes
    } else {
      EXPECT_EQ(problem, "") << c.text;
      // Sizes are typed in millimetres and returned in points, 72 to the inch of 25.4 mm: the 297
      // mm of A4 become about 841.89.
      EXPECT_NEAR(w, c.widthMm * 72 / 25.4, 1e-9) << c.text;
      EXPECT_NEAR(h, c.heightMm * 72 / 25.4, 1e-9) << c.text;
    }
  }
  double dpi = 150;
  EXPECT_EQ(parseDpi("300", dpi), "");
  EXPECT_EQ(dpi, 300);
  for (const char* bad : {"29", "1201", "x", ""}) EXPECT_NE(parseDpi(bad, dpi), "") << bad;
}

// A time axis ends at the first tick past the data; limits given are kept exactly.
TEST(PlotOptions, TimeAxisEndsAtTheNextTickAndLimitsAreKept) {
  struct Case {
    double low, high;
    double step, end;
  } cases[] = {{0, 21.000000000000604, 2, 22}, {0, 2.1, 0.2, 2.2}, {0, 20, 2, 20}, {0, 0.2, 0.02, 0.2},
               {0, 1.05, 0.1, 1.1}};
  for (const Case& c : cases) {
    // For 0 to 21.000000000000604 this gives steps of 2 ending at 22, where roundTicks with the
    // same 10 intervals takes steps of 5 up to 25. Data that end on a tick, such as 20, get no
    // further one.
    const AxisTicks t = closeTicks(c.low, c.high, 10);
    EXPECT_DOUBLE_EQ(t.step, c.step) << c.high;
    EXPECT_DOUBLE_EQ(t.high, c.end) << c.high;
  }
  const AxisTicks limited = limitTicks(0.3, 1.7, 5);
  EXPECT_EQ(limited.low, 0.3);
  EXPECT_EQ(limited.high, 1.7);
  ASSERT_FALSE(limited.values.empty());
  EXPECT_GE(limited.values.front(), 0.3);
  // The last tick may pass the limit by the rounding of a multiple of the step, hence the small
  // allowance.
  EXPECT_LE(limited.values.back(), 1.7 + 1e-12);
  const AxisTicks negative = limitTicks(-7, -1, 3);
  // Ticks stay inside the limits on the negative side too: -7 is rounded up to -6 and -1 down to
  // -2.
  EXPECT_DOUBLE_EQ(negative.values.front(), -6);
  EXPECT_DOUBLE_EQ(negative.values.back(), -2);
}

record::SampleRows table(std::vector<std::vector<double>> rows, std::vector<std::string> columns = {"t_s", "W2_rad_s"}) {
  record::SampleRows t;
  t.columns = std::move(columns);
  for (const auto& r : rows) t.addRow(r);
  return t;
}

// Measured against calculated: a record made from the run itself differs by nothing,
// one shifted by a constant by that constant; the run is read between its samples
// on straight lines, and measured times outside it do not count.
TEST(MeasuredDifference, RmsAndLargestOverTheCommonTime) {
  const record::SampleRows run = table({{0, 0}, {1, 10}, {2, 20}, {3, 20}});
  // In "between samples" the run reads 5, 20 and 12.5 at 0.5, 2.5 and 1.25 s, so the differences
  // are 0, 0 and 1: the largest is 1 and the rms the root of 1/3. Its times are out of order on
  // purpose of the case, as the result must not depend on the order of measured rows.
  struct Case {
    const char* what;
    record::SampleRows measured;
    double rms, largest;
    std::size_t points;  // 0: no figure
  } cases[] = {
      {"the run itself", run, 0, 0, 4},
      {"shifted by 1.5", table({{0, 1.5}, {1, 11.5}, {2, 21.5}, {3, 21.5}}), 1.5, 1.5, 4},
      {"between samples", table({{0.5, 5}, {2.5, 20}, {1.25, 13.5}}), std::sqrt(1.0 / 3.0), 1, 3},
      {"partly outside", table({{-1, 99}, {1, 12}, {4, 99}}), 2, 2, 1},
      {"a gap", table({{1, NAN}, {2, 23}}), 3, 3, 1},
      {"no common time", table({{5, 1}, {6, 2}}), 0, 0, 0},
      {"another quantity", table({{1, 1}}, {"t_s", "I_A"}), 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto d = differenceTo(c.measured, run, "W2_rad_s");
    // With no point in common the result is empty and not zero, since zero would read as perfect
    // agreement.
    if (c.points == 0) {
      EXPECT_FALSE(d) << c.what;
      continue;
    }
    ASSERT_TRUE(d) << c.what;
    EXPECT_EQ(d->points, c.points) << c.what;
    EXPECT_NEAR(d->rms, c.rms, 1e-12) << c.what;
    EXPECT_NEAR(d->largest, c.largest, 1e-12) << c.what;
  }
}

}  // namespace
}  // namespace edrive::plot

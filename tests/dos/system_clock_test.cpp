/*
 * Checks that text becomes a broken-down time only when its date exists and its form is exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "dos/system_clock.h"

namespace edrive {
namespace {

TEST(SystemClock, FixedMomentsMustBeDatesThatExist) {
  for (const char* good : {"2024-02-29T12:00:00", "2000-02-29T00:00:00", "2023-12-31T23:59:59", "0001-01-01T00:00:00"})
    EXPECT_TRUE(SystemClock::parseMoment(good)) << good;
  // 1900 fails where 2000 passes, as a century leap year must divide by 400; the sign and blank
  // cases keep the full 19 characters.
  for (const char* bad : {"2024-02-30T12:00:00", "2023-02-29T12:00:00", "1900-02-29T12:00:00", "2024-04-31T00:00:00",
                          "2024-13-01T00:00:00", "2024-00-10T00:00:00", "2024-01-00T00:00:00", "0000-01-01T00:00:00",
                          "2024-01-01T24:00:00", "2024-01-01T00:60:00", "2024-01-01T00:00:60",
                          "2024-+1-01T00:00:00", " 2024-1-01T00:00:00", "2024-01-01T00:00:00Z", "2024-01-01 00:00:00"})
    EXPECT_FALSE(SystemClock::parseMoment(bad)) << bad;
  auto t = SystemClock::parseMoment("2024-02-29T13:14:15");
  ASSERT_TRUE(t);
  // tm_year counts from 1900, so 2024 gives 124; tm_mon counts from 0.
  EXPECT_EQ(t->tm_year, 124);
  EXPECT_EQ(t->tm_mon, 1);
  EXPECT_EQ(t->tm_mday, 29);
  EXPECT_EQ(t->tm_sec, 15);
}

}  // namespace
}  // namespace edrive

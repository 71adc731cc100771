/*
 * Checks the fire animation step by step against values worked out separately: the random draws,
 * the fuel rows, the sparks, the cooling and the bouncing title, and then whole frames from
 * stepFire. One seed runs through fuel and sparks in turn, so the tests compare its final value as
 * well as the pixels; one draw too many or too few would shift everything after it. FireState
 * holds that seed, two frame buffers, the title mask and the bounce position, and stepFire
 * advances them together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "intro/fire_frame.h"

namespace edrive {
namespace {

// The generator written out in 64-bit arithmetic, independent of the code under test.
struct ReferenceSeed {
  std::uint64_t s = 0;
  // The product stays below 2^49, so it cannot overflow before the remainder is taken. From 69070
  // it is 4770595831, and less 2^32 that leaves 475628535, the third expected draw.
  std::uint64_t draw() { return s = (s * 69069 + 1) % 4294967296ull; }
};

// Frames are stored row by row, so (0, 197) is position 197 · 320 = 63040.
std::size_t at(int x, int y) { return static_cast<std::size_t>(y * fireWidth + x); }

TEST(FireSeed, DrawsFollowTheLinearCongruentialSequence) {
  const std::uint32_t expected[] = {1u, 69070u, 475628535u, 3277404108u, 772999773u, 3877832058u};
  std::uint32_t fireSeed = 0;
  for (std::size_t n = 0; n < std::size(expected); ++n)
    EXPECT_EQ(drawFireSeed(fireSeed), expected[n]) << "draw " << n + 1;
  // It wraps modulo 2^32 from a large state.
  std::uint32_t big = 0xFFFFFFFFu;
  ReferenceSeed ref{0xFFFFFFFFu};
  // The largest state acts as −1 modulo 2^32, so the next draw is 2^32 − 69068 = 4294898228.
  EXPECT_EQ(drawFireSeed(big), ref.draw());
}

TEST(FireFuel, FirstFrameFuelRowsFollowTheSeedFromZero) {
  auto state = std::make_unique<FireState>();
  const FireFrame& frame = stepFire(*state);

  // The documented first pixels, then every pixel against the reference.
  EXPECT_EQ(frame[at(0, 197)], 64);
  // Draws go down each column before moving right, using bits 8 to 11. The first three draws, 1,
  // 69070 and 475628535, give 0, 13 and 3, hence 64, 77 and 131 at x 0 in the three rows.
  const std::uint8_t first197[] = {64, 71, 68, 69, 78, 79, 65, 67};
  const std::uint8_t first198[] = {77, 74, 74, 71, 75, 79, 74, 65};
  const std::uint8_t first199[] = {131, 133, 128, 131, 135, 128, 129, 128};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(frame[at(x, 197)], first197[x]) << "x " << x;
    EXPECT_EQ(frame[at(x, 198)], first198[x]) << "x " << x;
    EXPECT_EQ(frame[at(x, 199)], first199[x]) << "x " << x;
  }

  ReferenceSeed ref;
  std::vector<std::uint8_t> fuel(3 * 320);
  for (int x = 0; x < 320; ++x)
    for (int r = 0; r < 3; ++r) fuel[static_cast<std::size_t>(r * 320 + x)] =
        static_cast<std::uint8_t>((r == 2 ? 128 : 64) + ((ref.draw() >> 8) & 15));
  // Frame 1 has one spark, at x0 = 101.
  const auto sparks = ref.draw() & 15;
  ASSERT_EQ(sparks, 1u);
  // Bits 8 to 15 place the spark from 32 to 287, so its neighbours at 31 and 288 still lie inside
  // the row.
  const auto x0 = 32 + ((ref.draw() >> 8) & 255);
  ASSERT_EQ(x0, 101u);
  for (int r = 0; r < 3; ++r)
    for (int x = 0; x < 320; ++x) {
      // A spark is three pixels wide and covers all three fuel rows, replacing the fuel values
      // already there.
      const bool spark = x >= 100 && x <= 102;
      EXPECT_EQ(frame[at(x, 197 + r)], spark ? 255 : fuel[static_cast<std::size_t>(r * 320 + x)])
          << "x " << x << " row " << 197 + r;
    }
  // Equal seeds prove the number of draws: 960 for the fuel, one for the spark count and one for
  // the place.
  EXPECT_EQ(state->fireSeed, ref.s);
}

TEST(FireSparks, CountAndPlaceComeFromTheSeed) {
  // Starting states whose count draw gives 0 sparks and some sparks.
  bool sawNone = false, sawSome = false;
  // The low four bits of a draw depend only on the low four bits of the start, so 64 starts give
  // each count from 0 to 15 four times. Start 0 draws 1 and gives one spark; start 11 draws
  // 759760, a multiple of 16, and gives none.
  for (std::uint32_t start = 0; start < 64; ++start) {
    ReferenceSeed ref{start};
    const auto count = ref.draw() & 15;
    std::vector<int> columns;
    for (std::uint64_t i = 0; i < count; ++i) columns.push_back(32 + static_cast<int>((ref.draw() >> 8) & 255));

    auto frame = std::make_unique<FireFrame>();
    std::uint32_t fireSeed = start;
    addSparks(*frame, fireSeed);
    EXPECT_EQ(fireSeed, ref.s) << "start " << start;
    for (int y = 0; y < fireHeight; ++y)
      for (int x = 0; x < fireWidth; ++x) {
        bool expected = false;
        // Sparks may overlap or repeat a column, so a pixel is expected white if at least one of
        // them covers it.
        for (int c : columns) expected = expected || (y >= 197 && x >= c - 1 && x <= c + 1);
        ASSERT_EQ((*frame)[at(x, y)], expected ? 255 : 0) << "start " << start << " at " << x << "," << y;
      }
    sawNone = sawNone || count == 0;
    sawSome = sawSome || count > 0;
  }
  EXPECT_TRUE(sawNone);
  EXPECT_TRUE(sawSome);
}

TEST(FireFuel, NoSparkFrameHasNoWhiteInTheFuelRows) {
  // Find the starting state whose spark count after the fuel rows draws 0.
  std::uint32_t start = 0;
  // The search must end within 16 starts: the low four bits repeat every 16 draws, so after 960
  // they equal the start's own, and start 11 is the first whose next draw ends in zero.
  for (;; ++start) {
    ReferenceSeed ref{start};
    for (int i = 0; i < 960; ++i) ref.draw();
    if ((ref.draw() & 15) == 0) break;
  }
  auto frame = std::make_unique<FireFrame>();
  std::uint32_t fireSeed = start;
  // Fuel comes before sparks, as in a whole frame: the sparks overwrite fuel pixels and take the
  // draws that follow.
  addFuel(*frame, fireSeed);
  addSparks(*frame, fireSeed);
  for (int y = 197; y < 200; ++y)
    for (int x = 0; x < fireWidth; ++x) {
      const int v = (*frame)[at(x, y)];
      const int base = y == 199 ? 128 : 64;
      ASSERT_TRUE(v >= base && v <= base + 15) << "start " << start << " at " << x << "," << y << ": " << v;
    }
}

// The result is the sum of the four sources divided by 4, rounded down, then lowered by one unless
// it is already 0. For 143, 128, 79 and 64 the sum is 414, the quarter 103 and the result 102.
TEST(FireCooling, AveragesFourSourcesAndFadesOneStep) {
  struct Case {
    std::uint8_t same, twoBelow, belowLeft, belowRight;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},       {1, 1, 1, 1, 0},         {4, 0, 0, 0, 0},   {0, 0, 0, 8, 1},
      {0, 8, 0, 0, 1},       {7, 0, 0, 0, 0},         {40, 40, 40, 40, 39},
      {255, 255, 255, 255, 254},  // the sum needs more than 8 bits
      {255, 255, 255, 254, 253},  {143, 128, 79, 64, 102},
  };
  auto previous = std::make_unique<FireFrame>();
  auto next = std::make_unique<FireFrame>();
  // Position 1000 is x 40 in row 3, far enough from the edges that none of its sources wraps into
  // another row.
  const std::size_t q = 1000;
  for (const Case& c : cases) {
    previous->fill(0);
    (*previous)[q] = c.same;
    (*previous)[q + 640] = c.twoBelow;
    (*previous)[q + 319] = c.belowLeft;
    (*previous)[q + 321] = c.belowRight;
    coolAndRise(*previous, *next);
    EXPECT_EQ((*next)[q], c.expected) << int{c.same} << " " << int{c.twoBelow} << " " << int{c.belowLeft}
                                      << " " << int{c.belowRight};
  }
}

// Position 63040 starts row 197, the first fuel row, so cooling stops just short of the rows that
// addFuel fills.
TEST(FireCooling, WritesPositionsOneTo63039Only) {
  auto previous = std::make_unique<FireFrame>();
  previous->fill(200);
  auto next = std::make_unique<FireFrame>();
  // The 7 marks untouched positions, since cooling an even 200 can only write 199.
  next->fill(7);
  coolAndRise(*previous, *next);
  EXPECT_EQ(coolLast, 63039u);
  EXPECT_EQ((*next)[0], 7) << "position 0 is never written";
  EXPECT_EQ((*next)[1], 199);
  EXPECT_EQ((*next)[63039], 199);
  for (std::size_t q = 63040; q < fireFrameSize; ++q) ASSERT_EQ((*next)[q], 7) << "position " << q;
  for (std::size_t q = 1; q <= 63039; ++q) ASSERT_EQ((*next)[q], 199) << "position " << q;

  // The last position reads the far end of the frame: 63039 + 640 = 63679.
  previous->fill(0);
  (*previous)[63679] = 8;
  coolAndRise(*previous, *next);
  // A single source of 8 gives 8 / 4 − 1 = 1, so a nonzero result proves that this source was
  // read.
  EXPECT_EQ((*next)[63039], 1);
  // At x 0 the lower-left source is q + 319: x 319 of the same row.
  previous->fill(0);
  (*previous)[320 + 319] = 8;
  coolAndRise(*previous, *next);
  EXPECT_EQ((*next)[320], 1);
}

TEST(TitleBounce, OffsetTableFollowsItsFourRuns) {
  struct Case {
    int k, drop;
  };
  // The drop climbs from 1 to 66 at k 65, falls to 6 at k 125, climbs back to 66 at k 185 and
  // falls to 11 at k 240. The cases sit at the turning points and next to them, where a run
  // boundary could slip by one.
  const Case cases[] = {{0, 1},   {1, 2},   {64, 65}, {65, 66},  {66, 65}, {124, 7},
                        {125, 6}, {126, 7}, {184, 65}, {185, 66}, {186, 65}, {240, 11}};
  for (const Case& c : cases) {
    EXPECT_EQ(titleDrop(c.k), c.drop) << "k " << c.k;
    EXPECT_EQ(titleOffsets[static_cast<std::size_t>(c.k)], 320 * c.drop) << "k " << c.k;
  }
  for (int k = 0; k <= 240; ++k) {
    const int d = titleDrop(k);
    ASSERT_TRUE(d >= 1 && d <= 66) << "k " << k;
    // Consecutive entries differ by one row: the title moves smoothly.
    if (k > 0) {
      ASSERT_EQ(std::abs(d - titleDrop(k - 1)), 1) << "k " << k;
    }
    // The brightness lift grows with the drop and is rounded down: d = 11 gives 55 / 16 = 3, and d
    // = 66 gives 330 / 16 = 20.
    EXPECT_EQ(titleShift(titleOffsets[static_cast<std::size_t>(k)]), 5 * d / 16) << "k " << k;
    // The drawn title stays inside the frame.
    ASSERT_LE(titleOffsets[static_cast<std::size_t>(k)] + static_cast<int>(titleMaskSize), 53120);
  }
  EXPECT_EQ(titleShift(titleOffsets[0]), 0);
  EXPECT_EQ(titleShift(320 * 66), 20);
}

TEST(TitleBounce, IndexRunsUpAndDownWithAPeriodOf480) {
  int index = 0;
  bool upwards = true;
  std::vector<int> used;
  // Both end indexes are used once per period, which makes it 2 · 240 = 480; the extra frame
  // reaches the start of the next one.
  for (int frame = 0; frame < 481; ++frame) {
    used.push_back(index);
    advanceBounce(index, upwards);
  }
  EXPECT_EQ(used[0], 0);
  EXPECT_EQ(used[239], 239);
  EXPECT_EQ(used[240], 240);
  EXPECT_EQ(used[241], 239);
  EXPECT_EQ(used[479], 1);
  EXPECT_EQ(used[480], 0) << "frame 481 uses index 0 again";
  for (std::size_t f = 1; f < used.size(); ++f) ASSERT_EQ(std::abs(used[f] - used[f - 1]), 1) << f;
  advanceBounce(index, upwards);
  EXPECT_EQ(index, 2) << "the second period starts upwards like the first";
}

// The title pixels of a frame: the mask's set bytes at its offset, lifted by its shift.
void expectTitleAt(const FireFrame& frame, const FireFrame& mask, int k, const char* what) {
  const std::int32_t offset = titleOffsets[static_cast<std::size_t>(k)];
  for (std::size_t p = 0; p < titleMaskSize; ++p) {
    // Zero mask bytes are skipped because the fire shows through there and its value is not fixed.
    if (mask[p] != 0) {
      // Title pixels replace the fire beneath them and do not add to it. A failure here leaves
      // only this helper, and the calling test goes on.
      ASSERT_EQ(frame[static_cast<std::size_t>(offset) + p], mask[p] + titleShift(offset)) << what << " p " << p;
    }
  }
}

TEST(TitleBounce, TitleIsBackAtItsStartingOffsetAfter480Frames) {
  auto state = std::make_unique<FireState>();
  // A small mask: one bar where the text service puts the title.
  for (int x = 120; x < 184; x += 3) state->mask[at(x, 8)] = 20;
  expectTitleAt(stepFire(*state), state->mask, 0, "frame 1");
  expectTitleAt(stepFire(*state), state->mask, 1, "frame 2");
  // The index advances after drawing, so frame n of the first climb uses index n − 1 and frame 241
  // is the turning point at 240.
  for (int frame = 3; frame <= 241; ++frame) stepFire(*state);
  // Frame 241 was drawn at index 240: d = 11, shift 3.
  EXPECT_EQ(state->fire[static_cast<std::size_t>(state->previous)][at(120, 8 + 11)], 23);
  for (int frame = 242; frame <= 480; ++frame) stepFire(*state);
  EXPECT_EQ(state->bounceIndex, 0);
  EXPECT_TRUE(state->bounceUpwards);
  expectTitleAt(stepFire(*state), state->mask, 0, "frame 481");
}

TEST(FireFrameStep, UsesTheBuffersInTurnAndKeepsPositionZeroAtZero) {
  auto state = std::make_unique<FireState>();
  // Only the addresses are compared. The reference points into the state, and its contents are
  // overwritten two steps later when the same buffer comes round again.
  const FireFrame* first = &stepFire(*state);
  const FireFrame* second = &stepFire(*state);
  EXPECT_NE(first, second);
  EXPECT_EQ(&stepFire(*state), first);
  for (int f = 0; f < 50; ++f) {
    const FireFrame& frame = stepFire(*state);
    // Cooling starts at position 1 and neither fuel nor sparks reach row 0, so a nonzero value
    // here would mean a stray write.
    ASSERT_EQ(frame[0], 0) << "frame " << f + 4;
  }
  // The fire rises: after 50 frames its heat has reached well above the fuel rows.
  const FireFrame& frame = state->fire[static_cast<std::size_t>(state->previous)];
  // Heat climbs at most two rows a step, so it needs at least nine steps from row 197 to row 180;
  // the 53 taken here leave ample room.
  int hot = 0;
  for (int x = 0; x < fireWidth; ++x) hot += frame[at(x, 180)] > 0;
  EXPECT_GT(hot, 100);
}

}  // namespace
}  // namespace edrive

#pragma once

// The fire animation as plain steps over frame-sized byte buffers: cooling and
// rising, fuel rows, sparks and the bouncing title. Nothing here touches the screen.

#include <array>
#include <cstddef>
#include <cstdint>

namespace edrive {

inline constexpr int fireWidth = 320;
inline constexpr int fireHeight = 200;
inline constexpr std::size_t fireFrameSize = 64000;

// One 320×200 frame of palette indexes, rows of 320 bytes.
using FireFrame = std::array<std::uint8_t, fireFrameSize>;

// The cooling step writes positions 1 to 320·197 − 1: rows 0 to 196 but position 0.
inline constexpr std::size_t coolFirst = 1;
inline constexpr std::size_t coolLast = 320 * 197 - 1;
// The fuel rows at the bottom; the sparks land in them too.
inline constexpr int fuelFirstRow = 197;
// The title mask is read over the top 100 rows.
inline constexpr std::size_t titleMaskSize = 320 * 100;

// One draw of the linear congruential generator, modulo 2^32.
constexpr std::uint32_t drawFireSeed(std::uint32_t& fireSeed) {
  fireSeed = fireSeed * 69069u + 1u;
  return fireSeed;
}
constexpr std::uint8_t bits8to11(std::uint32_t s) { return static_cast<std::uint8_t>((s >> 8) & 15); }
constexpr std::uint8_t bits8to15(std::uint32_t s) { return static_cast<std::uint8_t>((s >> 8) & 255); }
constexpr std::uint8_t bits0to3(std::uint32_t s) { return static_cast<std::uint8_t>(s & 15); }

// How many rows below its written place the title is drawn at bounce index k (0…240).
constexpr int titleDrop(int k) {
  if (k <= 65) return k + 1;     // 1 to 66
  if (k <= 125) return 131 - k;  // 66 down to 6
  if (k <= 185) return k - 119;  // 6 up to 66
  return 251 - k;                // 66 down to 11
}

inline constexpr int bounceLast = 240;

// Entry k is the title's displacement in bytes, 320 rows × titleDrop(k).
inline constexpr std::array<std::int32_t, bounceLast + 1> titleOffsets = [] {
  std::array<std::int32_t, bounceLast + 1> t{};
  for (int k = 0; k <= bounceLast; ++k) t[static_cast<std::size_t>(k)] = 320 * titleDrop(k);
  return t;
}();

// The colour lift of the title at an offset: ⌊5·d/16⌋, 0 to 20.
constexpr int titleShift(std::int32_t offset) { return (offset >> 10) & 63; }

// Bounce index 0, 1, …, 240, 239, …, 1, 0, 1, …: a period of 480 frames.
constexpr void advanceBounce(int& bounceIndex, bool& upwards) {
  if (upwards) {
    if (++bounceIndex == bounceLast) upwards = false;
  } else {
    if (--bounceIndex == 0) upwards = true;
  }
}

// N[q] = ⌊(P[q] + P[q+640] + P[q+319] + P[q+321]) / 4⌋ − 1, not below 0, for q in
// coolFirst…coolLast: the fire rises one row and fades one palette step.
void coolAndRise(const FireFrame& previous, FireFrame& next);
// Rows 197 and 198 get 64 + bits 8–11, row 199 128 + bits 8–11, column by column.
void addFuel(FireFrame& next, std::uint32_t& fireSeed);
// Up to 15 sparks of 3×3 pixels of colour 255 in the fuel rows, columns 31 to 288.
void addSparks(FireFrame& next, std::uint32_t& fireSeed);
// Every set byte p of the top 100 rows of the mask goes to next[offset + p], lifted
// by the offset's shift.
void drawTitle(const FireFrame& mask, std::int32_t offset, FireFrame& next);

// Everything the animation keeps between frames. All buffers start as zeros.
struct FireState {
  std::array<FireFrame, 2> fire{};
  FireFrame mask{};
  std::uint32_t fireSeed = 0;
  int bounceIndex = 0;
  bool bounceUpwards = true;
  int previous = 0;  // which fire buffer holds the previous frame
};

// One whole frame: the new frame from the previous one, the title over it, the
// bounce advanced and the buffers' roles swapped. Returns the new frame.
const FireFrame& stepFire(FireState& state);

}  // namespace edrive

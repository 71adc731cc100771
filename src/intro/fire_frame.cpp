#include "intro/fire_frame.h"

namespace edrive {

namespace {

// One cooled byte: the sum needs more than 8 bits; at the left and right edges the
// sources run into the neighbouring rows.
inline void coolRun(const std::uint8_t* __restrict p, std::uint8_t* __restrict n, std::size_t first,
                    std::size_t end) {
  for (std::size_t q = first; q < end; ++q) {
    const auto sum = static_cast<std::uint16_t>(p[q] + p[q + 640] + p[q + 319] + p[q + 321]);
    const auto a = static_cast<std::uint8_t>(sum / 4);
    n[q] = static_cast<std::uint8_t>(a > 0 ? a - 1 : 0);
  }
}

// The title over the new frame. Every byte is stored, the unmasked ones with what
// they hold, so there is no branch a byte.
inline void titleRun(const std::uint8_t* __restrict mask, std::uint8_t shift, std::uint8_t* __restrict n) {
  for (std::size_t p = 0; p < titleMaskSize; ++p)
    n[p] = mask[p] != 0 ? static_cast<std::uint8_t>(mask[p] + shift) : n[p];
}

}  // namespace

void coolAndRise(const FireFrame& previous, FireFrame& next) {
  // The run is cut where the rest is a whole number of 16-byte steps, so that the
  // compiler can do it in vector steps without a tail; the bytes are independent.
  constexpr std::size_t split = 16;
  static_assert((coolLast + 1 - split) % 16 == 0);
  coolRun(previous.data(), next.data(), coolFirst, split);
  coolRun(previous.data(), next.data(), split, coolLast + 1);
}

void addFuel(FireFrame& next, std::uint32_t& fireSeed) {
  std::uint8_t* row197 = next.data() + 320 * 197;
  std::uint8_t* row198 = row197 + 320;
  std::uint8_t* row199 = row198 + 320;
  for (int x = 0; x < fireWidth; ++x) {
    row197[x] = static_cast<std::uint8_t>(64 + bits8to11(drawFireSeed(fireSeed)));
    row198[x] = static_cast<std::uint8_t>(64 + bits8to11(drawFireSeed(fireSeed)));
    row199[x] = static_cast<std::uint8_t>(128 + bits8to11(drawFireSeed(fireSeed)));
  }
}

void addSparks(FireFrame& next, std::uint32_t& fireSeed) {
  const int count = bits0to3(drawFireSeed(fireSeed));
  for (int i = 0; i < count; ++i) {
    const int x0 = 32 + bits8to15(drawFireSeed(fireSeed));
    for (int y = fuelFirstRow; y < fireHeight; ++y)
      for (int x = x0 - 1; x <= x0 + 1; ++x) next[static_cast<std::size_t>(y * fireWidth + x)] = 255;
  }
}

void drawTitle(const FireFrame& mask, std::int32_t offset, FireFrame& next) {
  titleRun(mask.data(), static_cast<std::uint8_t>(titleShift(offset)), next.data() + offset);
}

const FireFrame& stepFire(FireState& state) {
  const FireFrame& previous = state.fire[static_cast<std::size_t>(state.previous)];
  FireFrame& next = state.fire[static_cast<std::size_t>(1 - state.previous)];
  coolAndRise(previous, next);
  addFuel(next, state.fireSeed);
  addSparks(next, state.fireSeed);
  drawTitle(state.mask, titleOffsets[static_cast<std::size_t>(state.bounceIndex)], next);
  advanceBounce(state.bounceIndex, state.bounceUpwards);
  state.previous = 1 - state.previous;
  return next;
}

}  // namespace edrive

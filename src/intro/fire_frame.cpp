#include "intro/fire_frame.h"

namespace edrive {

void coolAndRise(const FireFrame& previous, FireFrame& next) {
  const std::uint8_t* p = previous.data();
  std::uint8_t* n = next.data();
  for (std::size_t q = coolFirst; q <= coolLast; ++q) {
    // The sum needs more than 8 bits; the edges run into the neighbouring rows.
    unsigned a = (unsigned{p[q]} + p[q + 640] + p[q + 319] + p[q + 321]) / 4;
    n[q] = static_cast<std::uint8_t>(a > 0 ? a - 1 : 0);
  }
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
  const auto shift = static_cast<std::uint8_t>(titleShift(offset));
  std::uint8_t* n = next.data() + offset;
  for (std::size_t p = 0; p < titleMaskSize; ++p)
    if (mask[p] != 0) n[p] = static_cast<std::uint8_t>(mask[p] + shift);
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

// One fire frame as the intro computes it, beside a bare loop of the same arithmetic
// on raw arrays, and whole headless runs of the program. items_per_second is frames
// per second.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "intro/fire_frame.h"
#include "intro/intro_program.h"
#include "support/headless_rig.h"

namespace edrive {
namespace {

// A state with the real title mask, warmed up so that the fire is fully grown.
std::unique_ptr<FireState> burningState() {
  auto state = std::make_unique<FireState>();
  HeadlessRig rig("");
  startIntro(rig.platform, *state);
  for (int i = 0; i < 200; ++i) stepFire(*state);
  return state;
}

void fireFrame(benchmark::State& bench) {
  auto state = burningState();
  for (auto _ : bench) {
    const FireFrame& frame = stepFire(*state);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(fireFrame);

// The same frame written as one bare function over raw bytes: the arithmetic of
// the fire, nothing of the structure around it.
void bareFrame(const std::uint8_t* __restrict p, std::uint8_t* __restrict n, const std::uint8_t* __restrict mask,
               std::uint32_t& seed, int& k, int& dir) {
  for (int q = 1; q <= 63039; ++q) {
    const auto sum = static_cast<std::uint16_t>(p[q] + p[q + 640] + p[q + 319] + p[q + 321]);
    const auto a = static_cast<std::uint8_t>(sum >> 2);
    n[q] = static_cast<std::uint8_t>(a > 0 ? a - 1 : 0);
  }
  for (int x = 0; x < 320; ++x) {
    seed = seed * 69069u + 1u;
    n[63040 + x] = static_cast<std::uint8_t>(64 + ((seed >> 8) & 15));
    seed = seed * 69069u + 1u;
    n[63360 + x] = static_cast<std::uint8_t>(64 + ((seed >> 8) & 15));
    seed = seed * 69069u + 1u;
    n[63680 + x] = static_cast<std::uint8_t>(128 + ((seed >> 8) & 15));
  }
  seed = seed * 69069u + 1u;
  for (unsigned s = seed & 15; s > 0; --s) {
    seed = seed * 69069u + 1u;
    const int x0 = 32 + static_cast<int>((seed >> 8) & 255);
    for (int y = 197; y < 200; ++y) n[y * 320 + x0 - 1] = n[y * 320 + x0] = n[y * 320 + x0 + 1] = 255;
  }
  const int d = 320 * (k <= 65 ? k + 1 : k <= 125 ? 131 - k : k <= 185 ? k - 119 : 251 - k);
  const auto shift = static_cast<std::uint8_t>((d >> 10) & 63);
  std::uint8_t* t = n + d;
  for (int q = 0; q < 32000; ++q) t[q] = mask[q] ? static_cast<std::uint8_t>(mask[q] + shift) : t[q];
  k += dir;
  if (k == 240 || k == 0) dir = -dir;
}

void bareLoop(benchmark::State& bench) {
  auto state = burningState();
  std::uint8_t* buffers[2] = {state->fire[0].data(), state->fire[1].data()};
  std::uint32_t seed = state->fireSeed;
  int k = state->bounceIndex;
  int dir = state->bounceUpwards ? 1 : -1;
  int previous = state->previous;
  for (auto _ : bench) {
    bareFrame(buffers[previous], buffers[1 - previous], state->mask.data(), seed, k, dir);
    previous = 1 - previous;
    benchmark::DoNotOptimize(buffers[previous]);
    benchmark::ClobberMemory();
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(bareLoop);

// The whole program on the headless backend: start, frames shown on the screen
// buffer, the key check, the text mode again.
void headlessRun(benchmark::State& bench) {
  const long frames = bench.range(0);
  std::string script = "~";
  script += std::to_string(frames);
  script += " Space";
  for (auto _ : bench) {
    HeadlessRig rig(script);
    rig.run([&] { runIntro(rig.platform); });
    benchmark::DoNotOptimize(rig.backend.frames());
  }
  bench.SetItemsProcessed(bench.iterations() * frames);
}
BENCHMARK(headlessRun)->Arg(480)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace edrive

BENCHMARK_MAIN();

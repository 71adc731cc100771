/*
 * Chooses which kernel path runs the lanes and how many lanes it takes. canRun asks the build flag
 * and the processor; machineLanePath takes the widest path that passes, chosenLanePath lets a
 * request replace it, and kernelFor fits a width to the number of runs.
 */
#include "lanes/lane_path.h"

#include <array>

namespace edrive {

namespace {

constexpr std::array<int, 1> scalarWidths = {1};
// One register, and two: two registers' chains of divisions in flight hide the
// divider's latency (four spill more than they gain: bench/lane_sweep_bench).
constexpr std::array<int, 2> avx2Widths = {4, 8};
constexpr std::array<int, 2> avx512Widths = {8, 16};

bool canRun(LanePath path) {
#if EDRIVE_LANE_KERNELS
  switch (path) {
    case LanePath::scalar: return true;
    case LanePath::oneLane: return true;
    case LanePath::avx2: return __builtin_cpu_supports("avx2");
    // Both features are required: a processor with avx512f alone is refused, and machineLanePath
    // goes on to avx2.
    case LanePath::avx512: return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
  }
  return false;
#else
  // Without the kernels in the build even oneLane is refused, so machineLanePath and singleRunPath
  // return scalar.
  return path == LanePath::scalar;
#endif
}

}  // namespace

LanePath machineLanePath() {
  if (canRun(LanePath::avx512)) return LanePath::avx512;
  if (canRun(LanePath::avx2)) return LanePath::avx2;
  return LanePath::scalar;
}

// The one-lane path cannot be asked for: its name from lanePathName is not accepted here.
std::optional<LanePath> parseLanePath(std::string_view name) {
  if (name == "scalar") return LanePath::scalar;
  if (name == "avx2") return LanePath::avx2;
  if (name == "avx512") return LanePath::avx512;
  return std::nullopt;
}

std::string_view lanePathName(LanePath path) {
  switch (path) {
    case LanePath::scalar: return "scalar";
    case LanePath::oneLane: return "one-lane";
    case LanePath::avx2: return "avx2";
    case LanePath::avx512: return "avx512";
  }
  return "scalar";
}

LanePath chosenLanePath(const char* requested, std::string& note) {
  note.clear();
  const LanePath best = machineLanePath();
  if (!requested || !*requested) return best;
  const std::optional<LanePath> asked = parseLanePath(requested);
  if (!asked) {
    note = "EDRIVE_SIMD=" + std::string(requested) + ": not scalar, avx2 or avx512; using " +
           std::string(lanePathName(best));
    return best;
  }
  if (!canRun(*asked)) {
    note = "EDRIVE_SIMD=" + std::string(requested) + ": this processor cannot; using " +
           std::string(lanePathName(best));
    return best;
  }
  return *asked;
}

LanePath singleRunPath(const char* requested) {
  // Only scalar changes the choice; a request for avx2 or an unknown name still gets one lane.
  if (requested && parseLanePath(requested) == LanePath::scalar) return LanePath::scalar;
  return canRun(LanePath::oneLane) ? LanePath::oneLane : LanePath::scalar;
}

std::span<const int> laneWidths(LanePath path) {
  switch (path) {
    case LanePath::scalar: return scalarWidths;
    case LanePath::oneLane: return scalarWidths;
    case LanePath::avx2: return avx2Widths;
    case LanePath::avx512: return avx512Widths;
  }
  return scalarWidths;
}

LaneKernel kernelFor(LanePath path, std::size_t runs) {
  const std::span<const int> widths = laneWidths(path);
  int lanes = widths.front();
  // The widths ascend, so the last that fits is the widest: of 8 and 16, 20 runs take 16. With 5
  // runs none fits and the first, 8, stays, leaving lanes without a run.
  for (int w : widths)
    if (static_cast<std::size_t>(w) <= runs) lanes = w;
  return {path, lanes};
}

}  // namespace edrive

#pragma once

// Which arithmetic a sweep's runs take: the scalar model one run at a time, or
// several runs side by side in the lanes of the machine's vector registers. Every
// path computes each run exactly as the scalar model does; they differ in speed.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Whether the build has the vector kernels: on x86-64, not in the browser (the
// build leaves their files out elsewhere).
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define EDRIVE_LANE_KERNELS 1
#else
#define EDRIVE_LANE_KERNELS 0
#endif

namespace edrive {

// oneLane is the lane loop in plain doubles, one run at a time: a single run's lean
// pass, never chosen for a machine or by name (singleRunPath takes it).
enum class LanePath { scalar, oneLane, avx2, avx512 };

// A kernel: its path and how many runs it steps side by side (1 for scalar).
struct LaneKernel {
  LanePath path = LanePath::scalar;
  int lanes = 1;
};

// The widest path this processor runs; scalar where no vector kernel is built
// (the browser build) or the processor has neither extension.
LanePath machineLanePath();

// "scalar", "avx2" or "avx512"; nothing for any other text.
std::optional<LanePath> parseLanePath(std::string_view name);
std::string_view lanePathName(LanePath path);

// The path asked for by EDRIVE_SIMD (empty or unset: the machine's). A path the
// machine cannot run falls back to the widest one it can, and so does a name that
// is none of the three; `note` then says why, for one line on stderr.
LanePath chosenLanePath(const char* requested, std::string& note);

// The path of a single run: the lane loop in plain doubles where the build has the
// kernels, unless EDRIVE_SIMD asks for the scalar model.
LanePath singleRunPath(const char* requested);

// The lane counts of a path's kernels, narrowest first ({1} for scalar and oneLane).
std::span<const int> laneWidths(LanePath path);

// The kernel for a group of `runs` runs: the widest of the path's widths that the
// runs fill, else its narrowest.
LaneKernel kernelFor(LanePath path, std::size_t runs);

}  // namespace edrive

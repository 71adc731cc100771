#pragma once

// What the plots of a batch's fresh results directory take from its runs while they
// are calculated, so that they need not read samples.csv back: the band of every run
// over the programs' panels and the samples of the runs such a plot names (the first,
// the last, those of the highest and lowest peak current). A thread gathers its own;
// the gatherings are joined at the end, whatever runs each one had.

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "plot/run_spread.h"
#include "record/run_record.h"

namespace edrive::plot {

class GatheredSamples {
 public:
  // Of a batch of `runs` runs.
  explicit GatheredSamples(std::size_t runs);

  // Run `index` (from 0) of the batch, numbered index + 1, with its samples.
  void add(std::size_t index, const record::RunRecord& run);
  void join(GatheredSamples&& other);

  // The band over PlotOptions{}.columns.
  const RunSpread& spread() const { return spread_; }
  // The samples of a run named, by its number; null when they were not kept.
  const record::SampleRows* samplesOf(int number) const;
  // Those samples, taken out (none left behind); empty when they were not kept.
  record::SampleRows takeSamplesOf(int number);

 private:
  struct Peak {
    std::size_t index;
    double value;
  };
  // Whether `a` is the run a plot names before `b` for the highest (or lowest) peak:
  // the earlier of two equal ones.
  static bool before(const Peak& a, const std::optional<Peak>& b, bool highest);
  void keep(const std::optional<Peak>& was, const std::optional<Peak>& now);

  std::size_t runs_;
  RunSpread spread_;
  std::optional<Peak> highest_, lowest_;
  std::map<std::size_t, record::SampleRows> kept_;  // by index
  // The samples a join no longer names, let go of with the gathering: a gathering is
  // let go of beside the drawing, the join comes before it.
  std::vector<record::SampleRows> letGo_;
};

}  // namespace edrive::plot

/*
 * Collects each run's share of the band as the run is handed in and, for a few runs, the samples
 * themselves. add feeds the band first, then decides by index and peak current whether the samples
 * stay; join pools two gatherings and applies the same choice to the union. Both must be made for
 * the same number of runs, as that decides which run is the last.
 */
#include "plot/gathered_samples.h"

#include <cmath>
#include <iterator>

#include "plot/curve_points.h"
#include "plot/panels.h"
#include "plot/plot_options.h"

namespace edrive::plot {

GatheredSamples::GatheredSamples(std::size_t runs) : runs_(runs), spread_(PlotOptions{}.columns.size()) {}

// Equal values go to the lower index, so the choice among them does not depend on the order in
// which runs are added or gatherings joined.
bool GatheredSamples::before(const Peak& a, const std::optional<Peak>& b, bool highest) {
  if (!b) return true;
  if (a.value != b->value) return highest ? a.value > b->value : a.value < b->value;
  return a.index < b->index;
}

// Lets go of the samples of the run `was` named once `now` names another, unless
// it is still named for something else.
void GatheredSamples::keep(const std::optional<Peak>& was, const std::optional<Peak>& now) {
  if (!was || (now && now->index == was->index)) return;
  const std::size_t i = was->index;
  const bool named = i == 0 || i + 1 == runs_ || (highest_ && highest_->index == i) || (lowest_ && lowest_->index == i);
  if (!named) kept_.erase(i);
}

void GatheredSamples::add(std::size_t index, const record::RunRecord& run) {
  const std::vector<std::string> columns = PlotOptions{}.columns;
  const record::SampleRows& samples = run.samples;
  const std::size_t ct = samples.columnIndex(timeColumn);
  if (ct != record::SampleRows::npos) {
    for (std::size_t p = 0; p < columns.size(); ++p) {
      const std::size_t cv = samples.columnIndex(columns[p]);
      if (cv == record::SampleRows::npos) continue;
      bool anyValue = false;
      for (std::size_t r = 0; r < samples.rowCount(); ++r) {
        spread_.add(samples.row(r)[ct], p, samples.row(r)[cv]);
        anyValue |= std::isfinite(samples.row(r)[cv]);
      }
      // The peak over every step, which the samples may fall short of; as a plot read
      // back from the files takes it, signed by a sample of the run.
      if (anyValue)
        if (const auto peak = stepPeakOf(run, columns[p])) spread_.add(peak->t, p, peak->v);
    }
  }

  bool named = index == 0 || index + 1 == runs_;
  if (run.outcome != Outcome::refused) {
    const Peak peak{index, run.peakCurrent};
    for (const bool highest : {true, false}) {
      std::optional<Peak>& best = highest ? highest_ : lowest_;
      if (!before(peak, best, highest)) continue;
      // The new peak must be in place before keep is called, since keep asks highest_ and lowest_
      // whether the old run is still named. With peaks 30, 35 and 20 at indexes 3, 5 and 6 of ten
      // runs, 3 stays as the lowest when 5 comes and goes when 6 does.
      const std::optional<Peak> was = best;
      best = peak;
      keep(was, best);
      named = true;
    }
  }
  if (named) kept_[index] = samples;
}

void GatheredSamples::join(GatheredSamples&& other) {
  spread_.join(other.spread_);
  // Both sets are pooled before any samples are dropped: which runs are still named is known only
  // once the two peaks below are settled.
  for (auto& [index, samples] : other.kept_) kept_.emplace(index, std::move(samples));
  if (other.highest_ && before(*other.highest_, highest_, true)) highest_ = other.highest_;
  if (other.lowest_ && before(*other.lowest_, lowest_, false)) lowest_ = other.lowest_;
  for (auto it = kept_.begin(); it != kept_.end();) {
    const std::size_t i = it->first;
    const bool named =
        i == 0 || i + 1 == runs_ || (highest_ && highest_->index == i) || (lowest_ && lowest_->index == i);
    if (named) {
      ++it;
    } else {
      letGo_.push_back(std::move(it->second));
      it = kept_.erase(it);
    }
  }
}

record::SampleRows GatheredSamples::takeSamplesOf(int number) {
  if (number < 1) return {};
  // Number 1 is index 0; the test above keeps 0 and negative numbers from wrapping round to huge
  // indexes.
  const auto found = kept_.find(static_cast<std::size_t>(number) - 1);
  if (found == kept_.end()) return {};
  // The emptied entry is erased as well, so that a later lookup finds nothing rather than a
  // moved-from table.
  record::SampleRows taken = std::move(found->second);
  kept_.erase(found);
  return taken;
}

const record::SampleRows* GatheredSamples::samplesOf(int number) const {
  if (number < 1) return nullptr;
  const auto found = kept_.find(static_cast<std::size_t>(number) - 1);
  return found == kept_.end() ? nullptr : &found->second;
}

}  // namespace edrive::plot

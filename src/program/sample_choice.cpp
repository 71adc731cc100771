/*
 * Reads the --samples text: the word every, then a number above 0 that fills the whole text;
 * anything else, "graph" included, gives the default graph spacing.
 */
#include "program/sample_choice.h"

#include <charconv>

#include "text/float_chars.h"

namespace edrive {

SampleChoice sampleChoiceOf(const std::string& option) {
  if (option == "every") return {SampleSpacing::everyStep, 0.0};
  double interval = 0.0;
  const auto [end, ec] = fromChars(option.data(), option.data() + option.size(), interval);
  if (ec == std::errc() && end == option.data() + option.size() && interval > 0.0)
    return {SampleSpacing::modelTime, interval};
  return {};
}

}  // namespace edrive

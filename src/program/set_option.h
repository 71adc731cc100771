#pragma once

// One --set of a batch as the core's sweep takes it (program/sweep_grid.h), read
// from its text here so that every host of the core (the programs' command line,
// the Python package) reads it alike.

#include <string>
#include <string_view>
#include <vector>

namespace edrive {

// An entry by field name or number, and the values it takes in turn. A setting that
// is a choice takes words ("mode=start,braking"): then `words` holds the items as
// typed and `values` is empty.
struct SetOption {
  std::string name;
  std::vector<double> values;
  std::vector<std::string> words;
};

// The values of one --set: "NAME=V", "NAME=V1,V2,…" or "NAME=FROM:TO:STEP" (TO taken
// when a step lands on it); an error line when the text is none of these.
SetOption parseSetOption(std::string_view text, std::string& error);

// A number as the options write it: blanks around it, an optional +, . as the
// decimal point, finite; false for anything else.
bool readOptionNumber(std::string_view text, double& out);

}  // namespace edrive

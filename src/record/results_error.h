#pragma once

// A results directory that cannot be used as asked: the message names the file and
// what is wrong with it, in plain English.

#include <stdexcept>
#include <string>

namespace edrive::record {

class ResultsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace edrive::record

/*
 * Puts a RuntimeError's number and words on stderr, staying silent without a detail.
 */
#include "text/runtime_error.h"

#include <iostream>

namespace edrive {

void explainOnStderr(const RuntimeError& error) {
  if (!error.detail().empty()) std::cerr << "error " << error.number() << ": " << error.detail() << "\n";
}

}  // namespace edrive

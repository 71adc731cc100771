#pragma once

// modelDescription.xml of a drive program's unit, written from its variables. The
// generator writes it into the unit at build time; the unit writes the same text
// when it is instantiated, to know its own GUID.

#include <string>
#include <string_view>
#include <vector>

#include "fmu/unit_variables.h"

namespace edrive::fmu {

struct ModelDescription {
  std::string text;  // the whole file, UTF-8
  std::string guid;  // "{…}", a hash of the rest of the text
};

// The identifier of the unit's functions and binary: "tulem-98" → "tulem_98".
std::string modelIdentifier(std::string_view programName);

// The end of an example run as --batch has it: the time of the first step at or
// past 1.05·Tпп, t grown by repeated addition of h.
double batchEndTime(double h, double Tpp);

ModelDescription modelDescription(const ProgramTerms& terms, const std::vector<UnitVariable>& variables,
                                  const SessionSetup& example, std::string_view version);

}  // namespace edrive::fmu

#pragma once

// Every variable a drive program's unit shows an importer, made from the
// program's own tables: each numbered entry as a parameter by its field name, the
// mode and the initial conditions, the load-torque input and the outputs. The
// model description is written from this list and the unit answers by it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fmu/model_session.h"

namespace edrive::fmu {

enum class VariableType { real, integer };
enum class Causality { parameter, calculatedParameter, input, output };

// What a variable stands for.
enum class Role {
  entry,              // index: the entry number
  operatingMode,
  brakingKind,
  excitationCurrent,
  initialState,       // index: the state component, from 0
  loadTorque,
  output,             // index: an Output
};

enum class Output { I, M, W1, W2, M12, L, F, stage, A, P, efficiency, Ikvt, IkvR };

struct UnitVariable {
  std::string name;
  unsigned valueReference = 0;
  VariableType type = VariableType::real;
  Causality causality = Causality::parameter;
  std::string unit;         // a unit of unitDefinitions(); empty for none
  std::string description;  // UTF-8
  bool hasRange = false;
  double min = 0.0, max = 0.0;
  bool hasStart = false;
  double start = 0.0;
  Role role = Role::entry;
  int index = 0;
};

// The unit's variables in the order of the description's ModelVariables.
std::vector<UnitVariable> unitVariables(const ProgramTerms& terms, const SessionSetup& example);

// A unit of measurement with its exponents of the SI base units.
struct UnitDefinition {
  std::string_view name;  // as the variables name it: "N.m"
  int kg = 0, m = 0, s = 0, A = 0, rad = 0;
  bool dimensionless = false;  // per unit of a base: no physical dimension
};

// Every unit a variable may name.
std::span<const UnitDefinition> unitDefinitions();

// The unit name a description uses for an entry table's unit ("N·m" → "N.m").
std::string unitName(std::string_view tableUnit);

}  // namespace edrive::fmu

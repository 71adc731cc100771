/*
 * Turns a program's terms and example set into the flat list of variables an importer sees.
 * unitVariables walks the entry fields, then appends the mode values, initial conditions, load
 * torque and outputs. Each variable gets a value reference from its kind's own number range, and a
 * role, with an index where the role covers several. Units taken from the entry table go through
 * unitName, so that they match the names unitDefinitions hands out. Nothing is kept between calls,
 * so equal arguments give an equal list.
 */
#include "fmu/unit_variables.h"

#include <array>
#include <cstddef>

namespace edrive::fmu {

namespace {

// Value references by kind, so that a reference says what it is: the entries keep
// their numbers.
constexpr unsigned modeBase = 101;
// The ranges must not meet: component k takes 201 + k, so a hundred components fit below the load
// torque's 301. Entries likewise have to stay below 101, where the mode values begin.
constexpr unsigned initialStateBase = 201;
constexpr unsigned loadTorqueReference = 301;
constexpr unsigned outputBase = 401;

// Exponents run kg, m, s, A, rad: a volt is kg·m²·s⁻³·A⁻¹, hence 1, 2, -3, -1, 0. N.m and J have
// equal exponents and differ only by name.
constexpr std::array<UnitDefinition, 9> units = {{
    {"A", 0, 0, 0, 1, 0},
    {"V", 1, 2, -3, -1, 0},
    {"Ohm", 1, 2, -3, -2, 0},
    {"N.m", 1, 2, -2, 0, 0},
    {"rad/s", 0, 0, -1, 0, 1},
    {"s", 0, 0, 1, 0, 0},
    {"J", 1, 2, -2, 0, 0},
    {"A2.s", 0, 0, 1, 2, 0},
    {"p.u.", 0, 0, 0, 0, 0, true},
}};

struct OutputTerms {
  Output output;
  std::string_view name;
  VariableType type;
  std::string_view unit;
  std::string_view description;
};

constexpr std::array<OutputTerms, 13> outputs = {{
    {Output::I, "I", VariableType::real, "A", "armature current"},
    {Output::M, "M", VariableType::real, "N.m", "motor torque"},
    {Output::W1, "W1", VariableType::real, "rad/s", "motor shaft speed"},
    {Output::W2, "W2", VariableType::real, "rad/s", "working-member speed"},
    {Output::M12, "M12", VariableType::real, "N.m", "torque in the elastic element"},
    {Output::L, "L", VariableType::real, "", "path of the working member, as the programs show it"},
    {Output::F, "F", VariableType::real, "p.u.", "magnetic flux"},
    {Output::stage, "stage", VariableType::integer, "", ""},
    {Output::A, "A", VariableType::real, "J", "mechanical energy since the start"},
    {Output::P, "P", VariableType::real, "J", "electrical energy from the supply since the start"},
    {Output::efficiency, "efficiency", VariableType::real, "p.u.", "efficiency of the drive at the present step"},
    {Output::Ikvt, "Ikvt", VariableType::real, "A2.s", "squared armature current times time since the start"},
    {Output::IkvR, "IkvR", VariableType::real, "A2.s",
     "squared armature current times time while resistance was added to the circuit"},
}};

const EntryField* fieldOf(const ProgramTerms& terms, int n) {
  for (const EntryField& f : terms.entries)
    if (f.entry == n) return &f;
  return nullptr;
}

}  // namespace

std::span<const UnitDefinition> unitDefinitions() { return units; }

// Other units pass unchanged, so an entry's unit must already be spelled as in the units table, or
// be empty.
std::string unitName(std::string_view tableUnit) {
  if (tableUnit == "N·m") return "N.m";
  if (tableUnit == "Ω") return "Ohm";
  return std::string(tableUnit);
}

std::vector<UnitVariable> unitVariables(const ProgramTerms& terms, const SessionSetup& example) {
  std::vector<UnitVariable> list;

  for (const EntryField& f : terms.entries) {
    UnitVariable v;
    v.name = f.name;
    v.valueReference = static_cast<unsigned>(f.entry);
    v.type = f.whole ? VariableType::integer : VariableType::real;
    v.unit = unitName(f.unit);
    v.description = terms.entryTexts[static_cast<std::size_t>(f.entry)];
    v.role = Role::entry;
    v.index = f.entry;
    // Only a settable entry carries a range and a start value; a calculated one has no value to
    // offer before the preparation has run.
    if (f.settable) {
      v.causality = Causality::parameter;
      v.hasRange = true;
      v.min = f.min;
      v.max = f.max;
      v.hasStart = true;
      v.start = example.entry[static_cast<std::size_t>(f.entry)];
    } else {
      // Set by no screen: what the program holds after its preparation.
      v.causality = Causality::calculatedParameter;
    }
    list.push_back(std::move(v));
  }

  // The offset is given by hand rather than counted, so each mode value keeps its reference
  // whether or not the program has an excitation current.
  auto mode = [&](std::string name, unsigned offset, Role role, VariableType type, double max, double start,
                  std::string unit, std::string description) {
    UnitVariable v;
    v.name = std::move(name);
    v.valueReference = modeBase + offset;
    v.type = type;
    v.unit = std::move(unit);
    v.description = std::move(description);
    v.hasRange = true;
    // Whole-number choices count from 1, so three braking kinds give 1 to 3; a real value gets a
    // range symmetric about zero.
    v.min = type == VariableType::integer ? 1 : -max;
    v.max = max;
    v.hasStart = true;
    v.start = start;
    v.role = role;
    list.push_back(std::move(v));
  };
  mode("mode", 0, Role::operatingMode, VariableType::integer, 2, example.operatingMode, "",
       "1 start, 2 braking");
  mode("brakingKind", 1, Role::brakingKind, VariableType::integer, terms.brakingKinds, example.brakingKind, "",
       std::string(terms.brakingKindsText));
  if (terms.hasExcitationCurrent)
    mode("excitationCurrent", 2, Role::excitationCurrent, VariableType::real, fiveByFiveField,
         example.excitationCurrent, "A", "field current of the dynamic braking with independent excitation");

  for (int k = 0; k < terms.initialConditionCount; ++k) {
    const InitialCondition& c = terms.initialConditions[static_cast<std::size_t>(k)];
    // A scale entry of 0 means factor 1; when no field has that number the lookup gives null and
    // the unit stays empty.
    const EntryField* scale = fieldOf(terms, c.scaleEntry);
    UnitVariable v;
    v.name = std::string(c.name);
    v.valueReference = initialStateBase + static_cast<unsigned>(k);
    v.unit = scale ? unitName(scale->unit) : "";
    v.description = std::string(c.text) + " (" + std::string(c.symbol) + ") of a calculation";
    v.hasRange = true;
    v.min = -fiveByFiveField;
    v.max = fiveByFiveField;
    v.hasStart = true;
    v.start = example.initialState[static_cast<std::size_t>(k)];
    v.role = Role::initialState;
    v.index = k;
    list.push_back(std::move(v));
  }

  {
    UnitVariable v;
    v.name = "loadTorque";
    v.valueReference = loadTorqueReference;
    v.causality = Causality::input;
    v.unit = "N.m";
    v.description = "static torque of the load from the next step on, once set (the load kind stays the set's)";
    v.hasStart = true;
    // The same example value also starts the static torque entry's own parameter, so the two agree
    // until one is set.
    v.start = example.entry[static_cast<std::size_t>(terms.staticTorqueEntry)];
    v.role = Role::loadTorque;
    list.push_back(std::move(v));
  }

  unsigned k = 0;
  for (const OutputTerms& o : outputs) {
    if (o.output == Output::F && !terms.hasFlux) continue;
    UnitVariable v;
    v.name = o.name;
    // Counts only the outputs listed: stage is 408 with the flux present and 407 without it.
    v.valueReference = outputBase + k++;
    v.type = o.type;
    v.causality = Causality::output;
    v.unit = o.unit;
    // Stage numbers differ between programs (5 is braking in one, field weakening in the other),
    // so the text comes from the terms.
    v.description = o.output == Output::stage ? std::string(terms.stagesText) : std::string(o.description);
    v.role = Role::output;
    // The enum value, unlike the reference, does not shift when the flux is left out.
    v.index = static_cast<int>(o.output);
    list.push_back(std::move(v));
  }
  return list;
}

}  // namespace edrive::fmu

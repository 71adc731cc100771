#pragma once

// The settings of a run beside the numbered entries, by the names the command line,
// parameter-set files and result files give them: start or braking, the braking
// kind, the field current of a braking with independent excitation, and the state a
// run starts from. Per program as data; what the mode screens write follows from them.

#include <array>
#include <span>
#include <string_view>

namespace edrive {

enum class ModeSetting { operatingMode, brakingKind, excitationCurrent, initialState };

struct ModeField {
  ModeSetting setting = ModeSetting::operatingMode;
  std::string_view name;    // "brakingKind"
  std::string_view unit;    // "A", UTF-8; empty for none
  std::string_view text;    // what it is, for --help, the report and parameter-set files
  std::span<const std::string_view> choices;  // the words of values 1, 2, …; empty: a number
  int component = 0;        // initialState: the state component, 1-based, in the model's order
  int scaleEntry = 0;       // initialState: the entry whose value is 1 p.u. of it; 0: 1
};

inline constexpr std::array<std::string_view, 2> operatingModeWords = {"start", "braking"};

// How a braking kind of a program sets the model's inputs.
struct BrakingKindInputs {
  double supplyVoltage = 0.0;         // U, p.u.
  bool independentExcitation = false; // the flux from the excitation current (tulem-98)
};

// A program's settings and what its mode screens make of them.
struct RunModeTable {
  std::span<const ModeField> fields;
  std::span<const BrakingKindInputs> brakingKinds;  // brakingKind 1, 2, …
  int brakingStage = 0;                             // the stage a braking runs on
};

// The field of a name (case ignored), or null.
const ModeField* findModeField(std::span<const ModeField> fields, std::string_view name);

// The value of a word of a choice (case ignored), 1-based; 0 when it is none of them.
int choiceOf(const ModeField& field, std::string_view word);

}  // namespace edrive

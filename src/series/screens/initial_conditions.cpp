/*
 * Lets the user edit the five state components in physical units while the simulation keeps them
 * per unit. Each pass of the loop shows the values multiplied by their scales, takes one row from
 * the list and writes the typed number back divided by the same scale. The edits go straight into
 * the simulation state, so leaving the list does not undo them.
 */
#include "series/screens/initial_conditions.h"

#include <array>
#include <cstddef>

#include "interactive/drive_program.h"
#include "run_screens/refusal_windows.h"
#include "uikit/number_field.h"
#include "uikit/selection_list.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {

constexpr std::array<WindowText, 2> captions = {
    WindowText{12, 23, "[ Enter - ввод    Esc - выход ]"_cp},
    WindowText{6, 28, "[ Начальные условия ]"_cp},
};
constexpr WindowLayout window = {.frame = {10, 6, 64, 12, colour::yellow}, .lines = {}, .captions = captions};
constexpr int valueColumn = 50;
constexpr int stateComponents = 5;
constexpr std::string_view valueMask = "#####.#####";

// In the order of the series model's state: I, W1, L, M12, W2.
constexpr std::array<TextView, stateComponents> items = {
    "Ток, А .............................."_cp,
    "Скорость вала двигателя, рад/с ......"_cp,
    "Путь, пройденный рабочим органом ...."_cp,
    "Момент в упругом элементе, Н*м ......"_cp,
    "Скорость рабочего органа, рад/с ....."_cp,
};

// k counts from 1 as the list does. The state vector starts at index 0 but stateScale is indexed
// by k itself, so k = 2 pairs y[1] with stateScale[2].
double physicalValue(const DriveProgram& program, int k) {
  return program.core.simulation.y[static_cast<std::size_t>(k - 1)] *
         program.core.parameters.stateScale[static_cast<std::size_t>(k)];
}

bool allScalesKnown(const DriveParameters& parameters) {
  for (int k = 1; k <= stateComponents; ++k)
    if (parameters.stateScale[static_cast<std::size_t>(k)] == 0) return false;
  return true;
}

}  // namespace

void editInitialConditions(DriveProgram& program) {
  // Checked before anything is drawn, because each scale is a divisor when a typed value is
  // stored.
  if (!allScalesKnown(program.core.parameters)) refuseParameters(program, Preparation::notAllParameters);
  TextScreen& text = program.platform.text;
  drawWindow(program.ui, window);

  for (;;) {
    // Redrawing all the rows also refills the field that the previous pass left blank.
    for (int k = 1; k <= stateComponents; ++k) {
      text.moveTo(6 + k, valueColumn);
      text.writeNumber(valueMask, physicalValue(program, k), false);
    }
    const int k = selectionList(program.ui, 1, items, 7, 12);
    if (k == 0) break;
    const int row = 6 + k;
    text.moveTo(row, valueColumn);
    text.write(TextScreen::spaces(15));
    const double shown = physicalValue(program, k);
    const double typed = numberField(program.ui, row, valueColumn, shown, 5, 5,
                                     program.profile.uiProfile().numberFieldKeysOff);
    // The value left as it was keeps the state exact (no round trip through the factor).
    if (typed != shown)
      program.core.simulation.y[static_cast<std::size_t>(k - 1)] =
          typed / program.core.parameters.stateScale[static_cast<std::size_t>(k)];
    // Raised once a row has been through the field, even if its number was left unchanged.
    program.core.parameters.initialStateEntered = true;
    text.moveTo(row, valueColumn);
    text.write(TextScreen::spaces(15));
  }
  program.ui.redrawPending = true;
}

}  // namespace edrive

/*
 * Writes a run's present values in physical units beside the graph or below the numeric table. The
 * full block multiplies per-unit current, torque and speed by the bases with overflow checked;
 * time, path and the energy figures go out as held. The live display rewrites just the time and
 * path lines of that block, so the two must agree on positions and masks.
 */
#include "results/current_values.h"

#include "program/checked_arithmetic.h"

namespace edrive {

namespace {

constexpr auto timeMask = "t    = ####.#####"_cp;
constexpr auto pathMask = "L    =########.###"_cp;

void line(TextScreen& text, int row, int column, TextView mask, double value) {
  text.moveTo(row, column);
  text.writeNumber(mask, value);
}

}  // namespace

void showCurrentValues(Platform& platform, ViewMode viewMode, const RunBases& bases,
                       const RunFigures& figures, const ModelReadings& now) {
  TextScreen& text = platform.text;
  const RunBases& b = bases;
  const RunFigures& f = figures;
  const int v = viewMode == ViewMode::Numeric ? 1 : 0;  // the table stands one block lower and left
  const int column = 63 - 20 * v;
  // k counts from 1: the time, k = 1, lands on row 2 over the graph and on row 23 under the table;
  // the speed, k = 6, on rows 7 and 28.
  auto moving = [&](int k, TextView mask, double value) { line(text, k + 1 + 21 * v, column, mask, value); };
  moving(1, timeMask, now.t);
  moving(2, "Tc   = ####.#####"_cp, b.Tc);
  moving(3, "Tро  = ####.#####"_cp, b.Tro);
  moving(4, "Iкон =#####.#####"_cp, checkedProduct(now.I, b.ratedCurrent));
  moving(5, "Mкон =#####.#####"_cp, checkedProduct(now.M, b.ratedTorque));
  moving(6, "Wкон =#####.#####"_cp, checkedProduct(now.W2, b.speedBase));
  line(text, 24, 15, "A    =########.###"_cp, f.mechanicalEnergy);
  line(text, 25, 15, "Р    =########.###"_cp, f.electricalEnergy);
  line(text, 26, 15, "Iквt =########.###"_cp, f.currentSquaredTime);
  line(text, 27, 15, "IквR =########.###"_cp, f.addedResistanceCurrentSquaredTime);
  line(text, 28, 15, pathMask, now.L);
}

void showLiveTimeAndPath(Platform& platform, const ModelReadings& now) {
  TextScreen& text = platform.text;
  text.moveTo(2, 63);
  text.writeNumber(timeMask, now.t, false);
  line(text, 28, 15, pathMask, now.L);
}

}  // namespace edrive

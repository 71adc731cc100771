/*
 * Shows a run as a table of labels with numbers beside them. Labels and values are written by
 * separate calls, so label i at row i + 2 and the row numbers in showNumericValues have to change
 * together. Per-unit current, speeds and torques are multiplied by the bases with overflow
 * checked; time, path and the figures are written as they are held.
 */
#include "results/numeric_view.h"

#include <array>

#include "program/checked_arithmetic.h"

namespace edrive {

namespace {

constexpr std::array<TextView, 13> labels = {
    "Время, с ......................................"_cp,
    "Ток якоря, А .................................."_cp,
    "Скорость вала двигателя, рад/с ................"_cp,
    "Пройденный путь, м ............................"_cp,
    "Момент в упругом элементе, Н*м ................"_cp,
    "Скорость вала рабочего органа, рад/с .........."_cp,
    "Момент двигателя, Н*м ........................."_cp,
    "Механическая энергия на валу двигателя ........"_cp,
    "Электрическая энергия из сети ................."_cp,
    "КПД в расчетной точке ........................."_cp,
    "Квадрат тока якоря * время (Iквt) ............."_cp,
    "Квадрат тока якоря * время (IквR) при наличии  "_cp,
    " добавочного сопротивления в цепи якоря........"_cp,
};

}  // namespace

void showNumericLabels(Platform& platform) {
  TextScreen& text = platform.text;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    text.moveTo(static_cast<int>(i) + 2, 10);
    text.writeLine(labels[i]);
  }
}

void showNumericValues(Platform& platform, const RunBases& bases, const RunFigures& figures,
                       const ModelReadings& now) {
  TextScreen& text = platform.text;
  const RunBases& b = bases;
  const RunFigures& f = figures;
  auto value = [&](int row, double v) {
    text.moveTo(row, 60);
    text.writeNumber("#######.####", v);
  };
  value(2, now.t);
  value(3, checkedProduct(now.I, b.ratedCurrent));
  // W1 here and W2 on row 7 are both per unit of the same speedBase.
  value(4, checkedProduct(now.W1, b.speedBase));
  value(5, now.L);
  value(6, checkedProduct(now.M12, b.ratedTorque));
  value(7, checkedProduct(now.W2, b.speedBase));
  value(8, checkedProduct(now.M, b.ratedTorque));
  value(9, f.mechanicalEnergy);
  value(10, f.electricalEnergy);
  value(11, f.efficiency);
  value(12, f.currentSquaredTime);
  // The last label takes two rows, 13 and 14, and its value stands beside the second, so row 13
  // stays without a number.
  value(14, f.addedResistanceCurrentSquaredTime);
}

}  // namespace edrive

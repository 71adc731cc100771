/*
 * Lets the user pick screen or printer and a step, then tabulates the stored samples in physical
 * units. showListing chains the helpers: listingStepFrom turns the typed number into a step,
 * listedSamples picks the sample numbers, listingRow converts each one, and showRow and printRow
 * put out the same row. The screen is written for both devices and stops after each full page, so
 * a printed listing also advances with the page prompts. Each return raises redrawPending, because
 * the view has been drawn over.
 */
#include "results/listing.h"

#include <array>
#include <cmath>

#include "program/checked_arithmetic.h"
#include "interactive/drive_program.h"
#include "keys/key_names.h"
#include "uikit/selection_list.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {

// The device numbers are positions in the devices list counted from 1; a 0 from selectionList
// means that nothing was chosen.
constexpr int printerDevice = 1;
constexpr int screenDevice = 2;
constexpr int firstListRow = 6;
constexpr int lastListRow = 26;  // 21 samples a page

constexpr std::array<TextView, 2> devices = {"Вывод на принтер"_cp, " Вывод на экран "_cp};
constexpr std::array<WindowText, 1> deviceCaptions = {WindowText{14, 34, "[ Esc-выход ]"_cp}};
constexpr WindowLayout deviceWindow = {.frame = {31, 11, 49, 14, colour::green}, .lines = {}, .captions = deviceCaptions};

constexpr TextView rule = "--------------------------------------------------------"_cp;
constexpr std::array<TextView, 5> header = {
    rule,
    " время       скорость        момент        ток   "_cp,
    rule,
    "   с          рад/с           Н*м           А    "_cp,
    rule,
};
constexpr TextView footer = "---------------------конец таблицы----------------------"_cp;

void writeHeaderOnScreen(TextScreen& text) {
  text.clearScreen();
  for (std::size_t i = 0; i < header.size(); ++i) {
    text.moveTo(static_cast<int>(i) + 1, 1);
    text.write(header[i]);
  }
}

void printLine(PrinterChannel& printer, TextView line) {
  printer.printText(line);
  printer.printLineEnd();
}

// The whole number typed after "<1> ? "; asks again until one fits.
int readListingStep(TextScreen& text) {
  for (;;) {
    if (auto step = listingStepFrom(text.inputNumber("<1> "_cp))) return *step;
    text.writeLine("?Redo from start"_cp);
  }
}

// Any key, Shift and switched-off function keys included; true for Esc.
bool waitForPageKey(TextScreen& text) {
  // A key already waiting answers the prompt at once; the wait comes only after an empty read.
  Text key = text.readKey();
  if (key.empty()) {
    text.waitKey();
    key = text.readKey();
  }
  return isTypedKey(key, typedKey::escape);
}

void showRow(TextScreen& text, int row, const ListingRow& r) {
  // The columns follow from the mask widths: six characters from 1 and thirteen from 8, 22 and 36,
  // which leaves one blank between neighbours.
  text.moveTo(row, 1);
  text.writeNumber(listingTimeMask, r.time, false);
  text.moveTo(row, 8);
  text.writeNumber(listingValueMask, r.speed, false);
  text.moveTo(row, 22);
  text.writeNumber(listingValueMask, r.torque, false);
  text.moveTo(row, 36);
  text.writeNumber(listingValueMask, r.current, false);
}

void printRow(PrinterChannel& printer, const ListingRow& r) {
  printer.printNumber(listingTimeMask, r.time);
  printer.printNumber(listingValueMask, r.speed);
  printer.printNumber(listingValueMask, r.torque);
  printer.printNumber(listingValueMask, r.current);
  printer.printLineEnd();
}

}  // namespace

std::optional<int> listingStepFrom(double typed) {
  const double whole = std::nearbyint(typed);  // the default rounding: a half to even
  // The negated test also refuses a NaN, which fails both comparisons, and keeps the cast within
  // range. 2.5 gives 2, 0.4 gives 0 and so 1, and 32767.5 rounds to 32768 and is refused.
  if (!(whole >= -32768.0 && whole <= 32767.0)) return std::nullopt;
  const int step = static_cast<int>(whole);
  return step == 0 ? 1 : step;
}

std::vector<int> listedSamples(int n, int step) {
  std::vector<int> samples;
  if (step == 0) step = 1;
  // With n = 10 and step 4 this lists 1, 5 and 9. A negative step counts down from 1, so it lists
  // sample 1 when n = 1 and nothing for a larger n; the range test drops j = 1 when n = 0.
  for (int j = 1; step > 0 ? j <= n : j >= n; j += step)
    if (j >= 1 && j <= n) samples.push_back(j);
  return samples;
}

ListingRow listingRow(const SimulationState& simulation, int j) {
  const ResultPoint& p = simulation.samples.column(j);
  const RunBases& b = simulation.bases;
  // With Kt = 250 pixels per second, sample 125 stands at 0.5 s.
  return {checkedQuotient(j, b.Kt), checkedProduct(p.W2, b.speedBase),
          checkedProduct(p.M, b.ratedTorque), checkedProduct(p.I, b.ratedCurrent)};
}

void showListing(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  PrinterChannel& printer = program.platform.printer;
  UiContext& ui = program.ui;
  // On again however the listing ends, a printer error included.
  KeysOffScope keysOff(program.platform.keys, {functionKey::f7, functionKey::f8, functionKey::f9, functionKey::f10});

  drawWindow(ui, deviceWindow);
  const int device = selectionList(ui, screenDevice, devices, 12, 33);
  if (device == 0) {
    ui.redrawPending = true;
    return;
  }
  program.core.run.listingDevice = device;
  const bool toPrinter = device == printerDevice;

  text.clearScreen();
  text.moveTo(16, 28);
  text.write("Введите шаг вывода "_cp);
  program.core.run.listingStep = readListingStep(text);

  // The printer gets the header once for the whole table; the screen gets it again on every page.
  if (toPrinter)
    for (TextView line : header) printLine(printer, line);
  writeHeaderOnScreen(text);

  int row = firstListRow;
  for (int j : listedSamples(program.core.simulation.N, program.core.run.listingStep)) {
    const ListingRow r = listingRow(program.core.simulation, j);
    showRow(text, row, r);
    if (toPrinter) printRow(printer, r);
    // A full page prompts even when no sample follows: with exactly 21 samples listed, the next
    // page holds just the header and, on row 6, the footer.
    if (row < lastListRow) {
      ++row;
      continue;
    }
    text.setColour(colour::yellow);
    text.moveTo(28, 1);
    text.write("Для продолжения нажмите любую клавишу ([Esc] - выход)."_cp);
    text.setColour(colour::white);
    if (waitForPageKey(text)) {
      // The printed table ends where the user stopped it, without its footer.
      if (toPrinter) printer.endJob();
      ui.redrawPending = true;
      return;
    }
    writeHeaderOnScreen(text);
    row = firstListRow;
  }

  text.moveTo(row, 1);
  text.write(footer);
  if (toPrinter) {
    printLine(printer, footer);
    printer.endJob();
  }
  text.waitKey();
  ui.redrawPending = true;
}

}  // namespace edrive

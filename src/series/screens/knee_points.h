#pragma once

// tulem-98 menu item 21: the natural characteristic as knee points (per unit of
// entries 2 and 1), first their count, then their table.

namespace edrive {

struct DriveProgram;

// The count window over the menu: the count (entry 29) is typed as a whole number
// and kept within 0..20; Esc goes on to the table once the count is above 0.
void editKneePoints(DriveProgram& program);

// The table of the first N points (N the whole part of entry 29, within 0..20) on
// a cleared screen, each point's current and speed typed one after the other; F1
// shows the help page. Esc leaves with ui.redrawPending raised, so that the menu
// is drawn afresh. Also where the run preparation sends a bad point.
void showKneeTable(DriveProgram& program);

// The table's frame rows for N points: one blank row between the last point and
// the bottom line.
struct KneeTableRows {
  int top, bottom;
  friend constexpr bool operator==(const KneeTableRows&, const KneeTableRows&) = default;
};
KneeTableRows kneeTableRows(int count);

// The count the table shows for entry 29: its whole part, within 0..20 (a value
// from a file may be anything).
int kneeTableCount(double entry);

}  // namespace edrive

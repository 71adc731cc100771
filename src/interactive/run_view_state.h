#pragma once

// What the run's screens keep between key presses: which view a run shows, what
// the result view was asked, and how the graph scales its curves. Only the screens
// read it; the calculation never does.

namespace edrive {

// What the run screen shows: the curves, or the numeric view's table.
enum class ViewMode { Graph, Numeric };

// How the graph shows its curves: the per-unit current and torque at the top of the
// graph (1..4), the per-unit speed at the upper speed mark (1 or 2), and whether the
// curves are white for printing. 4, 1 and colour during every run.
struct GraphScales {
  int currentTorqueScale = 4;
  int speedScale = 1;
  bool blackAndWhite = false;
  friend bool operator==(const GraphScales&, const GraphScales&) = default;
};

struct RunViewState {
  ViewMode viewMode = ViewMode::Graph;  // F8 switches during a run
  bool continueRequested = false;       // F5 in the result view
  bool leaveResultView = false;         // F5 or F9 in the result view
  GraphScales graph;                    // fitted in the result view, F7 switches its colour
};

}  // namespace edrive

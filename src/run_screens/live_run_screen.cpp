/*
 * Arms the run keys and draws the run screen when a run starts, and holds the calculation at each
 * stage switch.
 */
#include "run_screens/live_run_screen.h"

#include "run_screens/pause_at_switch.h"
#include "run_screens/run_keys.h"

namespace edrive {

void LiveRunScreen::runStarting() {
  armRunKeys(program_);
  drawRunScreen(program_);
}

void LiveRunScreen::stageSwitched() { pauseCalculation(program_); }

}  // namespace edrive

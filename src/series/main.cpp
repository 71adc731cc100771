/*
 * Starts the shared shell with the series-excitation profile and a callback that builds the hooks
 * from the options, attaching the calculation first and the parameter screens after it.
 */
#include "engine/series_run_model.h"
#include "params/parameter_screen_hooks.h"
#include "series/series_profile.h"
#include "shell/drive_main.h"

int main(int argc, char** argv) {
  const edrive::ProgramInfo info{"tulem-98", "Transients of a series-excitation DC-motor drive.",
                                 "TULEM-98.PRN", true};
  return edrive::runDriveProgram(argc, argv, info, edrive::seriesProfile(), [](const edrive::Options& options) {
    edrive::ProgramHooks hooks;
    edrive::attachCalculation(hooks, edrive::makeSeriesCalculation(options));
    edrive::attachSeriesParameterScreens(hooks);
    return hooks;
  });
}

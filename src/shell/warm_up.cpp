#include "shell/warm_up.h"

#include <deque>
#include <string_view>

#include "params/example_parameters.h"
#include "backends/headless/headless_backend.h"
#include "keys/key_script.h"
#include "platform/platform.h"
#include "interactive/drive_program.h"
#include "interactive/run_sink.h"
#include "shell/main_loop.h"

namespace edrive {

namespace {

// Esc starts the run; a key goes on at each stage switch (tulem-98 has two,
// kasin-98 three); F5 continues eight times: about 40 ms in the browser, after
// which more runs gain little. Where the script is used up, the headless backend
// ends the program.
constexpr std::string_view warmUpKeys = "Esc x x x F5 F5 F5 F5 F5 F5 F5 F5";

// Silent where a flush drops a key: the result view of tulem-98 drops the key
// meant for kasin-98's third switch.
class WarmUpBackend final : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void keysDiscarded(const std::deque<Text>&) override {}
};

class CompletedRuns final : public RunSink {
 public:
  void runFinished(const DriveProgram&, const FinishedRun& run) override {
    if (run.outcome == Outcome::completed) ++count;
  }
  int count = 0;
};

}  // namespace

int warmUpCalculation(const ProgramProfile& profile) {
  CompletedRuns runs;
  try {
    ScreenBuffer screen;
    WarmUpBackend backend(screen, parseKeyScript(warmUpKeys));
    Platform platform(screen, backend, PlatformSettings{});
    DriveProgram program(platform, profile);
    program.runSink = &runs;
    loadExampleParameters(program);
    runMainLoop(program);
  } catch (...) {
    // The end of the script, or anything else: only a head start, the user's own
    // run tells of whatever went wrong.
  }
  return runs.count;
}

}  // namespace edrive

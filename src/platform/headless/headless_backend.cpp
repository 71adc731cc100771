/*
 * Runs a program without a window: key presses come from a parsed script and the screen goes to
 * files. Polling hands the script's next due press to the sink, except that Print Screen saves a
 * numbered shot and never reaches the program. At the end the final screen is written to whichever
 * outputs were named.
 */
#include "platform/headless/headless_backend.h"

#include <fstream>

#include "platform/png_file.h"

namespace edrive {

HeadlessBackend::HeadlessBackend(const ScreenBuffer& screen, std::vector<ScriptedPress> script,
                                 HeadlessOutputs outputs)
    : screen_(screen), player_(std::move(script)), outputs_(std::move(outputs)) {}

void HeadlessBackend::poll(SafePoint where, KeySink& sink) {
  if (auto key = player_.next(where)) {
    if (key->kind == KeyPress::Kind::PrintScreen)
      saveShot();
    else
      sink.press(*key);
  }
}

void HeadlessBackend::idle(KeySink& sink, bool onlyAPressCanHelp) {
  // With the script used up no press can come any more, so a wait that only a press ends would
  // last for ever; the program ends with code 0 instead.
  if (onlyAPressCanHelp && player_.usedUp()) throw ProgramEnd{0};
  poll(SafePoint::Idle, sink);
}

void HeadlessBackend::saveShot() {
  std::filesystem::path p = nextShotPath(outputs_.shots, outputs_.shotStem);
  writePng(p, screen_.render());
}

bool HeadlessBackend::writeOutputs(std::string& error) const {
  if (!outputs_.screenshot.empty() && !writePng(outputs_.screenshot, screen_.render())) {
    error = "cannot write screenshot " + outputs_.screenshot;
    return false;
  }
  if (!outputs_.textDump.empty()) {
    std::ofstream out(outputs_.textDump, std::ios::binary | std::ios::trunc);
    out << screen_.textDump();
    // Closing flushes the stream, so an error that shows only then is still caught by the test
    // below.
    out.close();
    if (!out) {
      error = "cannot write text dump " + outputs_.textDump;
      return false;
    }
  }
  return true;
}

void HeadlessBackend::finish(int exitCode) { exitCode_ = exitCode; }

}  // namespace edrive

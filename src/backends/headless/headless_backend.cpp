/*
 * Runs a program off-screen: scripted presses reach the key sink at the program's safe points, and
 * the screen is rendered when a shot or a final output is wanted. The screen is held by reference
 * and must outlive the backend. The final outputs show the screen as it stands at the call, so
 * writeOutputs belongs after the program's end.
 */
#include "backends/headless/headless_backend.h"

#include <cstring>
#include <iostream>

#include "dos/output_file.h"
#include "keys/key_script.h"
#include "screen/png_file.h"

namespace edrive {

HeadlessBackend::HeadlessBackend(const ScreenBuffer& screen, std::vector<ScriptedPress> script,
                                 HeadlessOutputs outputs)
    : screen_(screen), player_(std::move(script)), outputs_(std::move(outputs)) {}

void HeadlessBackend::poll(SafePoint where, KeySink& sink) {
  if (auto key = player_.next(where)) {
    // A scripted Print Screen is taken here and does not reach the program as a key.
    if (key->kind == KeyPress::Kind::PrintScreen)
      saveShot();
    else
      sink.press(*key);
  }
}

void HeadlessBackend::idle(KeySink& sink, bool onlyAPressCanHelp) {
  // Tested before the poll: with the script used up and nothing but a press able to help, the
  // program would idle forever, so the exception ends the run.
  if (onlyAPressCanHelp && player_.usedUp()) throw ProgramEnd{exitStatus::ended};
  poll(SafePoint::Idle, sink);
}

void HeadlessBackend::saveShot() {
  std::filesystem::path p = nextShotPath(outputs_.shots, outputs_.shotStem);
  // A shot that cannot be saved is said and the program goes on, as in the window.
  std::string why;
  if (!writePng(p, screen_.render(), &why))
    std::cerr << outputs_.shotStem << ": cannot save screenshot " << p.string() << ": " << why << "\n";
}

bool HeadlessBackend::writeOutputs(std::string& error) const {
  std::string why;
  // The screenshot goes first; when it fails, the text dump is not tried.
  if (!outputs_.screenshot.empty() && !writePng(outputs_.screenshot, screen_.render(), &why)) {
    error = "cannot write screenshot " + outputs_.screenshot + ": " + why;
    return false;
  }
  if (!outputs_.textDump.empty()) {
    // As a parameter file is saved: a full disk leaves the previous dump as it was.
    if (int e = writeWholeFile(outputs_.textDump, screen_.textDump())) {
      error = "cannot write text dump " + outputs_.textDump + ": " + std::strerror(e);
      return false;
    }
  }
  return true;
}

void HeadlessBackend::keysDiscarded(const std::deque<Text>& keys) {
  std::string names;
  for (const Text& key : keys) names += (names.empty() ? "" : " ") + nameOfKeyText(key);
  std::cerr << outputs_.shotStem << ": key script: " << names << (keys.size() == 1 ? " was" : " were")
            << " discarded by a flush after press " << player_.pressesMade() << " of "
            << player_.pressCount() << "\n";
}

void HeadlessBackend::finish(int exitCode) { exitCode_ = exitCode; }

}  // namespace edrive

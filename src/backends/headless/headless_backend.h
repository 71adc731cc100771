#pragma once

#include <filesystem>
#include <string>

#include "keys/backend.h"
#include "keys/script_player.h"
#include "screen/screen_buffer.h"

namespace edrive {

struct HeadlessOutputs {
  std::string screenshot;  // PNG of the screen at the end
  std::string textDump;    // the text cells at the end
  std::filesystem::path shots = ".";
  std::string shotStem = "screen";
};

// The off-screen backend: keys come from a script, nothing ever sleeps, and the
// program ends where it would wait for a press that can no longer come.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(const ScreenBuffer& screen, std::vector<ScriptedPress> script,
                  HeadlessOutputs outputs = {});

  void poll(SafePoint where, KeySink& sink) override;
  void idle(KeySink& sink, bool onlyAPressCanHelp) override;
  // Nothing waits here: a scripted run goes as fast as it can.
  void stepDelay(long) override {}
  void frameTick() override { ++frames_; }
  void finish(int exitCode) override;
  bool pressCanStillCome() const override { return !player_.usedUp(); }
  void keysDiscarded(const std::deque<Text>& keys) override;

  long frames() const { return frames_; }
  long safePoints() const { return player_.safePoints(); }
  // Saves the screen as the next numbered PNG in the shots directory.
  void saveShot();
  // Writes the screenshot and text dump; false with a message on failure.
  bool writeOutputs(std::string& error) const;

 private:
  const ScreenBuffer& screen_;
  ScriptPlayer player_;
  HeadlessOutputs outputs_;
  long frames_ = 0;
  int exitCode_ = 0;
};

}  // namespace edrive

#pragma once

#include <deque>
#include <functional>

#include "text/cp866.h"
#include "keys/key_press.h"

namespace edrive {

// The places where the program lets the platform deliver input and run handlers.
enum class SafePoint { ReadKey, WaitKey, FlushKeys, Dispatch, Idle };

// Receives the presses a backend delivers.
class KeySink {
 public:
  virtual void press(KeyPress key) = 0;

 protected:
  ~KeySink() = default;
};

// What a display and keyboard system supplies: the window or the headless recorder.
class Backend {
 public:
  virtual ~Backend() = default;
  // Delivers whatever presses are due at this safe point; never blocks.
  virtual void poll(SafePoint where, KeySink& sink) = 0;
  // The program waits for the user. `onlyAPressCanHelp` is true when nothing is in
  // the buffer and no event is pending: the window presents and blocks for events
  // a few milliseconds; the headless backend ends the program when its script is used up.
  virtual void idle(KeySink& sink, bool onlyAPressCanHelp) = 0;
  // The per-step delay of the slower calculation speeds, in empty-loop passes.
  virtual void stepDelay(long passes) = 0;
  // Paces one animation frame at the display's rate.
  virtual void frameTick() = 0;
  // The program has ended with this exit code; outputs are written here.
  virtual void finish(int exitCode) = 0;
  // False once no press can come any more (a used-up key script): a loop that would
  // wait for one then waits for ever, and `idle` ends the program there.
  virtual bool pressCanStillCome() const { return true; }
  // flushKeys emptied the buffer of these keys (key texts, oldest first): the
  // type-ahead rule of the programs; a scripted run says so, as it is easily missed.
  virtual void keysDiscarded(const std::deque<Text>& keys) { (void)keys; }
  // Work the program may have done once, in one short burst, while it waits for the
  // user with nothing queued; it must change nothing the user sees. The browser
  // runs it (its engine compiles the code it has run into faster code in the
  // meantime); backends that never wait long for a press leave it undone.
  virtual void offerIdleWork(std::function<void()> work) { (void)work; }
};

// The exit codes of the programs.
namespace exitStatus {
inline constexpr int ended = 0;          // the exit question, a used-up script, every batch run completed
inline constexpr int cannotStart = 1;    // no window (no display), a run-time error before the error trap
inline constexpr int failed = 2;         // a bad command line or key script, an output not written
inline constexpr int refusedSet = 3;     // --batch: a parameter set was refused
}  // namespace exitStatus

// Thrown to end the program from anywhere; the program runner catches it.
struct ProgramEnd {
  int exitCode = exitStatus::ended;
};

}  // namespace edrive

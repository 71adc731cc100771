/*
 * Carries a program from its parsed command line to its exit status. Errors, help and version end
 * the run early; otherwise the key script is read, a headless or window backend is made, and the
 * program runs on a Platform built over the screen and that backend. The printer job is ended and
 * the Platform destroyed before the backend is told the exit code, and a headless run writes its
 * screenshot and text dump last.
 */
#include "backends/program_runner.h"

#include <iostream>
#include <memory>

#include "keys/end_signals.h"
#include "backends/headless/headless_backend.h"
#include "keys/key_script.h"
#include "text/runtime_error.h"
#include "backends/window_backend.h"

namespace edrive {

// Leading blanks are dropped and the letters a to z raised, while later blanks and other
// characters are kept: "  c:\my data" becomes "C:\MY DATA".
Text makeCommandTail(std::string_view utf8) {
  Text raw = fromUtf8(utf8);
  Text tail;
  std::size_t i = 0;
  while (i < raw.size() && raw[i] == ' ') ++i;
  for (; i < raw.size(); ++i) {
    unsigned char c = raw[i];
    tail.push_back(c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c);
  }
  return tail;
}

PlatformSettings platformSettingsOf(const Options& options) {
  PlatformSettings settings;
  settings.commandTail = makeCommandTail(options.commandTail);
  settings.printerTarget = options.printer;
  settings.clock = options.clock;
  for (const auto& [letter, dir] : options.drives) settings.drives.emplace_back(letter, dir);
  return settings;
}

namespace {

int runParsed(const ParsedOptions& parsed, const ProgramInfo& info, const OptionExtension* extension,
              const std::function<void(Platform&, const Options&)>& program) {
  // Tested before help and version, so a bad option beside --help gives the error and not the help
  // text.
  if (!parsed.error.empty()) {
    std::cerr << info.name << ": " << parsed.error << "\n";
    return exitStatus::failed;
  }
  const Options& options = parsed.options;
  for (const std::string& warning : parsed.warnings) std::cerr << info.name << ": " << warning << "\n";
  if (options.help) {
    std::cout << helpText(info, extension);
    return exitStatus::ended;
  }
  if (options.version) {
    std::cout << info.name << " " << EDRIVE_VERSION << "\n";
    return exitStatus::ended;
  }

  // Read once, here, for every backend; its warnings go to stderr, which the web
  // page shows among its messages.
  std::vector<ScriptedPress> script;
  // Read before any backend exists, so a bad script ends the run without opening a window.
  try {
    if (options.keys) {
      KeyScript read = readKeyScript(*options.keys);
      for (const std::string& warning : read.warnings) std::cerr << info.name << ": " << warning << "\n";
      script = std::move(read.presses);
    }
  } catch (const KeyScriptError& e) {
    std::cerr << info.name << ": " << e.what() << "\n";
    return exitStatus::failed;
  }

  // Declared before the backend, which may keep a reference to it, so that it is destroyed after
  // it.
  ScreenBuffer screen;
  std::unique_ptr<Backend> backend;
  // A second, non-owning pointer to the backend; null means a window run and skips the headless
  // steps below.
  HeadlessBackend* headless = nullptr;
  // A run without screens uses the headless backend even when --headless was not given.
  if (options.headless || options.noScreens) {
    HeadlessOutputs outputs{options.screenshot, options.textDump, options.shots, info.name};
    auto h = std::make_unique<HeadlessBackend>(screen, std::move(script), outputs);
    headless = h.get();
    backend = std::move(h);
  } else {
    std::string error;
    backend = makeWindowBackend(options, info, screen, std::move(script), error);
    if (!backend) {
      std::cerr << info.name << ": " << error << "\n";
      return exitStatus::cannotStart;
    }
  }

  int exitCode = exitStatus::ended;
  {
    // The block ends the Platform first and the signal handling after it, both before the backend
    // finishes.
    const EndOnSignals endOnSignals;
    Platform platform(screen, *backend, platformSettingsOf(options));
    // The bare pointer may be captured because the backend outlives the platform.
    if (headless) platform.keyboard.onPrintScreen([headless] { headless->saveShot(); });
    try {
      program(platform, options);
    } catch (const ProgramEnd& end) {
      // Ending by exception is an ordinary way out: the headless backend throws this when its
      // script is used up.
      exitCode = end.exitCode;
    } catch (const RuntimeError& e) {
      // Only reached before a program's own error trap is in place.
      std::cerr << info.name << ": " << e.what() << "\n";
      exitCode = exitStatus::cannotStart;
    }
    // A side output that could not be written is a failed run, though the program went on.
    if (options.trace.failed() && exitCode == exitStatus::ended) exitCode = exitStatus::failed;
    // Reached after a plain return and after both caught exceptions. A printer failure is told but
    // leaves the exit code as it is.
    try {
      platform.printer.endJob();
    } catch (const RuntimeError& e) {
      std::cerr << info.name << ": printer: " << e.what() << "\n";
    }
  }
  backend->finish(exitCode);
  if (headless) {
    std::string error;
    // A failed output replaces the program's own status, which finish has already been given.
    if (!headless->writeOutputs(error)) {
      std::cerr << info.name << ": " << error << "\n";
      return exitStatus::failed;
    }
  }
  return exitCode;
}

}  // namespace

int runProgram(int argc, const char* const* argv, const ProgramInfo& info,
               const std::function<void(Platform&, const Options&)>& program) {
  return runParsed(parseOptions(argc, argv, info), info, nullptr, program);
}

// The extension that reads the options during parsing also supplies its lines for --help.
int runProgram(int argc, const char* const* argv, const ProgramInfo& info, OptionExtension& extension,
               const std::function<void(Platform&, const Options&)>& program) {
  return runParsed(parseOptions(argc, argv, info, &extension), info, &extension, program);
}

}  // namespace edrive

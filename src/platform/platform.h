/*
 * Gathers the devices a program works with into one object, and the settings it is built from. The
 * screen and the backend are borrowed and must outlive it; the other devices are its own.
 */
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/dos_paths.h"
#include "platform/graph_screen.h"
#include "platform/key_events.h"
#include "platform/keyboard.h"
#include "platform/printer_channel.h"
#include "platform/screen_buffer.h"
#include "platform/system_clock.h"
#include "platform/text_file.h"
#include "platform/text_screen.h"

namespace edrive {

struct PlatformSettings {
  Text commandTail;
  std::string printerTarget = "PRINTER.PRN";
  std::optional<std::tm> clock;
  std::vector<std::pair<char, std::filesystem::path>> drives;
};

// Everything the programs reach the console, keyboard, printer, clock and files by.
class Platform {
 public:
  Platform(ScreenBuffer& screen, Backend& backend, PlatformSettings settings);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Members are constructed in this order, whatever the initialiser list says: keys before
  // keyboard, both before text, text before graph, which takes its colour reference, and paths
  // before file.
  ScreenBuffer& screen;
  Backend& backend;
  KeyEvents keys;
  Keyboard keyboard;
  TextScreen text;
  GraphScreen graph;
  PrinterChannel printer;
  SystemClock clock;
  DosPaths paths;
  TextFile file;

  // The per-step delay of the slower calculation speeds.
  void stepDelay(long passes) { backend.stepDelay(passes); }
  // Thrown instead of calling exit, so that destructors run on the way up to runProgram, which
  // returns the code.
  [[noreturn]] void endProgram(int exitCode) { throw ProgramEnd{exitCode}; }
};

}  // namespace edrive

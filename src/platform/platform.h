/*
 * Joins the console, keyboard, printer, clock and file services in one object that is passed
 * around by reference, together with the settings it is built from.
 */
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "keys/backend.h"
#include "dos/dos_paths.h"
#include "screen/graph_screen.h"
#include "keys/key_events.h"
#include "keys/keyboard.h"
#include "dos/printer_channel.h"
#include "screen/screen_buffer.h"
#include "dos/system_clock.h"
#include "dos/text_file.h"
#include "screen/text_screen.h"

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

  // Screen and backend are borrowed and must outlive this object. The members after them are built
  // in the order they stand here, which matters if one is handed another when constructed.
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
  // Leaves by an exception, so destructors run on the way up to the handler; a catch-all in
  // between has to let ProgramEnd through.
  [[noreturn]] void endProgram(int exitCode) { throw ProgramEnd{exitCode}; }
};

}  // namespace edrive

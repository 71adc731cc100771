/*
 * Builds the platform from its settings: two helpers turn the drive list and the optional clock
 * into members, and the constructor wires everything to one screen and one backend.
 */
#include "platform/platform.h"

namespace edrive {

namespace {

DosPaths makePaths(const PlatformSettings& settings) {
  DosPaths paths;
  for (const auto& [letter, dir] : settings.drives) paths.mapDrive(letter, dir);
  return paths;
}

SystemClock makeClock(const PlatformSettings& settings) {
  return settings.clock ? SystemClock(*settings.clock) : SystemClock();
}

}  // namespace

Platform::Platform(ScreenBuffer& screenBuffer, Backend& backendRef, PlatformSettings settings)
    : screen(screenBuffer),
      backend(backendRef),
      keyboard(keys),
      text(screenBuffer, keyboard, keys, backendRef, settings.commandTail),
      graph(screenBuffer, text.colourRef()),
      printer(settings.printerTarget),
      clock(makeClock(settings)),
      paths(makePaths(settings)),
      file(paths) {
  // The keyboard takes the keys in its constructor, so the link back can only be made here.
  keys.attach(&backend, &keyboard);
}

}  // namespace edrive

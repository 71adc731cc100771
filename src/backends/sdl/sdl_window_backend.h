#pragma once

#include "backends/window_backend.h"

namespace edrive {

// The SDL window backend, as makeWindowBackend promises it (the module's table hands
// it out): null with the reason in `error` when no window can be opened.
std::unique_ptr<Backend> makeSdlWindowBackend(const Options& options, const ProgramInfo& info,
                                              const ScreenBuffer& screen, std::vector<ScriptedPress> script,
                                              std::string& error);

}  // namespace edrive

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "keys/backend.h"
#include "keys/key_script.h"
#include "backends/options.h"
#include "screen/screen_buffer.h"

namespace edrive {

// The window backend when one can be made, typing `script` (the parsed --keys) first;
// otherwise null with the reason in `error`.
std::unique_ptr<Backend> makeWindowBackend(const Options& options, const ProgramInfo& info,
                                           const ScreenBuffer& screen, std::vector<ScriptedPress> script,
                                           std::string& error);

}  // namespace edrive

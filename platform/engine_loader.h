// Creates engine objects by build name, as the programs did by class
// identifier: the library "lib<name>.so" is loaded from the programs' folder
// and its factory called. A process holds at most one object per build,
// created on first use and kept until the process ends.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/class/zbg_interface.h"

namespace zb::platform {

class EngineLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The seven build names, "zbgo1a" to "zbgo7a".
bool isEngineBuildName(const std::string& name);

// The process's object of build `name`; loads the library on first use.
// Throws EngineLoadError with a message naming the library when it cannot be
// loaded.
EngineObject& engineByName(const std::string& name);

// The folder the engine libraries are loaded from: $ZB_ENGINE_DIR when set,
// otherwise the folder of the running program.
std::string engineFolder();

}  // namespace zb::platform

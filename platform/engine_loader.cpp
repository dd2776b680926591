// Creates engine objects by build name, as the programs did by class identifier; see engine_loader.h.
#include "platform/engine_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace zb::platform {

bool isEngineBuildName(const std::string& name) {
    return name.size() == 6 && name.rfind("zbgo", 0) == 0 && name[4] >= '1' && name[4] <= '7' && name[5] == 'a';
}

std::string engineFolder() {
    if (const char* dir = std::getenv("ZB_ENGINE_DIR"); dir && *dir) return dir;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

EngineObject& engineByName(const std::string& name) {
    // Objects live until the process ends; the registry is never destroyed,
    // so it still holds them when the process exits.
    static std::mutex lock;
    static auto* objects = new std::map<std::string, EngineObject>();
    std::lock_guard guard(lock);
    if (auto it = objects->find(name); it != objects->end()) return it->second;
    if (!isEngineBuildName(name)) throw EngineLoadError("Unknown simulation engine \"" + name + "\".");

    const std::string file = (std::filesystem::path(engineFolder()) / ("lib" + name + ".so")).string();
    // Never unloaded: the object lives until the process ends.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        throw EngineLoadError("The simulation engine " + name + " could not be loaded from " + file + ": " +
                              (why ? why : "unknown error"));
    }
    using Factory = EngineObject (*)();
    using NameFn = const char* (*)();
    auto factory = reinterpret_cast<Factory>(dlsym(handle, "zbg_create_engine"));
    auto buildName = reinterpret_cast<NameFn>(dlsym(handle, "zbg_build_name"));
    if (!factory || !buildName) throw EngineLoadError(file + " is not a simulation engine library.");
    if (name != buildName())
        throw EngineLoadError(file + " holds the engine " + buildName() + ", not " + name + ".");
    EngineObject object = factory();
    if (!object.engine) throw EngineLoadError("The simulation engine " + name + " could not create its object.");
    return objects->emplace(name, object).first->second;
}

}  // namespace zb::platform

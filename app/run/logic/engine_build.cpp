/*
 * Turns an engine build into its fixed name; a value none of the cases matches gets the full
 * build's name.
 */
#include "app/run/logic/engine_build.h"

namespace zb {

std::string engineBuildName(EngineBuild build) {
    switch (build) {
        case EngineBuild::Standard:
            return "zbgo1a";
        case EngineBuild::MultiTracking:
            return "zbgo3a";
        case EngineBuild::Full:
            return "zbgo5a";
    }
    return "zbgo5a";
}

}  // namespace zb

// The three engine builds a simulation run can be played on; see engine_build.h.
#include "common/run/engine_build.h"

namespace zb {

int engineBuildNumber(EngineBuild build) {
    switch (build) {
        case EngineBuild::Standard:
            return 1;
        case EngineBuild::MultiTracking:
            return 3;
        case EngineBuild::Full:
            return 5;
    }
    return 5;
}

std::string engineBuildName(EngineBuild build) {
    return "zbgo" + std::to_string(engineBuildNumber(build)) + "a";
}

}  // namespace zb

// The three engine builds a simulation run can be played on.
#pragma once

#include <string>

namespace zb {

enum class EngineBuild {
    Standard,       // "zbgo1a": one tracked player, played with DoSim
    MultiTracking,  // "zbgo3a": every player tracked, played with DoSimM
    Full,           // "zbgo5a": custom bonuses, side bets, red and black values, logs; DoSimM
};

// The library name of a build ("zbgo1a", "zbgo3a", "zbgo5a").
std::string engineBuildName(EngineBuild build);
// The library's number, the n of "zbgo<n>a" (1, 3, 5).
int engineBuildNumber(EngineBuild build);

// Whether the build plays its chunks with DoSimM (else DoSim), and lays the
// players out on spots.
inline bool playsEverySpot(EngineBuild build) {
    return build != EngineBuild::Standard;
}

}  // namespace zb

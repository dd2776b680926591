// Engine functions of the shuffling features that other parts of the engine
// call: the tracking true-count tables and the continuous shuffler's set-up
// check and ejection.
#pragma once

#include <cstdint>
#include <string>

#include "engine/builds/build_support.h"
#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

class ZbG;

// Installs true-count table `set` (1 the base table, 2 + 10 s the poor-slug
// and 3 + 10 s the rich-slug table of tracking set s) into every seat slot
// in use, unless it is installed already. An unknown set changes nothing.
void installTrackingTcTable(ZbG& g, int32_t set);

// Shuffle tracking, before a real shuffle runs its script: the counts of
// the two tracked zones of the discard tray (sets 0 and 1).
void computeZoneCounts(ZbG& g);
// Drops the slug of the last tracking cut: no window (9999), no slug state,
// the base true-count table.
void clearTrackingSlug(ZbG& g);

// Why the continuous shuffler cannot run with the engine's set-up (empty when
// the set-up uses no continuous shuffler or its slots hold the shoe); see
// csmSetupError of engine/builds/build_support.h. The machine refuses to
// load or eject when this is not empty.
std::string csmSetupError(const ZbG& g);

// Ejects slots of the continuous shuffler into the cards in front of the
// dealer until they reach shoe position `lastPosition`, or until the
// machine is empty: for a round that needs more cards than were put out.
void csmEjectUntil(ZbG& g, int32_t lastPosition);

}  // namespace ZBG_NS
}  // namespace zbg

// The round-loop members of the Multi-Tracking engine: a chunk of rounds and
// its start. The card routines of the other builds (the next card of the
// index build, the next-carding of the Standard build) are not used here.
#include <cstdint>

#include "engine/class/zbg.h"
#include "engine/multi/multi_round.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kBuild.multiTracking, "engine/multi is the Multi-Tracking build's round loop");

void ZbG::DoSim() {}

void ZbG::DoSimMInit() {
    // 1, 2. The statistics of a chunk start from zero; the tables kept only
    //       with the extended statistics are zero anyway without them.
    stats.clearStatistics();
    // 3. The chunk is counted and its shuffles counted afresh; the
    //    continuous shuffler's round count starts past its limit, so that
    //    the chunk's first round fills the machine from fresh decks.
    ++play.ChunkCount;
    props.xnumshuffle = 0;
    csm.CsmRounds = 100000;
}

void ZbG::DoSimM() {
    DoSimMInit();
    // A batch call: empty batch tables, the batch's fixed cut, no extended
    // statistics.
    if constexpr (kBuild.batchTables) quillam::beginSeatsCall(*this);
    multi::MultiRound loop(*this);
    loop.playChunk();
}

int32_t ZbG::GetNextCard() {
    return 0;
}

int32_t ZbG::DoNC(int32_t&, int32_t&, int32_t&) {
    return 0;
}

}  // namespace ZBG_NS
}  // namespace zbg

// Engine state of the sessions: running session totals, counts and means
// and the per-player bankroll levels.
//
// Session values come in eight kinds per player, at player x 8 + kind:
//   0 result of a won session (target reached or won at the round limit)
//   1 result of a lost session (bankrupt or lost at the round limit)
//   2 kinds 0 and 1 together
//   3 rounds of a won session, 4 rounds of a lost session, 5 rounds of every
//     ended session, 6 rounds of a session ended at the target, 7 rounds of
//     a session ended bankrupt.
// A session result is the starting bankroll less the bankroll at the end, in
// tenths of a unit: positive for a loss.
#pragma once

#include <cstdint>

namespace zbg {

inline constexpr int kSessionKinds = 8;
inline constexpr int kSessionCells = 7 * kSessionKinds;

struct SessionState {
    // Since the set-up was read: sums of the session values, numbers of
    // values behind each sum, and the rounded means the deviations of later
    // chunks are taken from. Wider than the chunk's tables: a long run adds
    // billions of rounds.
    int64_t SessionTotals[kSessionCells] = {};
    int64_t SessionCounts[kSessionCells] = {};
    int32_t SessionMeans[kSessionCells] = {};
    // Per player: the sub-strategy (0..5) the bankroll level selects for a
    // player who switches playing strategies by bankroll. Goes with
    // BankrollPlane and BankrollInsuranceShift of the round loop.
    int32_t BankrollSubStrategy[7] = {};
    // The first chunk's session values by cell: how many, their sum and the
    // sum of their squares. The running means exist only once that chunk has
    // closed; its squared deviations from them are then worked out from
    // these, so that the first chunk's sessions count like any other's.
    int64_t FirstChunkValues[kSessionCells] = {};
    double FirstChunkSums[kSessionCells] = {};
    double FirstChunkSquares[kSessionCells] = {};
};

}  // namespace zbg

// Sessions: bankrolls, session ends and the deviation of session results.
//
// DoSD books one session value of a chunk and, once running means exist,
// its squared deviation from them; DoCalcSDs closes a chunk by adding its
// sums into the running totals and recomputing the means. The first chunk
// of a run seeds the means; its sessions count like those of every later
// chunk, their squared deviations taken from the means they seeded.
#include <cstring>
#include <limits>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/play/sessions.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

// Running totals beyond this size stop session booking for the run.
inline constexpr int64_t kSessionTotalLimit = 1000000000;

}  // namespace

int32_t ZbG::DoSD(int32_t& BS, int32_t& i, int32_t& v) {
    if (props.SessFull != 0) return 0;
    if (BS < 0 || BS >= kMaxSeats || i < 0 || i >= kSessionKinds) return 0;
    const int32_t base = BS * kSessionKinds;
    const bool deviations = play.ChunkCount > 1;
    auto add = [&](int32_t kind) {
        const int32_t cell = base + kind;
        stats.zSessMean_[cell] = addSaturated(stats.zSessMean_[cell], v);
        const auto x = static_cast<double>(v);
        if (deviations) {
            const double d = x - sessions.SessionMeans[cell];
            stats.zSessSD_[cell] += d * d;
        } else {
            ++sessions.FirstChunkValues[cell];
            sessions.FirstChunkSums[cell] += x;
            sessions.FirstChunkSquares[cell] += x * x;
        }
    };
    add(i);
    add(i == 0 || i == 1 ? 2 : 5);
    if (i == 6) add(3);
    if (i == 7) add(4);
    return 0;
}

void ZbG::DoCalcSDs() {
    if (setup.SimSetup.SessionDataOn == 0 || props.SessFull != 0) return;
    const bool firstChunk = play.ChunkCount <= 1;
    // The first chunk of a run starts the running figures afresh.
    if (firstChunk) {
        std::memset(sessions.SessionTotals, 0, sizeof(sessions.SessionTotals));
        std::memset(sessions.SessionCounts, 0, sizeof(sessions.SessionCounts));
        std::memset(sessions.SessionMeans, 0, sizeof(sessions.SessionMeans));
    }
    const int32_t players = setup.SeatCount < kMaxSeats ? setup.SeatCount : kMaxSeats;
    for (int32_t p = 0; p < players; ++p) {
        const int32_t b = p * kSessionKinds;
        const int64_t won = stats.zSessWon_[p], lost = stats.zSessLost_[p];
        const int64_t target = stats.zSessTarget_[p], bankrupt = stats.zSessBankrupt_[p];
        // Every sum has the count of the sessions that added to it: the
        // rounds of won sessions include those ended at the target, the
        // rounds of lost sessions those ended bankrupt.
        int64_t* n = sessions.SessionCounts + b;
        n[0] += target + won;
        n[1] += lost + bankrupt;
        n[2] = n[0] + n[1];
        n[3] += won + target;
        n[4] += lost + bankrupt;
        n[5] += won + lost + target + bankrupt;
        n[6] += target;
        n[7] += bankrupt;
        for (int32_t k = 0; k < kSessionKinds; ++k) {
            int64_t& total = sessions.SessionTotals[b + k];
            total += stats.zSessMean_[b + k];
            if (total > kSessionTotalLimit || total < -kSessionTotalLimit) {
                props.SessFull = -1;
                break;
            }
            if (n[k] != 0) sessions.SessionMeans[b + k] = roundToLong(static_cast<double>(total) / static_cast<double>(n[k]));
        }
    }
    // The first chunk's squared deviations, now that it has seeded the
    // means: the sum of (v - m)^2 over its n values is
    // squares - 2 m sum + n m^2.
    if (firstChunk) {
        for (int32_t cell = 0; cell < kSessionCells; ++cell) {
            const double m = sessions.SessionMeans[cell];
            const double n = static_cast<double>(sessions.FirstChunkValues[cell]);
            const double squares = sessions.FirstChunkSquares[cell] - 2.0 * m * sessions.FirstChunkSums[cell] + n * m * m;
            stats.zSessSD_[cell] = squares > 0.0 ? squares : 0.0;
        }
        clearFirstChunkValues(*this);
    }
}

}  // namespace ZBG_NS
}  // namespace zbg

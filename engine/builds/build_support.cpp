// What each engine library can deal and play (see build_support.h).
#include "engine/builds/build_support.h"

namespace zbg {

namespace {

// Decides whether an engine library can play a set-up, and which library a batch item needs.
// unsupportedSetupOption returns the text for the first obstacle it meets, so a set-up with
// several names only one; an empty text means none was found. The shuffler is checked first, with
// the card total from shoeCards passed to csmSetupError, then the other options by library.
// batchEngineBuild makes the batch choice and batchEngineName turns it into a name. No state is
// kept between calls.
constexpr const char* kNotStarted = "; the run was not started.";
constexpr int kRodoZozired = 4;  // SimulatorType
constexpr int kTrackingCut = 4;  // CutKind

// Where a library's round loop is used, as the user chose it.
const char* whereUsed(int build) {
    switch (build) {
        case 1:
            return "with the Standard simulator";
        case 2:
        case 6:
            return "in a one-player Quillam batch";
        case 3:
            return "with the Multi-Tracking simulator";
        case 4:
            return "in index generation";
        case 5:
            return "with the Rodo Zozired simulator, custom bonuses or side bets, red and black card values, "
                   "per-card seat options or debug mode";
        case 7:
            return "in a several-seat Quillam batch";
        default:
            return "";
    }
}

// kNotStarted brings its own semicolon, so library 3 gives "Next-carding cannot be simulated with
// the Multi-Tracking simulator; the run was not started."
std::string refused(const char* option, int build) {
    return std::string(option) + " cannot be simulated " + whereUsed(build) + kNotStarted;
}

int32_t shoeCards(const zb::SimSetupRecord& sim) {
    int32_t n = 0;
    for (const auto c : sim.ShoeContents)
        n += c;
    return n;
}

}  // namespace

std::string csmSetupError(int32_t slots, int32_t slotSize, int32_t shoeCards) {
    if (slots < 1 || slots > kCsmMaxSlots)
        return "The continuous shuffler needs 1 to " + std::to_string(kCsmMaxSlots) + " slots, not " +
               std::to_string(slots) + ".";
    if (slotSize < 1)
        return "The continuous shuffler's slots must hold at least one card, not " +
               std::to_string(slotSize) + ".";
    // Widened before multiplying: 101 slots of 30,000,000 cards make 3,030,000,000, more than
    // int32_t holds. An exact fit passes, as 4 slots of 13 do for 52 cards.
    const int64_t room = static_cast<int64_t>(slots) * slotSize;
    if (room < shoeCards)
        return "The continuous shuffler's " + std::to_string(slots) + " slots of " +
               std::to_string(slotSize) + " cards hold only " + std::to_string(room) +
               " cards, fewer than the " + std::to_string(shoeCards) +
               " cards of the shoe. Use more slots or larger slots.";
    return {};
}

std::string colourCountRefusal(int build, int player) {
    return "Player " + std::to_string(player) +
           "'s playing strategy counts red and black cards apart, which cannot be simulated " +
           whereUsed(build) + kNotStarted;
}

std::string unsupportedSetupOption(int build, const zb::SimSetupRecord& sim) {
    // Comes first because whereUsed has no place to name for other numbers.
    if (build < 1 || build > 7)
        return "There is no engine library number " + std::to_string(build) + kNotStarted;
    if (sim.CsmOn != 0) {
        if (build != 3 && build != 7) return refused("The continuous shuffling machine", build);
        // Element 1 is the number of slots and element 2 the cards in each. csmSetupError speaks
        // only of the shuffler, so the sentence about the run is added below.
        const std::string problem = csmSetupError(sim.CsmSettings[1], sim.CsmSettings[2], shoeCards(sim));
        if (!problem.empty()) return problem + " The run was not started.";
    }
    if (build == 5 || build == 3 || build == 7) {
        if (sim.HoleCardingOn != 0 || sim.PartialHoleCarding != 0) return refused("Hole-carding", build);
        if (sim.NextCardingOn != 0) return refused("Next-carding", build);
        if (sim.DownUnderChar != 0) return refused("The Down Under game", build);
    }
    // Library 3 passes through both this block and the one above; library 4 enters neither.
    if (build == 3 || build == 1 || build == 2 || build == 6) {
        for (const auto& rule : sim.CustomRuleFlags)
            if (rule[0] != 0) return refused("A custom bonus or side bet", build);
        if (sim.SimulatorType == kRodoZozired) return refused("The hand shuffle of the Rodo Zozired simulator", build);
        if (sim.CutKind == kTrackingCut) return refused("The shuffle-tracking cut", build);
    }
    // The several-seat batch build plays on the Multi-Tracking round, without
    // its custom bonuses and side bets (a batch item with them plays the game
    // without them).
    if (build == 7) {
        if (sim.SimulatorType == kRodoZozired) return refused("The hand shuffle of the Rodo Zozired simulator", build);
        if (sim.CutKind == kTrackingCut) return refused("The shuffle-tracking cut", build);
    }
    return {};
}

int batchEngineBuild(const zb::SimSetupRecord& sim) {
    constexpr std::size_t kFlagsThatNeedSeats = 16;
    if (sim.TwoHandsMode != 0) return 7;
    // Flags from index 16 on do not move an item to library 7. If only such a flag is set, the
    // choice stays 2, where unsupportedSetupOption refuses any set flag.
    for (std::size_t k = 0; k < kFlagsThatNeedSeats; ++k)
        if (sim.CustomRuleFlags[k][0] != 0) return 7;
    return 2;
}

bool batchEngineSeats(int build) { return build == 7; }

std::string batchEngineName(const zb::SimSetupRecord& sim) {
    return "zbgo" + std::to_string(batchEngineBuild(sim)) + "a";
}

}  // namespace zbg

// What the results window works out when it loads; see window_setup.h.
#include "app/results/logic/window_setup.h"

#include <algorithm>

#include "common/records/field_text.h"

namespace zb::results {
namespace {

// Works out captions, seat counts and window flags purely from the arguments, so each call stands
// alone and can be made in any order. The simulator type numbers below decide which set-ups get
// several seat rows or multi-hand seats; other types fall back to one row or no marked seats.
// Player counts are held to the seven seats of the table.
constexpr int kMultiTracking = 1;
constexpr int kIndexGenerator = 3;
constexpr int kRodoZozired = 4;
constexpr int kFixedCutCard = 5;

}  // namespace

std::string resultsCaption(const CaptionInput& in) {
    std::string caption = "Statistics: " + in.setupName;
    if (!in.runStarting)
        caption = "Statistics: " + trimBlanks(in.archiveName) + " " + trimBlanks(in.archiveNotes);
    // A batch position replaces even the archive caption set above, and a multi-sim count above 1
    // then replaces this one, so the order of the tests sets the precedence.
    if (in.batchPosition != 0) {
        std::string pass;
        // The pass counts up as the repeats left count down: 5 repeats with 3 left give "3-". With
        // none left the prefix is dropped.
        if (in.batchRepeatsLeft >= 1) pass = std::to_string(in.batchRepeats - in.batchRepeatsLeft + 1) + "-";
        caption = "Statistics: " + trimBlanks(in.setupName) + ": Batch " + pass +
                  std::to_string(in.batchPosition) + " of " + std::to_string(in.batchEntryCount);
    }
    if (in.multiSimCount > 1) {
        // The step's label follows after a colon; a step without one ends
        // with the step (a colon with nothing after it would read as cut).
        const std::string label = trimBlanks(in.setupSubtitle);
        if (in.runStarting)
            caption = "Statistics: " + trimBlanks(in.setupName) + ": MultiSim " +
                      std::to_string(in.multiSimStep) + " of " + std::to_string(in.multiSimCount);
        else
            caption = "Statistics: " + trimBlanks(in.setupName) + ": MultiSim";
        if (!label.empty()) caption += ": " + label;
    }
    return caption;
}

int seatRowCount(int simulatorType, int playerCount) {
    if (simulatorType != kMultiTracking && simulatorType != kRodoZozired) return 1;
    // A player count of 0 still gives one row, and 9 gives seven.
    return std::clamp(playerCount, 1, 7);
}

int chartSeatCount(int simulatorType, int playerCount) {
    if (simulatorType == 0) return 1;
    return std::clamp(playerCount, 1, 7);
}

std::array<bool, 7> extraHandSeats(int simulatorType, int playerCount, const std::array<int, 7>& seatHands) {
    std::array<bool, 7> extra{};
    if (simulatorType != kIndexGenerator && simulatorType != kFixedCutCard) return extra;
    int k = 0;
    // k is the seat of the player's first hand, not the player's number. With two players and
    // seatHands {3, 0, 0, 2, ...}, seat 0 marks seats 1 and 2, k moves to 3, and seat 3 marks seat
    // 4.
    for (int player = 0; player < playerCount && k < 7; ++player) {
        // At least one hand is counted, so a zero entry still moves k on to the next seat.
        const int hands = std::max(seatHands[static_cast<std::size_t>(k)], 1);
        for (int s = k + 1; s < k + hands && s < 7; ++s)
            extra[static_cast<std::size_t>(s)] = true;
        k += hands;
    }
    return extra;
}

const std::vector<std::string>& chartSeriesChoices() {
    static const std::vector<std::string> choices = {"OFF", "SCORE", "IBA%", "WinRate", "Std. Dev. Hour",
                                                     "DI",  "N0",    "CPU%"};
    return choices;
}

bool maximiseAgain(bool optionOn, bool minimised, bool maximised, bool loading, int screenWidthPixels) {
    return optionOn && !minimised && !maximised && !loading && screenWidthPixels < kNarrowScreenPixels;
}

}  // namespace zb::results

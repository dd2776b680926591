// The plan of a batch; see batch_plan.h.
#include "app/quillam/logic/batch_plan.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/format/number_format.h"

namespace zb::quillam::batch {

const std::array<const char*, kRuleChoices> kRuleCaptions{"S17", "S17 DAS", "S17 Sr", "S17 DAS Sr",
                                                          "H17", "H17 DAS", "H17 Sr", "H17 DAS Sr"};

namespace {

constexpr int kDeckIndexes = 5;
constexpr int kRecordsPerDeck = quillam_file::kRecordsPerDeckIndex;  // 32
constexpr int kRecordsPerRule = 4;
constexpr std::uint8_t kLateSurrender = 1;
constexpr int kOneDeckBox = 0;
constexpr int kSingleDeckDoubleTen = 1;   // "DD10"
constexpr int kSingleDeckDoubleNine = 2;  // "DD9"
constexpr std::int16_t kHardElevenOrTen = 2;
constexpr std::int16_t kHardElevenTenNine = 3;
constexpr std::int16_t kNoSoftDoubles = 0;
constexpr int kLargestSmallShoe = 2;     // resolution of the first list up to two decks
constexpr int kLargestFaceDownShoe = 3;  // hands dealt face down up to three decks
constexpr int kLowestCountBase = 41;
constexpr int kTwoHandsSeats = 7;

std::int16_t flag(bool on) {
    return on ? kTrueFlag : std::int16_t{0};
}

}  // namespace

std::int32_t roundToEven(double value) {
    return static_cast<std::int32_t>(fmt::roundHalfEven(value));
}

int boxOfDeckIndex(int deckIndex) {
    return kDeckIndexes - 1 - deckIndex;
}

int decksOfIndex(int deckIndex, bool oddDecks) {
    const int decks = kDeckBoxes[static_cast<std::size_t>(boxOfDeckIndex(deckIndex))];
    return (oddDecks && decks != 1 && decks != 8) ? decks + 1 : decks;
}

std::vector<BatchItem> planBatch(const SimPage& page) {
    std::vector<BatchItem> items;
    for (int k = 0; k < kDeckIndexes; ++k) {
        const auto box = static_cast<std::size_t>(boxOfDeckIndex(k));
        if (!page.decks[box]) continue;
        for (int r = 0; r < kRuleChoices; ++r) {
            if (!page.rules[static_cast<std::size_t>(r)]) continue;
            BatchItem item;
            item.deckIndex = k;
            item.decks = decksOfIndex(k, page.oddDecks);
            item.players = page.players[box];
            item.ruleChoice = r;
            item.deckBase = kRecordsPerDeck * k + kRecordsPerRule * r;
            items.push_back(item);
            if (page.headsUp) {
                item.headsUp = true;
                item.players = 1;
                item.headsUpOffset = kHeadsUpOffset;
                items.push_back(item);
            }
        }
    }
    return items;
}

int batchUnits(const SimPage& page) {
    int rules = 0, decks = 0;
    for (bool r : page.rules)
        rules += r ? 1 : 0;
    for (bool d : page.decks)
        decks += d ? 1 : 0;
    return kUnitsPerItem * rules * decks * (page.headsUp ? 2 : 1);
}

std::optional<double> roundsValue(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return std::nullopt;
    const std::size_t end = text.find_last_not_of(' ') + 1;
    const std::string core = text.substr(begin, end - begin);
    char* stop = nullptr;
    const double value = std::strtod(core.c_str(), &stop);
    if (stop != core.c_str() + core.size() || !std::isfinite(value)) return std::nullopt;
    // Hexadecimal, infinities and NaN are no numbers the box takes.
    if (core.find_first_of("xXnN") != std::string::npos) return std::nullopt;
    return value;
}

std::optional<std::string> clampRoundsText(std::string& text) {
    const auto value = roundsValue(text);
    if (!value) return std::string("Number of rounds is not numeric.");
    if (*value < kFewestRoundsMillions) text = kRoundsDefault;
    if (*value > kMostRoundsMillions) text = "300000";
    return std::nullopt;
}

std::int32_t inProcessChunks(double roundsMillions) {
    return roundToEven(roundsMillions / kInProcessChunkMillions);
}

int inProcessPercent(int chunk, int chunks, int unitsPlayed, int units) {
    const double whole = static_cast<double>(chunks) * units;
    if (whole <= 0) return 2;
    const int p =
        roundToEven((kUnitsPerItem * static_cast<double>(chunk) + static_cast<double>(chunks) * unitsPlayed) /
                    whole * 100);
    if (p < 0) return 2;
    return p > 100 ? 100 : p;
}

std::uint8_t rememberedSurrenderKind(const SimSetupRecord& sim) {
    return sim.SurrenderChar == kEarlySurrenderTenCode ? kEarlySurrenderTenCode : kLateSurrender;
}

void prepareBatchSetup(SetupPair& setup, const BatchStart& start) {
    SimSetupRecord& sim = setup.sim;
    SeatSetupRecord& seat = setup.seat;
    // 1. Seat 0 bets with the Wonging strategy; the two-hands choice comes from its window
    seat.SeatBetNumber[0] = kWongingBetStrategy;
    sim.TwoHandsMode = start.twoHandsMode;
    sim.TwoHandsCount = start.twoHandsCount;
    if (start.companion) {
        // 2. Companion mode: the surrender of the Rules page's staging fields
        sim.SurrenderChar = sim.QmSurrenderChar;
        sim.EarlySurrenderAce = sim.QmEarlySurrenderAce;
    }
    // 3. A fixed cut card, no session data, no round limit, the lowest count
    sim.PenetrationMode = 0;
    sim.SessionDataOn = 0;
    sim.RoundsPerShoe = 0;
    sim.QmLowestCountCode = static_cast<std::int16_t>(roundToEven(start.lowestCount + kLowestCountBase));
    if (start.companion) sim.SeatCustomTcOn[0] = flag(start.customTcOn);
}

SetupPair itemSetup(const SetupPair& batchSetup, const BatchItem& item, const ItemContext& context) {
    SetupPair pair = batchSetup;
    SimSetupRecord& sim = pair.sim;
    SeatSetupRecord& seat = pair.seat;
    // 1. The shoe: deck count, face-down deal, standard composition
    sim.DecksChar = static_cast<std::uint8_t>(item.decks);
    sim.FaceDownChar = item.decks <= kLargestFaceDownShoe ? 1 : 0;
    for (std::size_t i = 0; i < 9; ++i)
        sim.ShoeContents[i] = static_cast<std::int16_t>(4 * item.decks);
    sim.ShoeContents[9] = static_cast<std::int16_t>(16 * item.decks);
    // 2. The players of the deck count, 1 heads-up
    sim.PlayersChar = static_cast<std::uint8_t>(item.players);
    seat.PlayerCount = static_cast<std::int16_t>(item.players);
    // 3. The single deck's doubling of "DD10" and "DD9"
    if (boxOfDeckIndex(item.deckIndex) == kOneDeckBox) {
        if (sim.QmDoubleKind == kSingleDeckDoubleTen) {
            sim.HardDoubleKind = kHardElevenOrTen;
            sim.SoftDoubleKind = kNoSoftDoubles;
        } else if (sim.QmDoubleKind == kSingleDeckDoubleNine) {
            sim.HardDoubleKind = kHardElevenTenNine;
            sim.SoftDoubleKind = kNoSoftDoubles;
        }
    }
    // 4. Companion mode: seat 0's resolutions by the size of the shoe
    if (context.companion) {
        const auto resolution = static_cast<std::int16_t>(
            item.decks > kLargestSmallShoe ? context.resolutionLarge : context.resolutionSmall);
        seat.SeatDepthResolution1[0] = resolution;
        seat.SeatDepthResolution2[0] = resolution;
        seat.SeatDepthResolution3[0] = resolution;
    }
    // 5. The rule choice, aces split once whatever the batch's set-up says:
    //    the engine replays a shoe after an ace split with aces resplit, which
    //    gives the rule set's resplit-aces twin beside it
    sim.H17Char = item.h17() ? 1 : 0;
    sim.SurrenderChar = item.surrender() ? context.surrenderKind : 0;
    sim.EarlySurrenderAce = item.surrender() ? context.earlySurrenderAce : std::int16_t{0};
    sim.DasChar = item.das() ? 1 : 0;
    sim.ResplitAcesChar = 0;
    // 6. The lowest count tracked
    sim.QmLowestCountCode = static_cast<std::int16_t>(roundToEven(context.lowestCount + kLowestCountBase));
    // 7. The seats: in two-hands mode the player's second hand takes a seat of its own
    if (sim.TwoHandsMode != 0) {
        sim.QmPlayerCount = static_cast<std::int16_t>(item.players + 1);
        sim.MassiveData = 0;
        for (int s = 0; s < kTwoHandsSeats; ++s)
            seat.SeatHands[static_cast<std::size_t>(s)] = 1;
        seat.SeatHands[0] = 2;
    } else {
        sim.QmPlayerCount = 1;
    }
    // 8. A Wonging batch marks seat 0's half counts
    if (context.wonging) seat.SeatHalfTcChar[0] = 'X';
    return pair;
}

BatchParameters batchParameters(const SimPage& page, const SimSetupRecord& itemSim) {
    BatchParameters p;
    p.page = page;
    p.depthBetting = itemSim.DepthBettingOn;
    p.playerCount = itemSim.QmPlayerCount;
    p.twoHandsCount = itemSim.TwoHandsCount;
    p.twoHandsMode = itemSim.TwoHandsMode;
    return p;
}

void fillParameters(QuillamTableRecordA& a, const BatchParameters& p) {
    const SimPage& page = p.page;
    for (std::size_t r = 0; r < kRuleChoices; ++r)
        a.RuleExcluded[r] = flag(!page.rules[r]);
    a.RuleExcluded[kRuleChoices] = kTrueFlag;  // the hidden ninth choice is never played
    for (std::size_t b = 0; b < kDeckBoxes.size(); ++b) {
        const auto d = static_cast<std::size_t>(kDeckBoxes[b]);
        a.PlayersByDecks[d] = static_cast<std::int16_t>(page.players[b]);
        a.DeckIncluded[d] = flag(page.decks[b]);
    }
    a.LayoutVersion = quillam_file::kLayoutVersion;
    a.LowestCountPlus41 = static_cast<std::int16_t>(roundToEven(page.lowestCount + kLowestCountBase));
    a.RoundsMillions = roundToEven(roundsValue(page.roundsText).value_or(0));
    a.HeadsUpSims = flag(page.headsUp);
    a.OddDeckSims = flag(page.oddDecks);
    a.DepthBetting = p.depthBetting;
    a.PlayerCount = p.playerCount;
    a.TwoHandsCount = p.twoHandsCount;
    a.TwoHandsMode = p.twoHandsMode;
}

}  // namespace zb::quillam::batch

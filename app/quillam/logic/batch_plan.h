// The plan of a batch: which deck counts and rule choices the Sim page
// includes, the order they are played in, where each item's four records go
// in "temp.SZZ", the progress units, the rounds box and the chunks of an item
// played in this process, and the set-up pair each item is played with.
//
// Everything here is a pure function of the Sim page's values and the
// set-up records handed in; nothing reads or writes a file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/records/quillam_table_record.h"
#include "common/records/setup_pair.h"

namespace zb::quillam::batch {

// The deck boxes of the Sim page, in their order: 1, 2 (3), 4 (5), 6 (7), 8.
inline constexpr std::array<int, 5> kDeckBoxes{1, 2, 4, 6, 8};
inline constexpr int kRuleChoices = 8;
inline constexpr int kHeadsUpOffset = quillam_file::kHeadsUpRecordOffset;  // 160
inline constexpr int kUnitsPerItem = 3;
inline constexpr int kWongingBetStrategy = 29998;
inline constexpr const char* kRoundsDefault = "50";
inline constexpr double kFewestRoundsMillions = 50;
inline constexpr double kMostRoundsMillions = 300000;
inline constexpr int kInProcessChunkMillions = 10;  // QLMTop of a chunk in this process
inline constexpr int kWorkerChunkMillions = 5;      // QLMTop of a worker's chunk
inline constexpr std::int16_t kTrueFlag = -1;       // a set 16-bit flag of the records
inline constexpr std::uint8_t kEarlySurrenderTenCode =
    3;  // the surrender kind of early surrender against a ten

// The captions of the rule choices: bit 0 DAS, bit 1 surrender, bit 2 H17.
extern const std::array<const char*, kRuleChoices> kRuleCaptions;

// The Sim page's controls as plain values. The deck arrays follow kDeckBoxes.
struct SimPage {
    std::array<bool, kRuleChoices> rules{};     // OptRules (0) .. (7)
    std::array<bool, 5> decks{};                // OptDecks (1), (2), (4), (6), (8)
    std::array<int, 5> players{1, 1, 1, 1, 1};  // XP (1), (2), (4), (6), (8)
    bool autoLowest = false;                    // OptAuto
    bool headsUp = false;                       // OptHU
    bool oddDecks = false;                      // opt357
    int lowestCount = 0;                        // XP (10)
    std::string roundsText = kRoundsDefault;    // Text2, millions of rounds per item
    std::string simName;                        // Text3
    std::string notes;                          // SimNotes, at most 80 characters
    bool extendCountRange = false;              // OptExtend (hidden, never ticked by the window)
};

// One item of a batch: one deck count, one rule choice, the plain or the
// heads-up pass.
struct BatchItem {
    int deckIndex = 0;   // 0 eight decks, 1 six (seven), 2 four (five), 3 two (three), 4 one
    int decks = 8;       // decks played
    int players = 1;     // players at the table (1 in the heads-up pass)
    int ruleChoice = 0;  // 0..7
    bool headsUp = false;
    int deckBase = 0;       // 32 x deck index + 4 x rule choice
    int headsUpOffset = 0;  // 0, or 160 in the heads-up pass

    // The first of the item's four records in "temp.SZZ" (A, B, then A and
    // B with aces resplit).
    int firstRecord() const { return deckBase + headsUpOffset + 1; }
    bool das() const { return (ruleChoice & 1) != 0; }
    bool surrender() const { return (ruleChoice & 2) != 0; }
    bool h17() const { return (ruleChoice & 4) != 0; }
};

// The deck count of a deck index: 8, 6 or 7, 4 or 5, 2 or 3, 1.
int decksOfIndex(int deckIndex, bool oddDecks);
// The box (0..4 in kDeckBoxes) of a deck index.
int boxOfDeckIndex(int deckIndex);

// The items in the order they are played: deck counts 8, 6|7, 4|5, 2|3, 1;
// within each the ticked rule choices 0..7; each once with the players of
// its deck count and, with heads-up ticked, once more heads-up.
std::vector<BatchItem> planBatch(const SimPage& page);

// The progress units of the batch: 3 for every item.
int batchUnits(const SimPage& page);

// The number the rounds box holds (blanks around it allowed), or nothing
// when it holds no number.
std::optional<double> roundsValue(const std::string& text);

// Go's check of the rounds box: a text that is no number gives "Number of
// rounds is not numeric." (the text stays); below 50 the text becomes "50",
// above 300,000 "300000". Returns the message, or nothing when it passes.
std::optional<std::string> clampRoundsText(std::string& text);

// The chunks of an item played in this process: the rounds in tens of
// millions, to the nearest whole number (halves to even).
std::int32_t inProcessChunks(double roundsMillions);

// The percentage after chunk `chunk` of `chunks` of an item in this process,
// `unitsPlayed` the units of the items already done: 3 x chunk + chunks x
// units played over chunks x batch units, in percent to the nearest whole
// number; below 0 shows 2, above 100 shows 100.
int inProcessPercent(int chunk, int chunks, int unitsPlayed, int batchUnits);

// What an item takes from the batch beside the Sim page.
struct ItemContext {
    bool companion = false;              // companion mode: resolution from the two lists
    int resolutionSmall = 0;             // cmbTCR (0): 1 and 2 decks
    int resolutionLarge = 0;             // cmbTCR (1): more decks
    std::uint8_t surrenderKind = 1;      // remembered at Go: 3 early against a ten, else 1 late
    std::int16_t earlySurrenderAce = 0;  // remembered at Go
    int lowestCount = 0;                 // XP (10) after the automatic calculation
    bool wonging = false;                // the Wonging strategy backs off
};

// The set-up pair an item is played with, made from the batch's pair as Go
// prepared it (prepareBatchSetup): deck count, face-down deal, shoe, players,
// the single-deck doubling of "DD10" / "DD9", companion resolutions, the
// rule choice (aces split once: the engine gives the resplit-aces twin), the
// lowest count, the two-hands seats and the Wonging half-count mark.
SetupPair itemSetup(const SetupPair& batchSetup, const BatchItem& item, const ItemContext& context);

// What Go sets in the set-up once before the items: seat 0 bets with
// strategy 29998; the two-hands choice and count (from the two-hands
// window); in companion mode the surrender fields from the Rules page's
// staging fields; the fixed cut card and no session data; the lowest count;
// no round limit; companion mode: seat 0's custom true count.
struct BatchStart {
    std::int16_t twoHandsMode = 0;
    std::int16_t twoHandsCount = 0;
    bool companion = false;
    bool customTcOn = false;  // optCustTCOn, companion mode only
    int lowestCount = 0;
};
void prepareBatchSetup(SetupPair& setup, const BatchStart& start);

// The surrender kind and early surrender against an ace that the rule
// choices with surrender use: early against a ten when the set-up has it,
// else late.
std::uint8_t rememberedSurrenderKind(const SimSetupRecord& sim);

// The batch parameters every A record of the batch carries.
struct BatchParameters {
    SimPage page;
    std::int16_t depthBetting = 0;
    std::int16_t playerCount = 0;
    std::int16_t twoHandsCount = 0;
    std::int16_t twoHandsMode = 0;
};
BatchParameters batchParameters(const SimPage& page, const SimSetupRecord& itemSim);
// Writes the parameter block into an A record.
void fillParameters(QuillamTableRecordA& record, const BatchParameters& parameters);

// CInt / CLng: to the nearest whole number, halves to even.
std::int32_t roundToEven(double value);

}  // namespace zb::quillam::batch

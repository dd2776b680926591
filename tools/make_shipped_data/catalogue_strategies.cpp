// The included strategies of the catalogue beyond the basic strategies; see catalogue_strategies.h.
#include "tools/make_shipped_data/catalogue_strategies.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/exact_calc/strategy_cells.h"
#include "tools/make_shipped_data/known_dealer_strategies.h"
#include "tools/make_shipped_data/spanish_game.h"

namespace zb::shipped {

namespace {

// Goes into InsuranceRule and so covers the whole record. It stays there unless applyGenerated
// finds at least one insurance row, which switches the rule to the table by decks.
constexpr std::int16_t kNeverInsure = 9999;
constexpr std::int16_t kByDecksTable = 0;
constexpr std::int16_t kNeverInsureTenths = 999;  // an insurance index no count reaches
// Longer captions are cut to this many characters: "Spanish 21 HiLo starter for index gen" has 37
// and is stored as "Spanish 21 HiLo starter for in".
constexpr std::size_t kNameLength = 30;
// Unlike the other Spanish 21 entries this one carries a count, so it gets both the Spanish shoe's
// tables and the Hi-Lo point values. spanishShoe tests for its number directly.
constexpr int kSpanishStarter = 93;
constexpr std::int16_t kEndOfList = 9999;  // a multi-strategy list ends here

using L = IndexLevel;

// Holds only for entries that use Count::HiLo. Giving one of them another count means giving it
// another text too.
const char* kNoDefinition =
    "No public definition of this count was found: it keeps the Hi-Lo count, the nearest sound count its "
    "caption describes, with its indexes generated for its rules.";
const char* kSpanish =
    "Basic strategy of a six-deck Spanish shoe (the four tens of each deck out) for its soft-17 rule, doubling "
    "after splits and late surrender, by the exact calculator; the bonus 21s, the player's 21 always winning "
    "and redoubling are not calculated.";
// The entries with this text have no count, no index level and a dealer who stands on soft 17.
// They differ from each other in number, caption and decks.
const char* kGameOwnRules =
    "Basic strategy of the ordinary game for its decks and soft-17 rule; the game's own rules (ten-less "
    "shoe and bonus 21s, the dealer's cards both up, a known hole card or next card, the colour or house "
    "rules) are not yet calculated for it.";

}  // namespace

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid. Numbers must fit in 16 bits because startingStrategy stores them that way; the largest
// here is 30225, against a limit of 32767.
const std::vector<CatalogueStrategy>& catalogueStrategies() {
    static const std::vector<CatalogueStrategy> list = {
        {35, "Basic High-Low", Count::HiLo, 6, false, L::Basic, "Hi-Lo for six decks: insurance and the first index plays."},
        {32, "Basic Halves", Count::Halves, 6, false, L::Basic, "Halves for six decks: insurance and the first index plays."},
        {30, "Old Basic High-Low", Count::HiLo, 1, false, L::Basic, "Hi-Lo for one deck: insurance and the first index plays."},
        {31, "Old Complete High-Low", Count::HiLo, 1, false, L::Complete, "Hi-Lo for one deck: every table."},
        {40, "Expert Count", Count::HiLo, 6, false, L::Complete, kNoDefinition},
        {73, "KO Rookie", Count::KnockOut, 6, false, L::Basic, "Knock-Out for six decks, running count from its starting count: insurance and the first index plays."},
        {74, "KO Preferred", Count::KnockOut, 6, false, L::Basic, "Knock-Out for six decks: insurance and the first index plays."},
        {75, "KO Full 1-2 Decks", Count::KnockOut, 1, false, L::Complete, "Knock-Out for one deck: every table."},
        {76, "KO Full 6 Decks", Count::KnockOut, 6, false, L::Complete, "Knock-Out for six decks: every table."},
        {77, "KO Full 8 Decks", Count::KnockOut, 8, false, L::Complete, "Knock-Out for eight decks: every table."},
        {54, "KISS Stage II", Count::KissII, 6, false, L::Basic, "KISS II for six decks: insurance and the first index plays."},
        {55, "KISS Stage III", Count::KissIII, 6, false, L::Basic, "KISS III for six decks: insurance and the first index plays."},
        {53, "Mentor", Count::Mentor, 6, false, L::Complete, "Mentor for six decks: every table."},
        {70, "Silver Fox Single Deck", Count::SilverFox, 1, false, L::Complete, "Silver Fox for one deck: every table."},
        {71, "Silver Fox Multiple Deck", Count::SilverFox, 6, false, L::Complete, "Silver Fox for six decks: every table."},
        {60, "UBZ11 Composite", Count::UnbalancedZenII, 6, false, L::Complete, "Unbalanced Zen II for six decks: every table."},
        {61, "UBZ11 Single Deck", Count::UnbalancedZenII, 1, false, L::Complete, "Unbalanced Zen II for one deck: every table."},
        {6, "Basic Omega II", Count::OmegaII, 6, false, L::Basic, "Omega II for six decks: insurance and the first index plays."},
        {7, "Advanced Omega II", Count::OmegaII, 6, false, L::Complete, "Omega II for six decks: every table."},
        {84, "Adv. Red7, 1&2 Deck", Count::RedSeven, 1, false, L::Complete, "Red Seven for one deck: every table."},
        {85, "Adv. Red7, Shoe", Count::RedSeven, 6, false, L::Complete, "Red Seven for six decks: every table."},
        {2, "Basic Zen Count", Count::Zen, 6, false, L::Basic, "Zen for six decks: insurance and the first index plays."},
        {3, "Complete Zen Count", Count::Zen, 6, false, L::Complete, "Zen for six decks: every table."},
        {82, "Hi-Lo Lite", Count::HiLo, 6, false, L::Lite, "Hi-Lo for six decks with the few index plays that matter most."},
        {83, "'98 Zen Count", Count::Zen, 6, false, L::Complete, "Zen for six decks: every table."},
        {20, "Hi-Opt I Count", Count::HiOptI, 6, false, L::Complete, "Hi-Opt I for six decks: every table."},
        {22, "Hi-Opt II Count", Count::HiOptII, 6, false, L::Complete, "Hi-Opt II for six decks: every table."},
        {92, "Double Exposure", std::nullopt, 6, false, L::None, kDoubleExposureDescription},
        {30120, "Spanish 21 H17 Multi-Strategy", std::nullopt, 6, true, L::None, kSpanishMultiDescription},
        {30221, "Spanish 21 S17 Multi-Strategy", std::nullopt, 6, false, L::None, kSpanishMultiDescription},
        {30130, "Spanish 21-2 Cards H17", std::nullopt, 6, true, L::None, kSpanishTwoCardsDescription},
        {30220, "Spanish 21-2 Cards S17", std::nullopt, 6, false, L::None, kSpanishTwoCardsDescription},
        {30131, "Spanish 21-3 Cards", std::nullopt, 6, false, L::None, kSpanishMoreCardsDescription},
        {30132, "Spanish 21-4 Cards", std::nullopt, 6, false, L::None, kSpanishMoreCardsDescription},
        {30133, "Spanish 21-5 Cards", std::nullopt, 6, false, L::None, kSpanishMoreCardsDescription},
        {30134, "Spanish 21-6 Cards", std::nullopt, 6, false, L::None, kSpanishMoreCardsDescription},
        {30145, "Spanish 21 Redouble", std::nullopt, 6, false, L::None, kSpanishRedoubleMultiDescription},
        {30140, "Spanish 21-2 Cards ReDBL", std::nullopt, 6, false, L::None, kSpanishRedoubleCardsDescription},
        {30141, "Spanish 21-3 Cards ReDBL", std::nullopt, 6, false, L::None, kSpanishRedoubleCardsDescription},
        {30144, "Spanish 21-4 Cards ReDBL", std::nullopt, 6, false, L::None, kSpanishRedoubleCardsDescription},
        {30142, "Spanish 21-5 Cards ReDBL", std::nullopt, 6, false, L::None, kSpanishRedoubleCardsDescription},
        {30143, "Spanish 21-6 Cards ReDBL", std::nullopt, 6, false, L::None, kSpanishRedoubleCardsDescription},
        {30135, "Double Down Rescue", std::nullopt, 6, false, L::None, kSpanishRescueDescription},
        {93, "Spanish 21 HiLo starter for index gen", Count::HiLo, 6, false, L::None,
         "The starting point of a Spanish 21 index generation: the Hi-Lo count over the Spanish shoe's basic "
         "strategy, no index plays."},
        {30159, "Color of Blackjack Multi", std::nullopt, 6, false, L::None, kGameOwnRules},
        {30151, "Color of Blackjack Deck 1", std::nullopt, 1, false, L::None, kGameOwnRules},
        {30152, "Color of Blackjack Deck 2", std::nullopt, 2, false, L::None, kGameOwnRules},
        {30153, "Color of Blackjack Deck 3", std::nullopt, 4, false, L::None, kGameOwnRules},
        {30154, "Color of Blackjack Deck 4", std::nullopt, 4, false, L::None, kGameOwnRules},
        {30155, "Color of Blackjack Deck 5", std::nullopt, 6, false, L::None, kGameOwnRules},
        {30156, "Color of Blackjack Deck 6", std::nullopt, 6, false, L::None, kGameOwnRules},
        {96, "TIRA", std::nullopt, 6, false, L::None, kGameOwnRules},
        {24, "TIRA-F Single-Deck", std::nullopt, 1, false, L::None, kGameOwnRules},
        {25, "TIRA-F Double-Deck", std::nullopt, 2, false, L::None, kGameOwnRules},
        {26, "TIRA-F Six-Deck", std::nullopt, 6, false, L::None, kGameOwnRules},
        {27, "TIRA-F Eight-Deck", std::nullopt, 8, false, L::None, kGameOwnRules},
        {28, "GALP", std::nullopt, 6, false, L::None, kGameOwnRules},
        {29, "GALP-F", std::nullopt, 6, false, L::None, kGameOwnRules},
        {99, "Hole Carding", std::nullopt, 6, false, L::None, kHoleCardingDescription},
        {23, "Next Carding Starter", std::nullopt, 6, false, L::None,
         "The starting point of a next-carding index generation: basic strategy, no index plays."},
        {30224, "Down Under Blue: 2345", std::nullopt, 6, false, L::None, kDownUnderDescription},
        {30223, "Down Under Red: 6789", std::nullopt, 6, false, L::None, kDownUnderDescription},
        {30225, "Down Under Gold: AT", std::nullopt, 6, false, L::None, kDownUnderDescription},
        {42, "Training Course Count", Count::HiLo, 6, false, L::Basic, kNoDefinition},
    };
    return list;
}

const CatalogueStrategy* findCatalogueStrategy(int number) {
    // The loop must bind by reference: the returned pointer has to point into the static list, and
    // a copy would be gone on return. The entries are not in numerical order, hence the plain
    // scan. If a number were listed twice, the first entry would be the one found.
    for (const CatalogueStrategy& s : catalogueStrategies())
        if (s.number == number) return &s;
    // An unknown number is an ordinary outcome here, so callers test for null before using the
    // result.
    return nullptr;
}

calc::Rules rulesFor(const CatalogueStrategy& s) {
    // Fields not assigned below, surrender among them, keep the defaults of calc::Rules. Spanish
    // strategies do not take their tables from these rules: spanishTables sets up its own, with
    // surrender on.
    calc::Rules r;
    r.decks = s.decks;
    r.hitsSoft17 = s.hitsSoft17;
    r.doubleAfterSplit = true;
    r.peek = true;
    return r;
}

bool spanishShoe(const CatalogueStrategy& s) {
    return s.description == kSpanish || s.number == kSpanishStarter || findSpanishByCards(s.number) != nullptr;
}

namespace {

// The best tables of a six-deck Spanish shoe, once for each soft-17 rule.
const calc::PlayTables& spanishTables(bool hitsSoft17) {
    // Holds at most two entries, one for each soft-17 rule, so strategies sharing a rule share one
    // calculation. Adding an entry to a std::map leaves references to the others valid, which is
    // why a reference can be returned.
    static std::map<bool, calc::PlayTables> computed;
    const auto found = computed.find(hitsSoft17);
    if (found != computed.end()) return found->second;
    calc::Rules rules;
    rules.decks = 6;
    rules.hitsSoft17 = hitsSoft17;
    rules.doubleAfterSplit = true;
    rules.surrender = true;
    calc::Shoe shoe = calc::Shoe::standard(rules.decks);
    // One ten for each of the four suits in each deck: 24 cards leave a six-deck shoe, taking it
    // from 312 to 288. Of its 96 ten-valued cards the 72 jacks, queens and kings remain.
    for (int i = 0; i < 4 * rules.decks; ++i) shoe.remove(calc::kTen);
    calc::Calculator calculator(rules, shoe);
    return computed.emplace(hitsSoft17, calculator.choose().tables).first->second;
}

}  // namespace

// The order matters. Defaults come first, then the table planes, then the strategy list, then
// laySpanishTables, and the count last, because each later step may overwrite what an earlier one
// wrote.
PlayStrategyRecord startingStrategy(const CatalogueStrategy& s, const PlayStrategyRecord& complete) {
    PlayStrategyRecord r;
    const std::string caption = s.caption;
    r.StrategyName = caption.substr(0, std::min(caption.size(), kNameLength));
    r.InsuranceRule = kNeverInsure;
    // A default for strategies without a count. applyCount replaces it for the others: 1 again for
    // a balanced count, 2 for an unbalanced one, which plays by its running count.
    r.TrueCountDivisor = 1;
    fillStartingCounts(r);
    // One table set, every rule switch off: planes 0 to 3 hold it, the
    // modification sets change nothing.
    const calc::TableSet cells =
        calc::cellsOf(spanishShoe(s) ? spanishTables(s.hitsSoft17) : calc::tablesFor(complete, rulesFor(s)));
    // Each cell has to say "no change" explicitly, because the planes written from this set modify
    // the base tables instead of standing alone.
    calc::TableSet unchanged;
    for (auto& kind : unchanged.cell)
        for (auto& row : kind) row.fill(calc::kNoChange);
    // The same cells go into all four base planes, so whichever of them a run picks for its decks
    // and soft-17 rule, it plays the same strategy.
    for (int plane = calc::kPlaneSingleDeck; plane <= calc::kPlaneMultiDeckH17; ++plane)
        calc::writePlane(r, plane, cells);
    for (int plane = calc::kPlaneSingleDeckDas; plane <= calc::kPlaneNoHoleCard; ++plane)
        calc::writePlane(r, plane, unchanged);
    r.AffectingOptions = {0, 0, 0, 0, 0};
    // A run reads a strategy numbered above 20000 as a list of strategies to
    // switch between; a list that ends at once plays its first entry: itself.
    r.MultiStrategyNumbers[0] = static_cast<std::int16_t>(s.number);
    r.MultiSwitchValues.fill(kEndOfList);
    laySpanishTables(s.number, r);
    // Must follow the defaults above: run earlier, it would lose its divisor to the plain 1. It
    // also sets the base and step of the starting counts and fills them again, so an unbalanced
    // count such as Knock-Out gets its own values.
    if (s.count) applyCount(r, countSystem(*s.count));
    return r;
}

// The number is written without padding: strategy 6 has "USP6.txt" and strategy 30120 has
// "USP30120.txt".
std::string generatedIndexesFileName(int number) { return "USP" + std::to_string(number) + ".txt"; }

std::optional<GeneratedIndexes> readGeneratedIndexes(const std::filesystem::path& folder, int number) {
    const std::filesystem::path file = folder / generatedIndexesFileName(number);
    std::ifstream in(file);
    // A file that cannot be opened for whatever reason counts as absent. A file that opens but is
    // empty gives an empty result instead, so the two cases stay distinct for the caller.
    if (!in) return std::nullopt;
    GeneratedIndexes g;
    std::string line;
    int lineNumber = 0;
    // Captures by reference, so the message shows the line and number current at the throw. It
    // only builds the exception; the caller throws it.
    auto bad = [&] {
        return std::runtime_error(file.string() + ", line " + std::to_string(lineNumber) + ": \"" + line +
                                  "\" is neither a cell nor an insurance index");
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // Files with Windows line ends keep a carriage return after getline on other platforms.
        // Left in place, it would make a blank line look filled, and that line would be rejected
        // as damaged.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Only a "#" in the first column starts a note. With a space before it the line falls
        // through to the word test and is rejected, as is a line of blanks alone.
        if (line[0] == '#') {
            // Kept with its "#", so that generatedIndexesText can write it back unchanged and it
            // reads as a note again.
            g.notes.push_back(line);
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "cell") {
            GeneratedIndexes::Cell c{};
            int value = 0;
            if (!(words >> c.plane >> c.kind >> c.row >> c.column >> value)) throw bad();
            // applyGenerated uses these four numbers as subscripts without testing them, so this
            // is where a position outside the record is stopped. The value must fit the 16-bit
            // cell, which makes the cast below lossless.
            if (c.plane < 0 || c.plane >= PlayStrategyRecord::kPlanes || c.kind < 0 ||
                c.kind >= PlayStrategyRecord::kKinds || c.row < 0 || c.row >= PlayStrategyRecord::kRows ||
                c.column < 0 || c.column >= PlayStrategyRecord::kColumns || value < -32768 || value > 32767)
                throw bad();
            c.value = static_cast<std::int16_t>(value);
            g.cells.push_back(c);
        } else if (word == "insurance") {
            int decks = 0, tenths = 0;
            // Decks run from 1 to 8, the entries of InsuranceByDecks that applyGenerated fills.
            // The index is in tenths of a count: "insurance 6 34" means 3.4 for six decks.
            if (!(words >> decks >> tenths) || decks < 1 || decks > 8 || tenths < -32768 || tenths > 32767)
                throw bad();
            g.insurance.emplace_back(decks, static_cast<std::int16_t>(tenths));
        } else {
            throw bad();
        }
        // Anything left after the expected numbers rejects the line, so "insurance 6 30 5" is an
        // error and the 5 is not silently dropped.
        if (words >> word) throw bad();
    }
    return g;
}

// Writes notes, then cells, then insurance, whatever their order in a file read earlier; blank
// lines are not kept. Reading the text back gives the same results as long as each note is a
// single line starting with "#".
std::string generatedIndexesText(const GeneratedIndexes& g) {
    std::ostringstream out;
    for (const std::string& note : g.notes) out << note << "\n";
    for (const auto& c : g.cells)
        out << "cell " << c.plane << " " << c.kind << " " << c.row << " " << c.column << " " << c.value << "\n";
    for (const auto& [decks, tenths] : g.insurance) out << "insurance " << decks << " " << tenths << "\n";
    return out.str();
}

void applyGenerated(PlayStrategyRecord& r, const GeneratedIndexes& g, bool balancedCount) {
    // Cells not listed keep the starting strategy's play. If a position is listed twice, the later
    // value stands.
    for (const auto& c : g.cells) r.indexCell(c.plane, c.kind, c.row, c.column) = c.value;
    // Without an insurance row the record keeps the rule it came with, which from startingStrategy
    // is never to insure.
    if (g.insurance.empty()) return;
    r.InsuranceRule = kByDecksTable;
    r.InsuranceRuleAux = 0;
    // Clears the table first, so that a deck count without a computed index never insures. Entry 0
    // is left alone, as decks count from 1.
    for (std::size_t d = 1; d <= 8; ++d) r.InsuranceByDecks[d] = kNeverInsureTenths;
    for (const auto& [decks, tenths] : g.insurance) {
        // A balanced count is played by its true count, already scaled to the decks remaining, so
        // one index serves all shoes: "insurance 6 30" puts 30 in all eight entries. An unbalanced
        // count plays by its running count, which depends on the decks, so the same row sets entry
        // 6 alone.
        if (balancedCount)
            for (std::size_t d = 1; d <= 8; ++d) r.InsuranceByDecks[d] = tenths;
        r.InsuranceByDecks[static_cast<std::size_t>(decks)] = tenths;
    }
    bool tenths = false;
    // An index that is not a whole number of points leaves a remainder: 34 does, 30 does not.
    // Negative ones work too, since -15 % 10 is -5 and not zero.
    for (std::size_t d = 1; d <= 8; ++d) tenths = tenths || r.InsuranceByDecks[d] % 10 != 0;
    if (tenths) r.TenthsIndexes = -1;
}

PlayStrategyRecord shippedCatalogueStrategy(const CatalogueStrategy& s, const PlayStrategyRecord& complete,
                                            const std::filesystem::path& sourceFolder) {
    PlayStrategyRecord r = startingStrategy(s, complete);
    // An empty folder path asks for the starting strategy alone, with no file looked for.
    if (sourceFolder.empty()) return r;
    // Every cell in the file is applied; the strategy's level does not filter them here. The
    // exception for a damaged line passes through to the caller, so no half-applied record is
    // returned.
    if (const auto g = readGeneratedIndexes(sourceFolder, s.number))
        applyGenerated(r, *g, !s.count || countSystem(*s.count).balanced);
    return r;
}

}  // namespace zb::shipped

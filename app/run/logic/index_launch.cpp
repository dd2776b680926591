// The launch of an index-generation window; see index_launch.h.
#include "app/run/logic/index_launch.h"

#include <exception>
#include <numeric>

#include "common/records/file_io.h"

namespace zb::run {

namespace {

// A kind's row is found at kind - 1, so the rows must stay in the order of the kind values.
constexpr std::array<IndexTableWords, 7> kWords = {{
    {kIndexHardDouble, "Hard DD", "Hard Double Down", "Double Down", "No Double Down", "DD >= Value", ""},
    {kIndexSoftDouble, "Soft DD", "Soft Double Down", "Double Down", "No Double Down", "DD >= Value", ""},
    {kIndexSplit, "Split", "Splitting Pairs", "Split", "No Split", "Split >= Value", "Split < Value"},
    {kIndexSoftHitStand, "Soft H/S", "Soft Hit/Stand Table", "Hit", "Stand", "Hit < Value", ""},
    {kIndexSurrender, "Surrender", "Surrender Table", "Play", "Surrender", "Surrender >= Value", ""},
    {kIndexHardHitStand, "Hard H/S", "Hard Hit/Stand Table", "Hit", "Stand", "Hit < Value", ""},
    {kIndexInsurance, "Add Ins.", "Insurance", "Insure", "Pass", "Insure >= Value", ""},
}};

constexpr int kCardsPerDeck = 52;
// 416 cards are eight decks of 52.
constexpr int kMostShoeCards = 416;
constexpr int kFewestShoeCards = 36;
constexpr float kLeastCardsAfterStart = 3.0f;

}  // namespace

std::optional<IndexTableWords> indexTableWords(int kind) {
    // The range is tested before the lookup because a kind outside it would index past the table.
    if (kind < kIndexHardDouble || kind > kIndexInsurance) return std::nullopt;
    return kWords[static_cast<std::size_t>(kind - 1)];
}

IndexSearch indexSearchFor(int kind, bool decimalInsurance) {
    switch (kind) {
        case kIndexHardDouble:
        case kIndexSoftDouble: return IndexSearch::Double;
        case kIndexSplit: return IndexSearch::Split;
        case kIndexSoftHitStand: return IndexSearch::SoftHitStand;
        case kIndexSurrender: return IndexSearch::Surrender;
        case kIndexHardHitStand: return IndexSearch::HardHitStand;
        // Insurance lands here, as does a kind without a case of its own; decimalInsurance matters
        // to no other search.
        default: return decimalInsurance ? IndexSearch::DecimalInsurance : IndexSearch::Insurance;
    }
}

// Only splitting and surrender depend on the set-up, through DasChar; hit/stand and insurance
// kinds have no table set and give nothing.
std::optional<std::string> tableSetFor(int kind, const SimSetupRecord& setup) {
    switch (kind) {
        case kIndexHardDouble: return std::string("HD");
        case kIndexSoftDouble: return std::string("SD");
        case kIndexSplit:
        case kIndexSurrender: return std::string(setup.DasChar == 0 ? "nDAS" : "DAS");
        default: return std::nullopt;
    }
}

// Judges the shoe's size first, then whether at least 3 cards remain between the start card and
// the cut. With 6 decks, 78 cards behind the cut and a full shoe of 312 cards, dealt is 1 - 78/312
// = 0.75, so 234 cards are dealt: start card 231 leaves 3 and passes, 232 leaves 2 and is refused.
std::optional<IndexLaunchRefusal> checkIndexLaunch(const std::array<std::int16_t, 10>& shoe, int decks,
                                                   int cardsBehindCut, int startCard) {
    const int cards = std::accumulate(shoe.begin(), shoe.end(), 0);
    if (cards > kMostShoeCards) return IndexLaunchRefusal{kTooManyCards, true};
    if (cards < kFewestShoeCards) return IndexLaunchRefusal{kTooFewCards, true};
    // A set-up without decks deals nothing: the start card is then always too high.
    const double perShoe = static_cast<double>(kCardsPerDeck) * decks;
    // The share dealt comes from the full decks but is applied to the cards really in the shoe, so
    // a shoe with cards removed reaches its cut sooner.
    const float dealt = perShoe > 0 ? static_cast<float>(1.0 - cardsBehindCut / perShoe) : 0.0f;
    if (static_cast<float>(cards) * dealt - static_cast<float>(startCard) < kLeastCardsAfterStart)
        return IndexLaunchRefusal{kStartCardTooHigh, false};
    return std::nullopt;
}

IndexWindow indexWindowFor(std::int16_t compDependent) {
    // Only -1 chooses the in-process window; any other value, 1 included, gets the multi-process
    // one.
    return compDependent == -1 ? IndexWindow::InProcess : IndexWindow::MultiProcess;
}

// Writes one record, or two in a row when DoubleExposure is set. The reader decides by the same
// field of the first record whether a second must follow, so the two functions have to change
// together.
void writeStrategyCopy(const std::filesystem::path& file, const IndexLaunchStrategy& strategy) {
    Bytes all = strategy.record.toBytes();
    if (strategy.record.DoubleExposure != 0) {
        const Bytes second = strategy.extension.toBytes();
        all.insert(all.end(), second.begin(), second.end());
    }
    writeFileAtomic(file, all);
}

void readStrategyCopy(const std::filesystem::path& file, IndexLaunchStrategy& strategy) {
    const Bytes all = readWholeFile(file);
    constexpr std::size_t one = PlayStrategyRecord::kSize;
    // Both length tests come before anything is assigned, so a file that is too short leaves the
    // caller's strategy as it was. Bytes beyond the records needed are ignored.
    if (all.size() < one) throw FileError(file, "is shorter than one playing-strategy record");
    PlayStrategyRecord record = PlayStrategyRecord::fromBytes(Bytes(all.begin(), all.begin() + one));
    // Without DoubleExposure the extension is not in the file, and strategy.extension keeps what
    // it held.
    if (record.DoubleExposure != 0) {
        if (all.size() < 2 * one) throw FileError(file, "lacks the strategy's second record");
        strategy.extension = PlayStrategyExtension::fromBytes(Bytes(all.begin() + one, all.begin() + 2 * one));
    }
    strategy.record = record;
}

// Checks the shoe, keeps the strategy on disk, then opens the window; a failure at either of the
// first two steps shows a message and returns false with no window opened.
bool openIndexSetup(const SimSetupRecord& setup, int decks, int cardsBehindCut, const IndexLaunchStrategy& strategy,
                    const IndexLaunchServices& services) {
    if (auto refusal = checkIndexLaunch(setup.ShoeContents, decks, cardsBehindCut, setup.IndexStartCard)) {
        (refusal->secondRoutine ? services.showMessage2 : services.showMessage)(refusal->message);
        return false;
    }
    try {
        // The copy has to exist before the window opens, since indexSetupClosed reads the strategy
        // back from it.
        writeStrategyCopy(dataFilePath(services.dataFolder, kStrategyCopyName), strategy);
    } catch (const std::exception& e) {
        services.showMessage(std::string("The playing strategy could not be kept while the index window is open (") +
                             e.what() + "); no index window was opened.");
        return false;
    }
    services.openWindow(indexWindowFor(setup.IndexCompDependent));
    return true;
}

// The counterpart of openIndexSetup: strategy ends up as the kept copy or, when that cannot be
// read, as `before`, which the caller must have saved earlier.
void indexSetupClosed(IndexLaunchStrategy& strategy, const IndexLaunchStrategy& before,
                      const IndexLaunchServices& services) {
    try {
        const std::filesystem::path copy = dataFilePath(services.dataFolder, kStrategyCopyName);
        readStrategyCopy(copy, strategy);
        // Read back, the copy has done its work.
        std::error_code ec;
        // The error code form does not throw when the file cannot be deleted. A throw would reach
        // the handler below and replace a strategy that was read correctly with the older one.
        std::filesystem::remove(copy, ec);
    } catch (const std::exception& e) {
        // Assigning the whole strategy also undoes a read that failed after filling the extension.
        strategy = before;
        services.showMessage(std::string("The kept playing strategy could not be read back (") + e.what() +
                             "); the strategy from before the index window was put back from memory.");
    }
}

}  // namespace zb::run

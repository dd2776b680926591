// The count definition pages of the playing-strategy editor; see count_pages.h.
#include "app/strategy/logic/count_pages.h"

#include <algorithm>
#include <cmath>

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy {

namespace {

std::size_t mapIndex(int plane, int kind) { return static_cast<std::size_t>(plane + 8 * kind); }

// A stored tenth-of-a-point value as the grids show it (15 shows 1.5).
std::string tenthsText(std::int16_t stored) { return singleText(static_cast<float>(stored / 10.0)); }

// The whole part of a number, as text.
std::string wholePartText(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

// A tenth-of-a-point cell read back: the text as a single-precision
// number times ten, to the nearest whole number.
std::int16_t tenthsOfCell(double value) { return roundToInt16(static_cast<float>(value) * 10.0f); }

// Corrects a point-value cell as the save does: not a number becomes "0",
// values beyond -67..67 are held there.

}  // namespace

CountPages fillCountPages(PlayStrategyRecord& record) {
    CountPages pages;
    // 1, 2. Divisor and red/black values.
    pages.trueCountDivisor = record.TrueCountDivisor;
    pages.redBlack = record.SeparateRedBlack != 0;
    // 3. Point values.
    for (int i = 1; i <= 10; ++i) {
        pages.pointValues[i] = tenthsText(record.CardValues[i]);
        pages.blackValues[i] = tenthsText(record.BlackCardValues[i]);
    }
    // 4. Insurance by the player's hand.
    for (int h = 0; h < 10; ++h) pages.insuranceHands[h] = tenthsText(record.InsuranceHandTable[h]);
    // 5. The insurance rule and the insurance table by decks.
    const std::int16_t rule = record.InsuranceRule;
    if (rule == kNeverInsureRule) pages.insuranceOption = kNeverInsure;
    else if (rule == kRedSevenInsuranceRule) pages.insuranceOption = kRedSevenRule;
    else if (rule == kInsuranceHandsRule) pages.insuranceOption = kInsuranceHandTable;
    else if (rule < kInsuranceHandsRule) pages.insuranceOption = kInsuranceDecksTable;
    const bool decksShown = rule < kNeverInsureRule && rule != kRedSevenInsuranceRule;
    for (int d = 0; d < 8; ++d) {
        const std::int16_t stored = record.InsuranceByDecks[static_cast<std::size_t>(d + 1)];
        const bool marker = stored == kNeverInsureRule || stored == -kNeverInsureRule;
        pages.insuranceDecks[d] = decksShown && !marker ? doubleText(stored / 10.0) : "0";
    }
    pages.insuranceDecksShown = pages.insuranceDecks;
    pages.insuranceRuleShown = rule;
    // 6. Starting counts, from the older linear form once.
    fillStartingCounts(record);
    for (int d = 0; d < 8; ++d) pages.startCounts[d] = std::to_string(record.StartingCounts[d]);
    // 7. Options and side-count cards.
    for (int o = 0; o < 4; ++o) pages.affecting[o] = record.AffectingOptions[o] != 0;
    for (int j = 0; j < 10; ++j) pages.sideCountCards[j] = record.SideCountCards[j] != 0;
    pages.halfPoints = record.HalfPoints != 0;
    pages.marrickTweak = record.InsuranceTweak != 0;
    // 8. The working table-set map (plane 7 is never touched).
    pages.tableSetWork = record.TableSetModes;
    // 9. Single or advanced tables.
    pages.advanced = std::any_of(pages.affecting.begin(), pages.affecting.end(), [](bool b) { return b; });
    // 10. Group indexes.
    for (int d = 0; d < 8; ++d)
        for (int g = 0; g < 5; ++g) pages.groups[g][d] = std::to_string(record.groupIndex(d, g));
    return pages;
}

void buildTableSetMap(CountPages& pages) {
    auto& map = pages.tableSetWork;
    const bool das = pages.affecting[kDoubleAfterSplitOption];
    const bool multiDeck = pages.affecting[kMultipleDeckOption];
    const bool h17 = pages.affecting[kDealerHitsSoft17Option];
    const bool noHole = pages.affecting[kNoHoleCardOption];
    // 1. Nothing kept.
    for (int v = 0; v <= 6; ++v)
        for (int k = 0; k <= 6; ++k) map[mapIndex(v, k)] = kNoTable;
    // 2. The split tables of the double-after-split planes.
    if (das) map[mapIndex(4, 4)] = kTableKept;
    if (multiDeck && das) map[mapIndex(5, 4)] = kTableKept;
    // 3. The base plane.
    for (int k = 0; k <= 5; ++k) map[mapIndex(0, k)] = kTableKept;
    // 4..6. Full planes for multiple decks, soft 17 and both.
    auto fullPlane = [&](int v) {
        for (int k = 0; k <= 5; ++k) map[mapIndex(v, k)] = kTableKept;
        map[mapIndex(v, 6)] = kPlaneExtra;
    };
    if (multiDeck) fullPlane(1);
    if (h17) fullPlane(2);
    if (multiDeck && h17) fullPlane(3);
    // 7. No hole card.
    if (noHole)
        for (int k = 0; k <= 5; ++k) map[mapIndex(6, k)] = kTableKept;
}

void saveCountPages(CountPages& pages, PlayStrategyRecord& record) {
    // 2. Fractions are looked for afresh.
    bool fractional = false;
    // 3. Insurance by decks: while the rule stays, only cells the user
    // changed are stored, so that opening a strategy never rewrites its
    // table; a new rule takes the table as shown.
    const std::int16_t rule = insuranceRuleOf(pages.insuranceOption, record.InsuranceRule);
    const bool ruleChanged = rule != pages.insuranceRuleShown;
    for (int d = 0; d < 8; ++d) {
        std::int16_t& stored = record.InsuranceByDecks[static_cast<std::size_t>(d + 1)];
        if (ruleChanged || pages.insuranceDecks[d] != pages.insuranceDecksShown[d])
            if (auto value = parseNumber(pages.insuranceDecks[d])) stored = tenthsOfCell(*value);
        if (stored % 10 != 0) fractional = true;
    }
    // 4. Composition-dependent indexes of every group.
    for (int j = 0; j < PlayStrategyRecord::kCdSets; ++j) {
        const int count = std::clamp<int>(record.CdIndexCounts[j], 0, PlayStrategyRecord::kCdEntries);
        for (int e = 0; e < count; ++e)
            if ((record.cdIndexValue(j, e) - 100) % 10 != 0) fractional = true;
    }
    // 5. Point values.
    for (int i = 1; i <= 10; ++i) {
        record.CardValues[i] = roundToInt16(heldPointValue(pages.pointValues[i]) * 10.0);
        if (pages.redBlack)
            record.BlackCardValues[i] = roundToInt16(heldPointValue(pages.blackValues[i]) * 10.0);
    }
    // 6. Insurance by the player's hand.
    for (int h = 0; h < 10; ++h) {
        auto value = parseNumber(pages.insuranceHands[h]);
        if (!value) {
            pages.insuranceHands[h] = "99";
            value = 99;
        }
        record.InsuranceHandTable[h] = tenthsOfCell(*value);
        if (record.InsuranceHandTable[h] % 10 != 0) fractional = true;
    }
    // 7..10. Options.
    record.SeparateRedBlack = pages.redBlack ? -1 : 0;
    record.InsuranceRule = rule;
    record.TrueCountDivisor = static_cast<std::int16_t>(pages.trueCountDivisor);
    for (int o = 0; o < 4; ++o) record.AffectingOptions[o] = pages.affecting[o] ? -1 : 0;
    // 11. The starting count of one deck (older linear form).
    auto base = parseNumber(pages.startCounts[0]);
    if (!base) {
        pages.startCounts[0] = "0";
        base = 0;
    }
    record.StartingCountBase = roundToInt16(*base);
    // 12. Side-count cards.
    for (int j = 0; j < 10; ++j) record.SideCountCards[j] = pages.sideCountCards[j] ? -1 : 0;
    // 13. The step of the older linear form (a second cell that is not a
    // number counts as 0).
    record.StartingCountStep = roundToInt16(parseNumber(pages.startCounts[1]).value_or(0) - *base);
    // 14. The working table-set map, planes 0..6.
    for (int v = 0; v <= 6; ++v)
        for (int k = 0; k <= 6; ++k) record.TableSetModes[mapIndex(v, k)] = pages.tableSetWork[mapIndex(v, k)];
    // 15. Starting counts by decks.
    for (int d = 0; d < 8; ++d)
        if (auto value = parseNumber(pages.startCounts[d]))
            record.StartingCounts[d] = roundToInt16(static_cast<float>(*value));
    // 16. Group indexes.
    for (int d = 0; d < 8; ++d)
        for (int g = 0; g < 5; ++g)
            if (auto value = parseNumber(pages.groups[g][d])) record.groupIndex(d, g) = roundToInt16(*value);
    // 17. The options stored with the file.
    record.HalfPoints = pages.halfPoints ? -1 : 0;
    record.InsuranceTweak = pages.marrickTweak ? -1 : 0;
    record.TenthsIndexes = fractional ? -1 : 0;
    // The cells now show what is stored.
    pages.insuranceDecksShown = pages.insuranceDecks;
    pages.insuranceRuleShown = rule;
}

CellCheck checkPointValueEntry(const std::string& text, bool halfPoints) {
    if (trimBlanks(text).empty()) return CellCheck{true, text, {}, true};
    auto value = parseNumber(text);
    if (!value) return CellCheck{false, text, {}, true};
    if (halfPoints) return CellCheck{true, text, {}, true};
    return CellCheck{true, wholePartText(*value), {}, true};
}

CellCheck checkNumericEntry(const std::string& text) {
    if (trimBlanks(text).empty() || isNumeric(text)) return CellCheck{true, text, {}, true};
    return CellCheck{false, text, {}, true};
}

void dropHalfPoints(CountPages& pages) {
    auto cut = [](std::string& cell) {
        if (auto value = parseNumber(cell)) cell = wholePartText(*value);
    };
    for (int i = 1; i <= 10; ++i) {
        cut(pages.pointValues[i]);
        if (pages.redBlack) cut(pages.blackValues[i]);
    }
}

void showStoredBlackValues(CountPages& pages, const PlayStrategyRecord& record) {
    for (int i = 1; i <= 10; ++i) pages.blackValues[i] = tenthsText(record.BlackCardValues[i]);
}

void chooseSingleTables(CountPages& pages) {
    pages.advanced = false;
    pages.affecting.fill(false);
}

std::int16_t insuranceRuleOf(int option, std::int16_t current) {
    switch (option) {
        case kNeverInsure: return kNeverInsureRule;
        case kRedSevenRule: return kRedSevenInsuranceRule;
        case kInsuranceHandTable: return kInsuranceHandsRule;
        case kInsuranceDecksTable: return kInsuranceDecksRule;
        default: return current;
    }
}

double heldPointValue(std::string& cell) {
    auto value = parseNumber(cell);
    if (!value) {
        cell = "0";
        return 0;
    }
    if (*value > kPointValueLimit) {
        cell = std::to_string(kPointValueLimit);
        return kPointValueLimit;
    }
    if (*value < -kPointValueLimit) {
        cell = std::to_string(-kPointValueLimit);
        return -kPointValueLimit;
    }
    return *value;
}

}  // namespace zb::strategy

// The count tables by decks remaining that a set-up holds; see count_tables.h.
#include "app/strategy/logic/count_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy {

namespace {

constexpr const char* kEmptyCell = "Empty Cell";
constexpr const char* kNonNumericCell = "Non-numeric cell.";
constexpr const char* kDecksRange = "Decks must be between .01 and 8";
constexpr const char* kDecksDecrease = "Decks must decrease in each row";
constexpr const char* kZeroValue = "Value in the last column cannot be zero.";
constexpr const char* kCountRange = "Counts must lie between -32768 and 32767.";
constexpr const char* kValueRange = "Value in the last column is too large.";
constexpr float kMaxDecks = 8.0f;
// Decks beyond any shoe: a row whose range would need them shows "-", and a
// "Set Decks" number beyond them is held there before it becomes a Single,
// so that no number is converted out of range (the decks check refuses it).
constexpr double kMostRangeDecks = 1'000'000.0;

float decksSingle(double decks) {
    return static_cast<float>(std::clamp(decks, -kMostRangeDecks, kMostRangeDecks));
}

std::string wholeText(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

// The second pass of a check: decks between 0 (exclusive) and 8, falling.
TableCheck checkDecks(const std::vector<float>& decks) {
    float previous = 100.0f;
    for (std::size_t i = 0; i < decks.size(); ++i) {
        const float d = decks[i];
        const int row = static_cast<int>(i) + 1;
        if (d > kMaxDecks || !(d > 0.0f)) return {false, kDecksRange, row, 0};
        if (d >= previous) return {false, kDecksDecrease, row, 0};
        previous = d;
    }
    return {};
}

bool fitsInt16(double value) {
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

std::optional<std::string> checkFileDecks(const CountTableRecord& file, int slot, int rows) {
    std::vector<float> decks;
    for (int r = 0; r < rows; ++r) {
        float d = file.decks(slot, r);
        if (!std::isfinite(d)) return std::string("its decks are not numbers");
        decks.push_back(d);
    }
    TableCheck check = checkDecks(decks);
    if (!check.ok) return "row " + std::to_string(check.row) + ": " + check.message;
    return std::nullopt;
}

std::string refusal(const std::string& why) {
    return "The table in the file cannot be used: " + why + ". The set-up was left as it was.";
}

}  // namespace

std::string decimalsText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string s = buffer;
    if (s.find('.') != std::string::npos)
        while (s.back() == '0') s.pop_back();
    if (s == "-0.") return "0.";
    return s;
}

std::vector<RowRanges> rowRanges(const std::vector<std::string>& setDecks) {
    const std::size_t n = setDecks.size();
    std::vector<RowRanges> out(n);
    if (n == 0) return out;
    auto decksOf = [&](std::size_t i) { return parseNumber(setDecks[i]); };
    auto beyondAnyShoe = [](double decks) { return std::fabs(decks) > kMostRangeDecks; };
    const RowRanges noRange{"-", "-"};
    const float cards = static_cast<float>(kCardsPerDeck);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto typedA = decksOf(i);
        const auto typedB = decksOf(i + 1);
        if (!typedA || !typedB) continue;
        if (beyondAnyShoe(*typedA) || beyondAnyShoe(*typedB)) {
            out[i] = noRange;
            continue;
        }
        const auto a = static_cast<float>(*typedA);
        const auto b = static_cast<float>(*typedB);
        if (b >= a) {
            const float last = a * cards - 1.0f;
            out[i].cardRange = singleText(last);
            out[i].deckRange = decimalsText(last, 3);
        } else {
            const double low = std::trunc(b * cards - 1.0f) + 1;
            const double high = i == 0 ? std::trunc(a * cards) : std::trunc(a * cards - 1.0f);
            out[i].cardRange = wholeText(low) + "-" + wholeText(high);
            out[i].deckRange = decimalsText((b * cards + 1.0f) / cards, 2) + "-" + decimalsText(a, 3);
        }
    }
    if (const auto typed = decksOf(n - 1); typed && beyondAnyShoe(*typed)) {
        out[n - 1] = noRange;
    } else if (typed) {
        const auto a = static_cast<float>(*typed);
        out[n - 1].cardRange = "0-" + wholeText(std::trunc(a * cards - 1.0f));
        out[n - 1].deckRange = "0-" + decimalsText(a, 3);
    }
    return out;
}

int spinRows(int storedRows) {
    if (storedRows < kMinTableRows) return kMinTableRows;
    if (storedRows > kMaxTableRows) return kMaxTableRows;
    return storedRows;
}

// ---------------------------------------------------------------- Big Player

void setBigPlayerDefaults(SimSetupRecord& setup) {
    const float decks[6] = {8, 6, 5, 4, 3, 2};
    const std::int16_t count1[6] = {2, 3, 4, 5, 6, 7};
    const std::int16_t count2[6] = {1, 2, 3, 3, 3, 4};
    for (std::size_t r = 0; r < 6; ++r) {
        setup.BpTableValues[r] = decks[r];
        setup.BpTableCounts[r] = count1[r];
        setup.BpTableCodes[r] = count2[r];
    }
    setup.BpRows = 6;
}

std::vector<BigPlayerRow> bigPlayerRows(const SimSetupRecord& setup) {
    std::vector<BigPlayerRow> rows;
    const int stored = std::min<int>(setup.BpRows, kMaxTableRows);
    for (int r = 0; r < stored; ++r) {
        const auto i = static_cast<std::size_t>(r);
        rows.push_back({singleText(setup.BpTableValues[i]), std::to_string(setup.BpTableCounts[i]),
                        std::to_string(setup.BpTableCodes[i])});
    }
    return rows;
}

TableCheck commitBigPlayer(std::vector<BigPlayerRow>& rows, SimSetupRecord& setup) {
    if (rows.size() > static_cast<std::size_t>(kMaxTableRows)) rows.resize(kMaxTableRows);
    // 1. Every cell is filled and a number; the counts become whole numbers.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        std::string* cells[3] = {&rows[i].setDecks, &rows[i].count1, &rows[i].count2};
        const int columns[3] = {0, 3, 4};
        for (int k = 0; k < 3; ++k) {
            if (trimBlanks(*cells[k]).empty()) return {false, kEmptyCell, row, columns[k]};
            auto value = parseNumber(*cells[k]);
            if (!value) return {false, kNonNumericCell, row, columns[k]};
            if (k > 0) {
                const double whole = roundHalfEven(*value);
                if (!fitsInt16(whole)) return {false, kCountRange, row, columns[k]};
                *cells[k] = wholeText(whole);
            }
        }
    }
    // 2. Decks fall from row to row, within 0..8.
    std::vector<float> decks;
    for (const auto& r : rows)
        decks.push_back(decksSingle(*parseNumber(r.setDecks)));
    TableCheck check = checkDecks(decks);
    if (!check.ok) return check;
    // 4. The table goes into the set-up; rows beyond keep what they held.
    setup.BpRows = static_cast<std::int16_t>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        setup.BpTableValues[i] = decks[i];
        setup.BpTableCounts[i] = static_cast<std::int16_t>(std::stol(rows[i].count1));
        setup.BpTableCodes[i] = static_cast<std::int16_t>(std::stol(rows[i].count2));
    }
    return {};
}

CountTableRecord bigPlayerFile(const SimSetupRecord& setup) {
    CountTableRecord file;
    for (int r = 0; r < CountTableRecord::kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        file.decks(0, r) = setup.BpTableValues[i];
        file.value(0, r) = static_cast<float>(setup.BpTableCounts[i]);
        file.TableCount2[i] = static_cast<float>(setup.BpTableCodes[i]);
    }
    file.TableRows[0] = setup.BpRows;
    return file;
}

std::optional<std::string> loadBigPlayerFile(const CountTableRecord& file, SimSetupRecord& setup) {
    const int rows = file.TableRows[0];
    if (rows < 1 || rows > kMaxTableRows)
        return refusal(rows == 0 ? "it holds no Big Player table"
                                 : "it has " + std::to_string(rows) + " rows, and a table has 1 to 24");
    if (auto bad = checkFileDecks(file, 0, rows)) return refusal(*bad);
    std::array<std::int16_t, 24> count1{}, count2{};
    for (int r = 0; r < CountTableRecord::kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const double c1 = std::isfinite(file.value(0, r)) ? roundHalfEven(file.value(0, r)) : 0;
        const double c2 = std::isfinite(file.TableCount2[i]) ? roundHalfEven(file.TableCount2[i]) : 0;
        if (r < rows && (!fitsInt16(c1) || !fitsInt16(c2)) ) return refusal("its counts are out of range");
        count1[i] = fitsInt16(c1) ? static_cast<std::int16_t>(c1) : 0;
        count2[i] = fitsInt16(c2) ? static_cast<std::int16_t>(c2) : 0;
    }
    for (int r = 0; r < CountTableRecord::kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        setup.BpTableValues[i] = std::isfinite(file.decks(0, r)) ? file.decks(0, r) : 0.0f;
        setup.BpTableCounts[i] = count1[i];
        setup.BpTableCodes[i] = count2[i];
    }
    setup.BpRows = static_cast<std::int16_t>(rows);
    return std::nullopt;
}

// ---------------------------------------------------------------- custom true count

std::vector<CustomTcRow> customTcRows(const SimSetupRecord& setup, int seat) {
    const auto s = static_cast<std::size_t>(seat);
    std::vector<CustomTcRow> rows;
    const int stored = std::min<int>(setup.CustomTcRows[s], kMaxTableRows);
    for (int r = 0; r < stored; ++r) {
        const auto i = static_cast<std::size_t>(r);
        rows.push_back({singleText(setup.CustomTcDepth[s][i]), singleText(setup.CustomTcDivisor[s][i])});
    }
    return rows;
}

TableCheck commitCustomTc(const std::vector<CustomTcRow>& rows, std::int16_t mode, SimSetupRecord& setup, int seat) {
    const std::size_t n = std::min<std::size_t>(rows.size(), kMaxTableRows);
    std::vector<float> decks, values;
    for (std::size_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i) + 1;
        const std::string* cells[2] = {&rows[i].setDecks, &rows[i].value};
        const int columns[2] = {0, 3};
        for (int k = 0; k < 2; ++k) {
            if (trimBlanks(*cells[k]).empty()) return {false, kEmptyCell, row, columns[k]};
            auto value = parseNumber(*cells[k]);
            if (!value) return {false, kNonNumericCell, row, columns[k]};
            if (k == 1 && std::fabs(*value) > std::numeric_limits<float>::max())
                return {false, kValueRange, row, 3};
            if (k == 1 && static_cast<float>(*value) == 0.0f) return {false, kZeroValue, row, 3};
        }
        decks.push_back(decksSingle(*parseNumber(rows[i].setDecks)));
        values.push_back(static_cast<float>(*parseNumber(rows[i].value)));
    }
    TableCheck check = checkDecks(decks);
    if (!check.ok) return check;
    const auto s = static_cast<std::size_t>(seat);
    setup.CustomTcRows[s] = static_cast<std::int16_t>(n);
    setup.CustomTcEstimate[s] = mode;
    for (std::size_t i = 0; i < n; ++i) {
        setup.CustomTcDepth[s][i] = decks[i];
        setup.CustomTcDivisor[s][i] = values[i];
    }
    return {};
}

CountTableRecord customTcFile(const SimSetupRecord& setup, int seat) {
    const auto s = static_cast<std::size_t>(seat);
    CountTableRecord file;
    for (int r = 0; r < CountTableRecord::kRows; ++r) {
        file.decks(seat, r) = setup.CustomTcDepth[s][static_cast<std::size_t>(r)];
        file.value(seat, r) = setup.CustomTcDivisor[s][static_cast<std::size_t>(r)];
    }
    file.TableMode[s] = setup.CustomTcEstimate[s];
    file.TableRows[s] = setup.CustomTcRows[s];
    return file;
}

std::optional<std::string> loadCustomTcFile(const CountTableRecord& file, SimSetupRecord& setup, int seat) {
    const auto s = static_cast<std::size_t>(seat);
    const int rows = file.TableRows[s];
    if (rows < 1 || rows > kMaxTableRows)
        return refusal(rows == 0 ? "it holds no table for seat #" + std::to_string(seat + 1)
                                 : "it has " + std::to_string(rows) + " rows, and a table has 1 to 24");
    const std::int16_t mode = file.TableMode[s];
    if (mode != kMultiply && mode != kDivide)
        return refusal("its calculation type " + std::to_string(mode) + " is neither Multiply nor Divide");
    if (auto bad = checkFileDecks(file, seat, rows)) return refusal(*bad);
    for (int r = 0; r < rows; ++r) {
        const float v = file.value(seat, r);
        if (!std::isfinite(v) || v == 0.0f)
            return refusal("row " + std::to_string(r + 1) + " has the value " + singleText(v) +
                           ", and a value must be a number other than zero");
    }
    for (int r = 0; r < CountTableRecord::kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        setup.CustomTcDepth[s][i] = std::isfinite(file.decks(seat, r)) ? file.decks(seat, r) : 0.0f;
        setup.CustomTcDivisor[s][i] = std::isfinite(file.value(seat, r)) ? file.value(seat, r) : 0.0f;
    }
    setup.CustomTcEstimate[s] = mode;
    setup.CustomTcRows[s] = static_cast<std::int16_t>(rows);
    return std::nullopt;
}

std::string customTcValueHeading(std::int16_t mode) { return mode == kMultiply ? "Multiplier" : "Divisor"; }

}  // namespace zb::strategy

// The composition-dependent index rows of a playing strategy; see composition_indexes.h.
#include "app/strategy/logic/composition_indexes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy {

namespace {

// Added to the dealer's card in the same byte: 110 is a ten in a row that is switched off, 10 the
// same card in an active row.
constexpr int kSwitchedOff = 100;
// Lets a negative index fit an unsigned byte: index -3 is stored as 97 and index 0 as 100.
constexpr int kIndexBias = 100;

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string cardText(int card) { return card == 1 ? "A" : std::to_string(card); }

// Letters for cards: A is 1, T and X are 10 (any case).
std::string cardsAsNumbers(const std::string& text) {
    // Commas and digits pass through unchanged, so "A,T" becomes "1,10" and can still be split at
    // the comma.
    std::string out;
    for (char c : text) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u == 'T' || u == 'X') out += "10";
        else if (u == 'A') out += "1";
        else out += c;
    }
    return out;
}

int countOf(const PlayStrategyRecord& record, int kind) {
    // The stored count is clamped because the loops here use it as their bound; a negative or
    // oversized one would run them outside the entries.
    return std::clamp<int>(record.CdIndexCounts[static_cast<std::size_t>(kind)], 0, PlayStrategyRecord::kCdEntries);
}

}  // namespace

std::string cdKindName(int kind) {
    switch (kind) {
        case kCdHardStand: return "Hard Hit/Stand";
        case kCdHardDouble: return "Hard Double";
        case kCdSurrender: return "Surrender";
        default: return "Insurance";
    }
}

std::vector<CdRow> showCdRows(const PlayStrategyRecord& record, int kind) {
    static const char* const kSuits[6] = {"", "S", "C", "H", "D", "A"};
    std::vector<CdRow> rows;
    const int count = countOf(record, kind);
    for (int e = 0; e < count; ++e) {
        CdRow row;
        if (kind == kCdHardStand) {
            // The flag is a position in kSuits: 2 shows "C", and 0 or a value outside the list
            // leaves the cell blank.
            const int mask = record.CdIndexFlags[static_cast<std::size_t>(e)];
            if (mask >= 0 && mask <= 5) row.suit = kSuits[mask];
        }
        int dealer = record.cdIndexCard(kind, e);
        if (dealer >= kSwitchedOff) {
            row.off = "A";
            dealer -= kSwitchedOff;
        }
        row.dealer = dealer == 0 ? "" : cardText(dealer);
        for (int j = 0; j < 3; ++j) {
            const int card = record.cdIndexHand(kind, e, j);
            // Empty card slots are skipped, so slots 10, 0, 5 are shown as "10,5".
            if (card == 0) continue;
            if (!row.player.empty()) row.player += ",";
            row.player += cardText(card);
        }
        row.index = std::to_string(record.cdIndexValue(kind, e) - kIndexBias);
        rows.push_back(row);
    }
    return rows;
}

// Parses each row's texts into the record, then rebuilds the rows from it, so the cells end up
// showing what was stored: a dealer "T" comes back as "10". Only entries present in both the rows
// and the record's count are parsed.
void readCdRows(std::vector<CdRow>& rows, PlayStrategyRecord& record, int kind) {
    const int count = std::min<int>(countOf(record, kind), static_cast<int>(rows.size()));
    for (int e = 0; e < count; ++e) {
        CdRow& row = rows[static_cast<std::size_t>(e)];
        // 1. Letters for the dealer's card.
        std::string dealerText = trimBlanks(row.dealer);
        const std::string d = upper(dealerText);
        if (d == "A") dealerText = "1";
        if (d == "T" || d == "X") dealerText = "10";
        row.dealer = dealerText;
        // 2, 4. The suit condition of a hard hit/stand row.
        if (kind == kCdHardStand) {
            row.suit = upper(trimBlanks(row.suit));
            static const std::string kSuits = "SCHDA";
            const std::size_t at = row.suit.size() == 1 ? kSuits.find(row.suit[0]) : std::string::npos;
            // Positions in kSuits start at 0 but 0 means no suit, hence the added 1: "C" is found
            // at 1 and stored as 2. Anything but a single listed letter stores 0.
            record.CdIndexFlags[static_cast<std::size_t>(e)] = at == std::string::npos ? 0 : static_cast<std::uint8_t>(at + 1);
        }
        // 3, 8. The dealer's card, 1 to 10 (0 none).
        int dealer = 0;
        // The sign is dropped and the value capped: "-5" reads as 5 and "12" as 10. Text that is
        // not a number leaves 0.
        if (auto v = parseNumber(dealerText)) dealer = static_cast<int>(std::min(10.0, std::fabs(roundHalfEven(*v))));
        // 5. The player's cards.
        std::string player = cardsAsNumbers(row.player);
        // Cleared first, because the loop below writes only the parts it can read; a shorter hand
        // would otherwise keep cards from the previous one.
        for (int j = 0; j < 3; ++j) record.cdIndexHand(kind, e, j) = 0;
        std::size_t start = 0;
        // At most three comma-separated parts are taken and the rest is ignored. An empty or
        // unreadable part leaves its slot at 0.
        for (int j = 0; j < 3 && start <= player.size(); ++j) {
            const std::size_t comma = player.find(',', start);
            const std::string part = player.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (auto v = parseNumber(part))
                record.cdIndexHand(kind, e, j) = static_cast<std::uint8_t>(std::clamp(roundHalfEven(*v), 0.0, 10.0));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // 6. The index, -99 to 99, stored plus 100.
        std::uint8_t& stored = record.cdIndexValue(kind, e);
        // A byte of 0 marks an index not yet set, which would be shown as -100; it starts as index
        // 0 instead. The clamp below stores only 1 to 199, so an entered index never looks unset.
        if (stored == 0) stored = kIndexBias;
        if (!trimBlanks(row.index).empty()) {
            if (auto v = parseNumber(row.index)) {
                const double index = std::clamp(roundHalfEven(*v), -99.0, 99.0);
                stored = static_cast<std::uint8_t>(index + kIndexBias);
            } else {
                // The stored index stays as it was, for a blank cell too, and the rebuild at the
                // end puts it back into the cell.
                row.index.clear();
            }
        }
        // 7. "A" in "Off" switches the row off.
        row.off = upper(trimBlanks(row.off));
        if (row.off != "A") row.off.clear();
        // The card is at most 10, so the sum is at most 110 and fits the byte.
        record.cdIndexCard(kind, e) = static_cast<std::uint8_t>(dealer + (row.off == "A" ? kSwitchedOff : 0));
    }
    rows = showCdRows(record, kind);
}

// The count must be in the record before readCdRows runs, since that takes its bound from there.
// Added rows have blank cells, so their dealer and player cards are stored as 0, while the index
// keeps any value the entry already held. Entries beyond a reduced count are not cleared.
void setCdRowCount(std::vector<CdRow>& rows, PlayStrategyRecord& record, int kind, int count) {
    count = std::clamp(count, 0, PlayStrategyRecord::kCdEntries);
    record.CdIndexCounts[static_cast<std::size_t>(kind)] = static_cast<std::int16_t>(count);
    rows.resize(static_cast<std::size_t>(count));
    readCdRows(rows, record, kind);
}

// Stores and normalizes the rows before testing them, so the record has changed even when a
// message is returned. The tests run on the stored numbers, and the first failing row ends the
// check.
std::optional<std::string> checkCdRows(std::vector<CdRow>& rows, PlayStrategyRecord& record, int kind) {
    readCdRows(rows, record, kind);
    const int count = countOf(record, kind);
    for (int e = 0; e < count; ++e) {
        const int c1 = record.cdIndexHand(kind, e, 0), c2 = record.cdIndexHand(kind, e, 1), c3 = record.cdIndexHand(kind, e, 2);
        // The dealer's card, without the 100 that switches a row off.
        int dealer = record.cdIndexCard(kind, e);
        if (dealer >= kSwitchedOff) dealer -= kSwitchedOff;
        // An ace counts 1 here, so "A,6" totals 7, not 17.
        const int total = c1 + c2 + c3;
        std::string failure;
        if (c3 != 0 && kind != kCdHardStand)
            failure = ": Double Down, Insurance and Surrender can only have two player cards.";
        else if (c2 == 0)
            failure = ": Must have at least two player cards.";
        else if (dealer == 0)
            failure = ": No dealer card specified.";
        else if (kind == kCdInsurance && dealer != 1)
            failure = ": Dealer card must be Ace for Insurance.";
        else if (kind == kCdHardDouble && (total > 11 || total < 5))
            failure = ": Player cards out of range for Hard DD.";
        else if (kind == kCdSurrender && (total > 17 || total < 4))
            failure = ": Player cards out of range for Surrender.";
        else if (kind == kCdHardStand && (total > 17 || total < 11))
            failure = ": Player cards out of range for Hard H/S.";
        // Rows are numbered from 1 in the message, entries from 0.
        if (!failure.empty()) return "Row " + std::to_string(e + 1) + failure;
    }
    return std::nullopt;
}

}  // namespace zb::strategy

// The composition-dependent list's cell formats; see composition_list_format.h.
#include "app/setup/logic/composition_list_format.h"

#include <cctype>
#include <string_view>

namespace zb::setup {
namespace {

// Both limits are inclusive: isCardList takes a fifth card and refuses a sixth, and wholeFromOneTo
// takes 7 as a decision.
constexpr int kMostPlayerCards = 5;
constexpr int kHighestDecision = 7;

// The result is a view into the caller's characters, so it must not outlive the string it was cut
// from. The casts matter because std::isspace is undefined for negative char values.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A whole number from 1 to `highest`, digits only.
bool wholeFromOneTo(std::string_view text, int highest) {
    // Two digits at most keep the value at 99 or below, so the sum cannot overflow. A leading zero
    // passes, "07" reading as 7, while "007" is refused for its length.
    if (text.empty() || text.size() > 2) return false;
    int value = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        value = value * 10 + (ch - '0');
    }
    return value >= 1 && value <= highest;
}

// Trimming here, for each card, is what lets isCardList take "T, 6" with a blank after the comma.
// Letters count in either case.
bool isCard(std::string_view text) {
    text = trimmed(text);
    if (text.size() == 1) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (letter == 'A' || letter == 'T' || letter == 'X') return true;
    }
    return wholeFromOneTo(text, 10);
}

bool isCardList(std::string_view text) {
    int cards = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // After a closing comma, start equals the text's length; substr then gives an empty piece,
        // which is no card, so "T," and "T,,6" are both refused.
        if (!isCard(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)))
            return false;
        if (++cards > kMostPlayerCards) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

std::string cellName(const char* column, int row, const std::string& text) {
    return std::string("Composition Dependent Indexes, row ") + std::to_string(row) + ", " + column + ": \"" +
           std::string(trimmed(text)) + "\"";
}

}  // namespace

std::optional<std::string> cdCellProblem(CdColumn column, int row, const std::string& text) {
    const std::string_view typed = trimmed(text);
    // A blank cell passes before its column is looked at. A lone 0 passes below for the dealer and
    // the decision only; as a player's card it is refused.
    if (typed.empty()) return std::nullopt;
    switch (column) {
        case CdColumn::Dealer:
            // 0 is the dealer's card of a row not filled in yet.
            if (typed == "0" || isCard(typed)) return std::nullopt;
            return cellName("Dlr", row, text) + " is not a card. Type A for an ace, T or X for a ten, or 2 to 9.";
        case CdColumn::Player:
            if (isCardList(typed)) return std::nullopt;
            return cellName("Player", row, text) +
                   " is not a list of cards. Type the cards separated by commas, as T,6 (A for an ace, T or "
                   "X for a ten).";
        case CdColumn::Decision:
            // 0 is the code of a row whose decision is not chosen yet.
            if (typed == "0" || wholeFromOneTo(typed, kHighestDecision)) return std::nullopt;
            return cellName("Decision", row, text) + " is not a decision. Type its number: 1 Hard DD, 2 Soft DD, "
                                                     "3 Split, 4 Soft H/S, 5 Surrender, 6 Hard H/S, 7 Insurance.";
    }
    // Reached only with a column value outside the three enumerators, since each case returns.
    return std::nullopt;
}

bool cdRowHoldsEntry(const std::string& dealer, const std::string& player, const std::string& decision,
                     bool suited) {
    // The 0 is ignored in all three cells here, the player's too, so a row of "0", "0", "0" counts
    // as an entry only when suited is set.
    const auto given = [](const std::string& text) {
        const std::string_view typed = trimmed(text);
        return !typed.empty() && typed != "0";
    };
    return given(dealer) || given(player) || given(decision) || suited;
}

std::string removeCdRowsQuestion(int first, int last) {
    // Each form ends in a blank because the text that follows starts with "of".
    const std::string rows = first == last
                                 ? "row " + std::to_string(first) + " "
                                 : "rows " + std::to_string(first) + " to " + std::to_string(last) + " ";
    return "Are you sure you want to remove " + rows +
           "of the Composition Dependent Indexes and what was typed in " + (first == last ? "it?" : "them?");
}

}  // namespace zb::setup

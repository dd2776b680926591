// The hand and session log listing; see hand_log_listing.h.
#include "app/results/logic/hand_log_listing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "common/records/field_text.h"

namespace zb::results {
namespace {

namespace lc {  // the listing's columns
// Turns a binary hand log into grid pages or CSV lines and works out which optional columns are
// worth showing. HandLogFile fetches single records by 1-based index, and its reader() wraps that
// as a HandLogReader holding a pointer to the file object, so the object must outlive the reader.
// scanHandLog walks the whole log and yields flags of the same type that listHandLog takes in its
// settings. listHandLog starts from a ListingPosition and returns the next one; a page is numbered
// correctly only when started from the position the page before it returned.
constexpr int kHand = 0, kSeat = 1, kRc = 2, kTc = 3, kBetSc = 4, kPen = 5, kBet = 6, kBonusBet = 7,
              kWonLost = 8, kBonus = 9, kSplit = 10, kPlayer = 11, kDealer = 12, kBonusType = 13,
              kPlayStrategy = 14, kBetStrategy = 15, kBankroll = 16, kPlaySc = 17;
}

// Titles, flags and cells share the column indexes above, so a new or moved column must change in
// all of these tables together.
constexpr const char* kTitles[kListingColumns] = {
    "Hand",          "Seat",         "RC",       "TC",     "BetSC",  "Pen",    "Bet",
    "Bonus Bet",     "Won/Lost",     "Bonus",    "Split",  "Player", "Dealer", "Bonus Type",
    "Play Strategy", "Bet Strategy", "Bankroll", "Play SC"};
constexpr bool kAlwaysShown[kListingColumns] = {true, false, false, false, false, true,
                                                true, false, true,  false, true,  true,
                                                true, false, false, false, false, false};
// Holds exactly the columns that are false in kAlwaysShown. An optional column left out here would
// keep its width on the page even when its flag is off.
constexpr int kHiddenOrder[] = {16, 1, 2, 3, 4, 7, 9, 13, 14, 15, 17};
// The log stores counts shifted upward by these amounts, and the listing subtracts them again: a
// stored true count of 37 reads as 37 - 40 = -3.
constexpr int kTrueCountBias = 40;
constexpr int kRunningCountBias = 70;
constexpr int kSideCountBias = 40;
constexpr int kNoSideCount = -999;
// This and kNoSideCountShown are both compared with BetsByRcFlag, not with a count: -1 leaves the
// TC cell empty, 99 leaves the BetSC cell empty.
constexpr int kNoTrueCountShown = -1;
constexpr int kNoSideCountShown = 99;
constexpr int kNoStrategySlot = 100;
constexpr int kFirstPlaySlot = 2;
// Kinds from 20 up are events rather than hands. Kinds 20 to 39 carry a dollar amount, kinds from
// 40 up only a label.
constexpr int kFirstEventKind = 20;
constexpr int kFirstShoeEventKind = 40;

// A number in its shortest decimal form.
template <typename T>
std::string plain(T value) {
    // Answering zero here also keeps a negative floating zero from printing as "-0".
    if (value == 0) return "0";
    char text[48];
    // to_chars ignores the locale and writes no terminating null, which is why the string is built
    // from the two pointers.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

// The bonus names without the ", " a hand's first name carries.
std::string bonusNamesOf(const HandLogRecord& r) {
    std::string names = r.bonusNames();
    // Removes the comma and the blank after it; erase stops at the end of the string, so a lone
    // comma is harmless.
    if (!names.empty() && names[0] == ',') names.erase(0, 2);
    return names;
}

// Wraps the text in quotes and doubles each quote inside it, so that 5"x becomes "5""x" and commas
// in a card list do not split the field.
std::string csvField(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

// Joins the fields as they are, without quoting. Text that may hold a comma or a quote has to go
// through csvField first.
std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += fields[i];
    }
    return line + "\r\n";
}

std::string eventLabel(int kind) {
    return std::string(handLogKindLabel(kind));
}

// The divisor 10 serves amounts kept in tenths: a product of 125 gives $12.5. With divisor 1 the
// value stays an integer and never passes through a double.
std::string dollarsOf(std::int64_t product, int divisor = 1) {
    if (divisor == 1) return "$" + plain(product);
    return "$" + plain(static_cast<double>(product) / divisor);
}

}  // namespace

// The sign goes before the dollar sign, so the number itself is printed from its absolute value.
// Zero falls through both comparisons and gets no sign.
std::string DoDollar(float amount) {
    std::string text;
    if (amount > 0)
        text = "+$" + plain(amount);
    else if (amount < 0)
        text = "-$" + plain(-amount);
    else
        return "$0";
    if (amount != std::nearbyint(amount)) text += "0";
    return text;
}

std::string cardText(int code, bool suits) {
    if (code <= 0 || code > 52) return {};
    int value = code, suit = 0;
    // Steps down one suit at a time. The test is > 13, so a king stays in its own suit: 13 is Ks,
    // while 27 becomes 14, then 1 with suit 2, which is Ah.
    while (value > 13) {
        value -= 13;
        ++suit;
    }
    static const char* const names[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
    static const char suitLetters[] = {'s', 'c', 'h', 'd'};
    if (!suits) return value >= 10 ? "T" : names[value];
    return std::string(names[value]) + suitLetters[suit];
}

std::string cardsText(const std::array<std::uint8_t, 9>& cards, bool suits) {
    std::string text;
    for (std::uint8_t c : cards) {
        // A zero slot is skipped rather than taken as the end, so cards stored after a gap are
        // still listed.
        if (c == 0) continue;
        text += cardText(c, suits) + ", ";
    }
    if (text.size() > 2) text.resize(text.size() - 2);
    return text;
}

// Keeps three separate counts: records read (position), hands numbered (taken) and rows listed
// (page.rows). Filters and events advance them differently, so they cannot stand in for one
// another.
ListingPage listHandLog(const HandLogReader& log, ListingPosition at, const ListingSettings& settings,
                        bool exportMode) {
    ListingPage page;
    grid::GridDescription& g = page.grid;
    const int limit = exportMode ? kExportRows : kPageRows;
    // 2. The grid and its titles.
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setMergingOn(true);
    for (int c = 0; c < kListingColumns; ++c)
        if (kAlwaysShown[c] || settings.shown[static_cast<std::size_t>(c)]) g.setText(0, c, kTitles[c]);
    for (int c = 1; c < kListingColumns; ++c)
        g.setColAlignment(c, c == lc::kPlayer || c == lc::kDealer ? grid::Alignment::LeftCentre
                                                                  : grid::Alignment::CentreCentre);
    page.backEnabled = at.records != 0;
    // 3. The export's title line.
    if (exportMode) {
        std::vector<std::string> titles;
        // A hidden optional column has no title in the grid but still takes a field here, which
        // keeps the later columns in their places.
        for (int c = 0; c <= lc::kDealer; ++c)
            titles.push_back(csvField(g.text(0, c)));
        page.lines.push_back(csvLine(titles));
    }
    // 4. Reading.
    std::int64_t position = at.records;
    std::int64_t taken = 0;
    int gridRow = 0;
    int previousKind = 0;
    // Remembers that the last tested hand passed the bonus filter, so that the split hands after
    // it can follow it. It starts false on each page, so a split hand that opens a page is tested
    // by itself.
    bool bonusPassed = false;
    std::vector<std::string> cells(kListingColumns);
    auto shown = [&](int c) { return kAlwaysShown[c] || settings.shown[static_cast<std::size_t>(c)]; };
    // The limit counts listed rows, not records, so a narrow filter may read far more than 500
    // records to fill one page.
    while (page.rows < limit) {
        const auto rec = log(position + 1);
        if (!rec) break;
        ++position;
        const HandLogRecord& r = *rec;
        // Clamped for indexing the seven-entry seat arrays; the seat filter and the printed seat
        // number use the stored value.
        const int seat = std::min<int>(r.LogSeat, 6);
        // The position has already moved on, so a record skipped here is still used up and the
        // next page does not read it again.
        if (settings.seat >= 0 && r.LogSeat != settings.seat) continue;
        // A run of shoe-exited records lists as one row. previousKind changes only for records
        // that pass the seat filter, so another seat's records in between do not break the run.
        if (r.LogKind == kHandLogShoeExited && previousKind == kHandLogShoeExited) continue;
        previousKind = r.LogKind;
        const bool allBonuses = equalNoCase(settings.bonusFilter, "All");
        if (allBonuses && r.LogKind >= kFirstEventKind) {
            // 6. An event row across the grid.
            const std::string label = eventLabel(r.LogKind);
            std::string amount;
            // The sign is turned and the tenths removed: a RunningTotal of 125 with a unit of 10
            // gives -1250 / 10, shown as -$125. The product is taken in 64 bits.
            if (r.LogKind < kFirstShoeEventKind)
                amount = DoDollar(
                    static_cast<float>(-static_cast<std::int64_t>(r.RunningTotal) * r.UnitSize) / 10.0f);
            if (exportMode) {
                page.lines.push_back(csvLine(
                    {csvField(" "), std::to_string(r.LogSeat + 1), csvField(label), csvField(amount)}));
            } else {
                ++gridRow;
                g.setRows(gridRow + 1);
                g.setText(gridRow, lc::kSeat, std::to_string(r.LogSeat + 1));
                // Every column from 2 on gets the same text, so that the merged row shows it as
                // one wide cell.
                for (int c = 2; c < kListingColumns; ++c)
                    g.setText(gridRow, c, label + " " + amount);
                g.setMergeRow(gridRow, true);
            }
            // An event takes up room on the page but leaves taken alone, so it uses no hand
            // number.
            ++page.rows;
            continue;
        }
        // 5. A hand row.
        page.lastNumber = at.hands + taken + 1;
        const std::string names = bonusNamesOf(r);
        // Kind 1 is a further hand of a split. It is listed without a test of its own when the
        // hand before it passed, which keeps the split together.
        if (!(r.LogKind == 1 && bonusPassed)) {
            bonusPassed = false;
            bool passes = true;
            if (equalNoCase(settings.bonusFilter, "Winning bonuses"))
                passes = r.BonusWon > 0;
            else if (equalNoCase(settings.bonusFilter, "Custom bonuses"))
                passes = r.BonusWon != 0;
            else if (!allBonuses)
                passes = equalNoCase(trimBlanks(settings.bonusFilter), trimBlanks(names));
            if (!passes) {
                // A hand the bonus filter rejects still uses its number: if the first two hands
                // are rejected, the third is listed as 3.
                ++taken;
                continue;
            }
            bonusPassed = true;
        }
        // Returns before next, caption and nextEnabled are set, so a caller must look at
        // unsupported before using them.
        if (r.BetUnits == 0) {
            page.unsupported = true;
            return page;
        }
        if (!exportMode) ++gridRow;
        ++taken;
        ++page.rows;
        // The cell texts are reused from row to row; without this, a cell not set for this hand
        // would show the previous hand's value.
        std::fill(cells.begin(), cells.end(), std::string());
        const std::int64_t unit = r.UnitSize;
        if (shown(lc::kSeat)) cells[lc::kSeat] = std::to_string(r.LogSeat + 1);
        cells[lc::kHand] = std::to_string(at.hands + taken);
        if (shown(lc::kRc)) {
            // A stored 75 gives a running count of 5, printed as 2.5 when the seat's half-count
            // flag is set.
            const int rc = r.BetCountByte - kRunningCountBias;
            cells[lc::kRc] = settings.header.HalfCountFlags[static_cast<std::size_t>(seat)] != 0
                                 ? plain(rc / 2.0)
                                 : std::to_string(rc);
        }
        if (shown(lc::kTc)) {
            const int tc = r.RoundCountByte - kTrueCountBias;
            if (r.BetsByRcFlag != kNoTrueCountShown) cells[lc::kTc] = std::to_string(tc);
            // Each seat's own choice of half true counts.
            if (settings.halfTrueCount[static_cast<std::size_t>(seat)] == 'Y')
                cells[lc::kTc] = plain(tc / 2.0);
        }
        if (shown(lc::kPlaySc)) cells[lc::kPlaySc] = std::to_string(r.SideCountValue);
        cells[lc::kPen] = std::to_string(r.FirstCardPos - 1);
        cells[lc::kBet] = dollarsOf(static_cast<std::int64_t>(r.BetUnits) * unit);
        // HandResult is in tenths of the bet: a result of 15 on 2 units of $25 gives 1.5 * 2 * 25,
        // shown as +$75.
        cells[lc::kWonLost] = DoDollar(static_cast<float>(r.HandResult) / 10.0f *
                                       static_cast<float>(r.BetUnits) * static_cast<float>(unit));
        if (shown(lc::kBonus)) cells[lc::kBonus] = DoDollar(static_cast<float>(r.BonusWon) / 10.0f);
        cells[lc::kPlayer] = cardsText(r.PlayerCards, settings.suits);
        cells[lc::kDealer] = cardsText(r.DealerCards, settings.suits);
        if (shown(lc::kBonusType)) cells[lc::kBonusType] = " " + trimBlanks(names) + " ";
        if (shown(lc::kBetSc) && r.CountCell != kNoSideCount && r.BetsByRcFlag != kNoSideCountShown)
            cells[lc::kBetSc] = std::to_string(r.CountCell - kSideCountBias);
        // The side bet is kept in tenths of a unit with its sign reversed: -10 at a $25 unit gives
        // 250 / 10, shown as $25.
        if (shown(lc::kBonusBet))
            cells[lc::kBonusBet] = dollarsOf(-static_cast<std::int64_t>(r.SideBetAmount) * unit, 10);
        // Play choices start at 2, so choice 5 reads name 3. The upper bound keeps the index
        // within the seat's names, and a choice outside the range leaves the cell empty.
        if (shown(lc::kPlayStrategy) && r.PlayChoice != kNoStrategySlot && r.PlayChoice >= kFirstPlaySlot &&
            r.PlayChoice < kFirstPlaySlot + HandLogHeader::kNamesPerSeat)
            cells[lc::kPlayStrategy] =
                trimBlanks(settings.header.playName(seat, r.PlayChoice - kFirstPlaySlot));
        if (shown(lc::kBetStrategy) && r.BetChoice >= 0 && r.BetChoice < HandLogHeader::kNamesPerSeat)
            cells[lc::kBetStrategy] = trimBlanks(settings.header.betName(seat, r.BetChoice));
        if (shown(lc::kBankroll))
            cells[lc::kBankroll] = dollarsOf(static_cast<std::int64_t>(r.StartBankroll) * unit, 10);
        // Runs after the cells are filled because it clears some of them again: a split hand's row
        // leaves blank the counts, strategies and bankroll listed here.
        if (r.LogKind != 0) {
            cells[lc::kSplit] = "S";
            for (int c : {lc::kTc, lc::kBetSc, lc::kPlayStrategy, lc::kBetStrategy, lc::kBankroll})
                cells[static_cast<std::size_t>(c)].clear();
        }
        // Applies only to the first grid row of the log's first page. gridRow stays 0 in export
        // mode, so exported lines keep their strategy names.
        if (settings.header.PlayFactor[static_cast<std::size_t>(seat)] == 1 && at.records == 0 &&
            gridRow == 1) {
            cells[lc::kPlayStrategy].clear();
            cells[lc::kBetStrategy].clear();
        }
        if (exportMode) {
            std::vector<std::string> fields;
            for (int c = 0; c <= lc::kPlayStrategy; ++c)
                fields.push_back(csvField(cells[static_cast<std::size_t>(c)]));
            page.lines.push_back(csvLine(fields));
        } else {
            g.setRows(gridRow + 1);
            for (int c = 0; c < kListingColumns; ++c)
                g.setText(gridRow, c, cells[static_cast<std::size_t>(c)]);
        }
    }
    // 7. The end of the page: the next starts right after the last record read.
    page.next = {position, at.hands + taken};
    // The range takes in hands the bonus filter left out, because lastNumber is set before the
    // filter is applied.
    page.caption = "Current Log  (hands " + std::to_string(at.hands + 1) + " through " +
                   std::to_string(page.lastNumber) + ")";
    // Asks only whether another record exists, not whether it would pass the filters.
    page.nextEnabled = log(position + 1).has_value();
    // A width of 0 is what hides a column; printedListing drops such columns from the printed
    // table too.
    for (int c : kHiddenOrder)
        if (!settings.shown[static_cast<std::size_t>(c)]) g.setColWidth(c, 0);
    return page;
}

// Reads the whole log once. An optional column is worth showing mainly when its value changes
// between one first hand and the next; a constant column tells the viewer nothing.
HandLogScan scanHandLog(const HandLogReader& log, bool headerWhole) {
    HandLogScan scan;
    auto show = [&](std::initializer_list<int> columns) {
        for (int c : columns)
            scan.shown[static_cast<std::size_t>(c)] = true;
    };
    const auto first = log(1);
    if (!first) return scan;
    // Starting from the first record means the loop's first pass compares that record with itself
    // and turns no column on.
    HandLogRecord previous = *first;
    std::string previousNames = bonusNamesOf(*first);
    // 5. The first record.
    if (first->SideBetAmount != 0) show({lc::kBonusBet, lc::kBonusType, lc::kBonus});
    if (headerWhole) {
        if (!trimBlanks(first->bonusNames()).empty()) show({lc::kBonusType});
        show({lc::kPlayStrategy, lc::kBetStrategy});
        if (first->BonusWon != 0) show({lc::kBonus});
    }
    // 6. Every record.
    std::vector<std::string> names;
    std::int64_t i = 1;
    for (auto rec = first; rec; rec = log(++i)) {
        const HandLogRecord& r = *rec;
        std::string bonusText = r.bonusNames();
        // Split hands and events are left out of the comparison but still reach the bonus
        // collection below.
        if (r.LogKind == kHandLogFirstHand) {
            bonusText = bonusNamesOf(r);
            if (r.StartBankroll != previous.StartBankroll) show({lc::kBankroll});
            if (r.LogSeat != previous.LogSeat) show({lc::kSeat});
            if (r.BetCountByte != previous.BetCountByte) show({lc::kRc});
            if (r.RoundCountByte != previous.RoundCountByte) show({lc::kTc});
            if (r.CountCell != previous.CountCell) show({lc::kBetSc});
            if (r.SideBetAmount != previous.SideBetAmount) show({lc::kBonusBet, lc::kBonus});
            if (r.BonusWon != previous.BonusWon) show({lc::kBonus});
            if (trimBlanks(bonusText) != trimBlanks(previousNames)) show({lc::kBonusType});
            if (r.PlayChoice != previous.PlayChoice) show({lc::kPlayStrategy});
            if (r.BetChoice != previous.BetChoice) show({lc::kBetStrategy});
            if (r.SideCountValue != previous.SideCountValue) show({lc::kPlaySc});
            // Moves on only at first hands, so each one is compared with the first hand before it,
            // whatever records lie between.
            previous = r;
            previousNames = bonusText;
        }
        if (r.BonusWon != 0) {
            const bool known = std::any_of(names.begin(), names.end(),
                                           [&](const std::string& n) { return equalNoCase(n, bonusText); });
            // Losing bonuses enter names as well, so a name first met with a loss is already known
            // when it later wins and is not offered. The limit of 50 applies to names, not to the
            // choices.
            if (!known && static_cast<int>(names.size()) < kMostBonusNames) {
                names.push_back(bonusText);
                if (r.BonusWon > 0) scan.bonusChoices.push_back(trimBlanks(bonusText));
            }
        }
    }
    // 7. A log of one record shows every column it may need.
    if (!log(2))
        show({lc::kBankroll, lc::kSeat, lc::kRc, lc::kTc, lc::kBetSc, lc::kBonusBet, lc::kBonus,
              lc::kPlayStrategy, lc::kBetStrategy});
    return scan;
}

HandLogFile::HandLogFile(const std::filesystem::path& file) {
    file_ = std::fopen(file.c_str(), "rb");
    if (!file_) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The integer division drops a partial last record. The count is taken once, at opening, so
    // records appended later are not seen; if the size cannot be read it stays 0 and the log reads
    // as empty.
    if (!ec) records_ = static_cast<std::int64_t>(size / HandLogRecord::kSize);
}

HandLogFile::~HandLogFile() {
    if (file_) std::fclose(file_);
}

// Seeks before each read, so calls may come in any order. The method is const but moves the shared
// file position, so two threads must not read through one object at the same time.
std::optional<HandLogRecord> HandLogFile::record(std::int64_t index) const {
    if (!file_ || index < 1 || index > records_) return std::nullopt;
    if (std::fseek(file_, static_cast<long>((index - 1) * static_cast<std::int64_t>(HandLogRecord::kSize)),
                   SEEK_SET) != 0)
        return std::nullopt;
    Bytes bytes(HandLogRecord::kSize);
    if (std::fread(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return std::nullopt;
    return HandLogRecord::fromBytes(bytes);
}

}  // namespace zb::results

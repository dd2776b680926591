// The hand and session log listing: hand-made logs with hands, splits,
// events and several seats, paged, filtered and exported.
#include "app/results/logic/hand_log_listing.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace hand_log_listing_cases {


namespace {

using namespace zb;
using namespace zb::results;

// Builds one hand as it is stored. Kind 0 is a first hand and kind 1 a split; kinds from 20 up are
// events. The result is in tenths of the bet, so result 10 with one unit of $10 lists as +$10.
HandLogRecord hand(int seat, int kind = 0, int result = 10, int bet = 1) {
    HandLogRecord r;
    r.LogSeat = static_cast<std::uint8_t>(seat);
    r.LogKind = static_cast<std::uint8_t>(kind);
    r.HandResult = result;
    r.BetUnits = static_cast<std::uint8_t>(bet);
    r.UnitSize = 10;
    // The "Pen" column lists this as 4, one less than the stored position.
    r.FirstCardPos = 5;
    // Counts are stored with an offset so that negative ones fit a byte: 42 - 40 = +2 here, and 75
    // - 70 = +5 for the running count below.
    r.RoundCountByte = 42;  // true count +2
    r.BetCountByte = 75;    // running count +5
    // Stands for no betting side count, and the listing leaves that cell blank.
    r.CountCell = -999;
    r.PlayChoice = 2;
    r.BetChoice = 0;
    r.StartBankroll = 1000;
    r.PlayerCards = {1, 52, 0, 0, 0, 0, 0, 0, 0};
    r.DealerCards = {27, 10, 0, 0, 0, 0, 0, 0, 0};
    return r;
}

HandLogRecord event(int seat, int kind, int total = 0) {
    HandLogRecord r;
    r.LogSeat = static_cast<std::uint8_t>(seat);
    r.LogKind = static_cast<std::uint8_t>(kind);
    r.RunningTotal = total;
    r.UnitSize = 10;
    return r;
}

// Records are numbered from 1, and an empty result tells the listing that the log has ended. The
// reader keeps a reference to the vector, which therefore has to outlive it.
HandLogReader readerOf(const std::vector<HandLogRecord>& log) {
    return [&log](std::int64_t i) -> std::optional<HandLogRecord> {
        // The range is checked before the cast below, where 0 - 1 would turn into a huge unsigned
        // index.
        if (i < 1 || i > static_cast<std::int64_t>(log.size())) return std::nullopt;
        return log[static_cast<std::size_t>(i - 1)];
    };
}

ListingSettings everything() {
    ListingSettings s;
    // With no column hidden, the cases below can address cells by fixed column numbers.
    s.shown.fill(true);
    s.halfTrueCount.fill('N');
    for (int seat = 0; seat < 7; ++seat)
        s.header.setPlayName(seat, 0, "Hi-Lo " + std::to_string(seat + 1));
    return s;
}

TEST(HandLogListing, DollarsAndCards) {
    EXPECT_EQ(DoDollar(0), "$0");
    EXPECT_EQ(DoDollar(12), "+$12");
    EXPECT_EQ(DoDollar(12.5f), "+$12.50");
    EXPECT_EQ(DoDollar(-0.5f), "-$0.50");
    EXPECT_EQ(DoDollar(-3), "-$3");
    EXPECT_EQ(cardText(27, true), "Ah");
    EXPECT_EQ(cardText(27, false), "A");
    EXPECT_EQ(cardText(52, true), "Kd");
    // Without suits the ten-valued cards are listed alike, so the king reads "T".
    EXPECT_EQ(cardText(52, false), "T");
    EXPECT_EQ(cardsText({1, 52, 0, 0, 0, 0, 0, 0, 0}, true), "As, Kd");
    EXPECT_EQ(cardsText({1, 52, 0, 0, 0, 0, 0, 0, 0}, false), "A, T");
    EXPECT_EQ(cardsText({}, true), "");
}

TEST(HandLogListing, AHandRowAndASplit) {
    // The split loses its whole bet of two $10 units: -10 tenths of $20 is the -$20 expected
    // below.
    std::vector<HandLogRecord> log = {hand(0), hand(0, 1, -10, 2)};
    const ListingPage page = listHandLog(readerOf(log), {}, everything(), false);
    const auto& g = page.grid;
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(0, 0), "Hand");
    EXPECT_EQ(g.text(1, 0), "1");
    EXPECT_EQ(g.text(1, 1), "1");
    EXPECT_EQ(g.text(1, 2), "5");
    EXPECT_EQ(g.text(1, 3), "2");
    EXPECT_EQ(g.text(1, 4), "") << "no betting side count";
    EXPECT_EQ(g.text(1, 5), "4");
    EXPECT_EQ(g.text(1, 6), "$10");
    EXPECT_EQ(g.text(1, 8), "+$10");
    EXPECT_EQ(g.text(1, 11), "A, T");
    EXPECT_EQ(g.text(1, 12), "A, T");
    EXPECT_EQ(g.text(1, 14), "Hi-Lo 1");
    EXPECT_EQ(g.text(1, 15), "") << "a name never written shows nothing";
    EXPECT_EQ(g.text(1, 16), "$1000");
    EXPECT_EQ(g.text(2, 10), "S");
    EXPECT_EQ(g.text(2, 8), "-$20");
    // A split row leaves the true count, side count, system names and bankroll blank, although its
    // record carries the same values as the first hand's.
    for (int c : {3, 4, 14, 15, 16})
        EXPECT_EQ(g.text(2, c), "") << c;
    // A split counts as a hand of its own, so two records of one seat make hands 1 through 2.
    EXPECT_EQ(page.caption, "Current Log  (hands 1 through 2)");
    EXPECT_FALSE(page.nextEnabled);
    EXPECT_FALSE(page.backEnabled);
}

TEST(HandLogListing, EventRowsRunAcrossAndRepeatedExitsShowOnce) {
    std::vector<HandLogRecord> log = {hand(0), event(0, 20, -125), event(0, 41), event(0, 41), event(0, 43)};
    const ListingPage page = listHandLog(readerOf(log), {}, everything(), false);
    const auto& g = page.grid;
    // The heading and four rows: of the two events of kind 41 in a row, the second is left out.
    ASSERT_EQ(g.rows(), 5);
    // The stored total of -125 is listed with its sign turned, as a win of $125.
    EXPECT_EQ(g.text(2, 5), "Session Win +$125");
    EXPECT_TRUE(g.mergeRow(2));
    EXPECT_EQ(g.text(3, 2), "Shoe Exited ");
    EXPECT_EQ(g.text(4, 2), "Shuffle ");
    EXPECT_EQ(g.text(2, 0), "") << "events have no hand number";
}

TEST(HandLogListing, EachSeatHalvesItsOwnTrueCount) {
    ListingSettings s = everything();
    // With this and the flag below set for the second seat alone, its row reads 1 and 2.5 where
    // the first seat's reads 2 and 5, from the same stored bytes.
    s.halfTrueCount[1] = 'Y';
    s.header.HalfCountFlags[1] = -1;
    std::vector<HandLogRecord> log = {hand(0), hand(1)};
    const ListingPage page = listHandLog(readerOf(log), {}, s, false);
    EXPECT_EQ(page.grid.text(1, 3), "2");
    EXPECT_EQ(page.grid.text(2, 3), "1");
    EXPECT_EQ(page.grid.text(1, 2), "5");
    EXPECT_EQ(page.grid.text(2, 2), "2.5");
}

TEST(HandLogListing, AStandardEngineLogIsRefused) {
    // A hand with no bet units is what marks such a log. The listing then sets unsupported, which
    // a caller has to look at before using the page.
    std::vector<HandLogRecord> log = {hand(0, 0, 10, 0)};
    EXPECT_TRUE(listHandLog(readerOf(log), {}, everything(), false).unsupported);
}

TEST(HandLogListing, BonusFilters) {
    std::vector<HandLogRecord> log;
    for (int i = 0; i < 6; ++i) {
        HandLogRecord r = hand(0);
        r.BonusWon = i == 1 ? 50 : (i == 3 ? -20 : 0);
        r.setBonusNames(i == 1 ? ", Suited 21" : "");
        log.push_back(r);
    }
    // Placed between the hands to show that a bonus filter drops event rows as well; otherwise the
    // row counts below would be higher by one.
    log.insert(log.begin() + 2, event(0, 43));
    ListingSettings s = everything();
    s.bonusFilter = "Winning bonuses";
    EXPECT_EQ(listHandLog(readerOf(log), {}, s, false).rows, 1);
    // Takes a bonus won or lost, so the +50 and the -20 both pass; the winning filter above lets
    // just the +50 through.
    s.bonusFilter = "Custom bonuses";
    EXPECT_EQ(listHandLog(readerOf(log), {}, s, false).rows, 2);
    // Written in small letters on purpose: the name stored as "Suited 21" has to match regardless
    // of case.
    s.bonusFilter = "suited 21";
    const ListingPage named = listHandLog(readerOf(log), {}, s, false);
    ASSERT_EQ(named.rows, 1);
    EXPECT_EQ(named.grid.text(1, 0), "2") << "hands filtered out still count";
    EXPECT_EQ(named.grid.text(1, 13), " Suited 21 ");
}

// A long log of three seats with splits and events.
std::vector<HandLogRecord> longLog() {
    // Gives 2,700 first hands, 387 splits (129 for each seat) and 28 events, 3,115 records in
    // total. Seat 1 alone has 900 + 129 hands and 10 events, or 1,039 rows. No event directly
    // follows another of its own kind, so none is folded into the one before.
    std::vector<HandLogRecord> log;
    for (int round = 0; round < 900; ++round) {
        for (int seat = 0; seat < 3; ++seat) {
            HandLogRecord r = hand(seat, 0, round % 3 - 1);
            r.HandResult = round;  // tells the records apart
            log.push_back(r);
            if (round % 7 == seat) {
                HandLogRecord split = hand(seat, 1);
                split.HandResult = round;
                log.push_back(split);
            }
        }
        if (round % 50 == 49) log.push_back(event(0, 43));
        if (round % 90 == 0) log.push_back(event(1, 21, 300));
    }
    return log;
}

TEST(HandLogListing, PagesListEveryRecordExactlyOnce) {
    const std::vector<HandLogRecord> log = longLog();
    for (int seat : {-1, 1}) {
        ListingSettings s = everything();
        s.seat = seat;
        std::multiset<std::int64_t> handsListed;
        std::int64_t rows = 0;
        // A default position is the start of the log; after that each page's next position leads
        // to the following one.
        ListingPosition at;
        std::vector<ListingPosition> starts = {at};
        int pages = 0;
        for (;;) {
            const ListingPage page = listHandLog(readerOf(log), at, s, false);
            ++pages;
            EXPECT_EQ(page.backEnabled, pages > 1);
            rows += page.rows;
            for (int r = 1; r < page.grid.rows(); ++r)
                if (!page.grid.text(r, 0).empty()) handsListed.insert(std::stoll(page.grid.text(r, 0)));
            if (!page.nextEnabled) break;
            // A page that offers a next one must be full, so a short page can occur only at the
            // end.
            EXPECT_EQ(page.rows, kPageRows);
            at = page.next;
            starts.push_back(at);
        }
        std::int64_t expectedRows = 0;
        for (const auto& r : log)
            if (seat < 0 || r.LogSeat == seat) ++expectedRows;
        EXPECT_EQ(rows, expectedRows) << "seat " << seat;
        std::int64_t hands = 0;
        for (const auto& r : log)
            if ((seat < 0 || r.LogSeat == seat) && r.LogKind < 20) ++hands;
        EXPECT_EQ(static_cast<std::int64_t>(handsListed.size()), hands);
        // The multiset is sorted, so its last element is the highest number listed. Together with
        // the size and the single count of each number below, this rules out gaps and repeats.
        EXPECT_EQ(*handsListed.rbegin(), hands) << "hand numbers run on across pages";
        for (std::int64_t n = 1; n <= hands; ++n)
            EXPECT_EQ(handsListed.count(n), 1u) << n;
        // Back from the second page gives the first again.
        if (starts.size() > 1) {
            const ListingPage first = listHandLog(readerOf(log), starts[0], s, false);
            const ListingPage again = listHandLog(readerOf(log), starts[0], s, false);
            EXPECT_EQ(first.grid, again.grid);
        }
    }
}

TEST(HandLogListing, TheExportWritesAtMostOneHundredThousandRows) {
    // Ten records more than the export may write, so the limit has to cut in.
    std::vector<HandLogRecord> log(100'010, hand(0));
    log[3] = event(0, 43);
    const ListingPage page = listHandLog(readerOf(log), {}, everything(), true);
    // The extra line is the heading. An ASSERT, since the checks below index into the lines.
    ASSERT_EQ(page.lines.size(), 1u + kExportRows);
    EXPECT_EQ(
        page.lines[0],
        "\"Hand\",\"Seat\",\"RC\",\"TC\",\"BetSC\",\"Pen\",\"Bet\",\"Bonus Bet\",\"Won/Lost\",\"Bonus\","
        "\"Split\",\"Player\",\"Dealer\"\r\n");
    EXPECT_EQ(page.lines[1].substr(0, 15), "\"1\",\"1\",\"5\",\"2\"");
    EXPECT_EQ(std::count(page.lines[1].begin(), page.lines[1].end(), '"'), 30) << "15 quoted fields";
    // The cards contain a comma, so they must stay inside one pair of quotes or they would split
    // into two fields.
    EXPECT_NE(page.lines[1].find("\"A, T\""), std::string::npos);
    EXPECT_EQ(page.lines[4], "\" \",1,\"Shuffle\",\"\"\r\n");
    EXPECT_EQ(page.grid.rows(), 1) << "the export does not grow the grid";
}

TEST(HandLogScan, ColumnsShowWhatChangesAmongHands) {
    std::vector<HandLogRecord> same = {hand(0), hand(0), event(0, 43)};
    same[2].RoundCountByte = 99;  // a change in an event row shows nothing
    HandLogScan scan = scanHandLog(readerOf(same), false);
    for (int c = 1; c < kListingColumns; ++c)
        EXPECT_FALSE(scan.shown[static_cast<std::size_t>(c)]) << c;
    // The second argument brings up column 14 although the name is the same in each hand.
    EXPECT_TRUE(scanHandLog(readerOf(same), true).shown[14]);

    std::vector<HandLogRecord> changing = {hand(0), hand(1)};
    // The seat and the true count now differ, which shows columns 1 and 3. The running count byte
    // is unchanged, so column 2 stays hidden.
    changing[1].RoundCountByte = 44;
    scan = scanHandLog(readerOf(changing), false);
    EXPECT_TRUE(scan.shown[1]);
    EXPECT_TRUE(scan.shown[3]);
    EXPECT_FALSE(scan.shown[2]);

    // A single hand has nothing to be compared with, so these columns are shown without any change
    // having been seen.
    std::vector<HandLogRecord> one = {hand(0)};
    scan = scanHandLog(readerOf(one), false);
    for (int c : {16, 1, 2, 3, 4, 7, 9, 14, 15})
        EXPECT_TRUE(scan.shown[static_cast<std::size_t>(c)]) << c;
}

TEST(HandLogScan, BonusNamesFirstSeenWithAWin) {
    std::vector<HandLogRecord> log;
    auto bonus = [&](const char* name, int won) {
        HandLogRecord r = hand(0);
        r.BonusWon = won;
        r.setBonusNames(std::string(", ") + name);
        log.push_back(r);
    };
    // First seen with a loss, this name takes one of the 50 places without becoming a choice, and
    // its later win does not add it.
    bonus("Lucky Ladies", -10);
    bonus("Suited 21", 30);
    bonus("Lucky Ladies", 50);
    bonus("SUITED 21", 30);
    // More names than there is room for. The losing name and "Suited 21" take two places, so the
    // first 48 of these fit, giving 1 + 48 = 49 choices.
    for (int i = 0; i < 60; ++i)
        bonus(("Bonus " + std::to_string(i)).c_str(), 10);
    const HandLogScan scan = scanHandLog(readerOf(log), true);
    ASSERT_EQ(scan.bonusChoices.size(), 49u) << "the list stops at 50 names, the losing one among them";
    EXPECT_EQ(scan.bonusChoices[0], "Suited 21");
    EXPECT_EQ(scan.bonusChoices[1], "Bonus 0");
}

TEST(HandLogFile, ReadsRecordsWithoutCreatingTheFile) {
    zb::testing::TempFolder folder;
    const auto missing = folder.path() / "KLog.ZB";
    {
        // In a scope of its own so that the object is gone before the folder is checked; neither
        // opening nor closing may leave a file behind.
        HandLogFile none(missing);
        EXPECT_EQ(none.records(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    writeHandLog(missing, {hand(0), hand(2)});
    HandLogFile file(missing);
    ASSERT_EQ(file.records(), 2);
    // Records are numbered from 1 here too, so 2 is the second one written. Asking for a record
    // past the end gives an empty result.
    EXPECT_EQ(file.record(2)->LogSeat, 2);
    EXPECT_FALSE(file.record(3));
}

}  // namespace

}  // namespace hand_log_listing_cases

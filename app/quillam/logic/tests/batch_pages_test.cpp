// The batch window's set-up pages against the records, the Rules page's
// interlocks, the page moves, the sort cycle, the archive of a batch and
// the "/CL" start.
#include "app/quillam/logic/batch_pages.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/quillam/logic/batch_window_logic.h"
#include "common/archive/archive_log_record.h"
#include "common/records/quillam_table_record.h"

namespace batch_pages_cases {
namespace {

using namespace zb;
using namespace zb::quillam::batch;
namespace fs = std::filesystem;

// A record that was never saved must not overwrite the page with its empty fields. The marker
// QmFieldsSaved tells the two states apart: it is -1 once the page has been stored, and until then
// loading returns false and changes nothing.
TEST(SimPageBlock, StoresAndLoadsOnlyOnceStored) {
    SimSetupRecord sim;
    SimPage page;
    page.roundsText = "75";
    EXPECT_FALSE(loadSimPage(sim, page));  // never stored: the page keeps its own values
    EXPECT_EQ(page.roundsText, "75");

    page.rules = {true, false, false, true, false, false, false, true};
    page.decks = {true, false, true, false, true};
    page.players = {2, 3, 4, 5, 7};
    page.autoLowest = true;
    page.headsUp = true;
    page.oddDecks = true;
    page.lowestCount = -14;
    page.roundsText = "1234567";          // cut to 6
    page.simName = std::string(70, 'n');  // cut to 60
    page.notes = "notes";
    // The first argument picks the direction: 1 copies the page into the record, 0 the record into
    // the page. The page comes before the record in both calls, the reverse of loadSimPage.
    LoadSave(1, page, sim);
    EXPECT_EQ(sim.QmFieldsSaved, -1);
    // Going through the bytes shows that the fields survive in the stored layout, marker included,
    // and not just in the object in memory.
    SimSetupRecord stored = SimSetupRecord::fromBytes(sim.toBytes());
    SimPage loaded;
    LoadSave(0, loaded, stored);
    EXPECT_EQ(loaded.rules, page.rules);
    EXPECT_EQ(loaded.decks, page.decks);
    EXPECT_EQ(loaded.players, page.players);
    EXPECT_TRUE(loaded.autoLowest && loaded.headsUp && loaded.oddDecks);
    EXPECT_EQ(loaded.lowestCount, -14);
    EXPECT_EQ(loaded.roundsText, "123456");
    EXPECT_EQ(loaded.simName, std::string(60, 'n'));
    EXPECT_EQ(loaded.notes, "notes");
}

// Two boxes share one code: 0 is no peek, 1 is peek on both ten and ace, 2 is peek on the ace
// only. Peeking on the ten without the ace has no code, which is why the interlocks tie the two
// boxes together.
TEST(RulesPage, PeekCodesRoundTrip) {
    for (std::uint8_t peek : {0, 1, 2}) {
        SetupPair setup;
        setup.sim.PeekChar = peek;
        RulesPage page = GetCFGQm(setup);
        EXPECT_EQ(page.box(kPeekOnAce), peek != 0) << int(peek);
        EXPECT_EQ(page.box(kPeekOnTen), peek == 1) << int(peek);
        // Overwritten with a value outside the three codes, so the check below can pass only if
        // the store really writes the field.
        setup.sim.PeekChar = 9;
        StoreRuleOptions(page, setup.sim);
        EXPECT_EQ(setup.sim.PeekChar, peek);
    }
}

// Loads a page from one pair and stores it into an empty one, so each value found there has
// travelled through the page. Most fields get unusual values, so that a field mixed up with its
// neighbour shows.
TEST(RulesPage, FieldsGoBackWhereTheyCameFrom) {
    SetupPair setup;
    // Zero split hands is read as unset: the page shows 4, and the load also puts 4 into the
    // set-up it was given. Loading a page can therefore change its source, as it does with the
    // strategy number below.
    setup.sim.MaxSplitHands = 0;
    setup.sim.HardDoubleKind = 3;
    setup.sim.SoftDoubleKind = 1;
    setup.sim.DoubleMaxCards = 2;
    setup.sim.NoSplitAcesChar = 1;
    setup.sim.InsuranceChar = 1;
    setup.sim.BurnSeenChar = 1;
    setup.sim.BurnCards = 3;
    setup.sim.NoHoleCardLoss = 2;
    setup.sim.QmSurrenderChar = 3;
    setup.sim.QmEarlySurrenderAce = -1;
    setup.sim.QmTcResolution1 = 3;
    setup.sim.QmTcResolution2 = 0;
    setup.sim.BonusPayoffs[15] = 12;
    setup.seat.SeatPlayNumber[0] = 0;
    RulesPage page = GetCFGQm(setup);
    EXPECT_EQ(page.splitHands, 4);
    EXPECT_EQ(setup.sim.MaxSplitHands, 4);        // written back
    EXPECT_EQ(setup.seat.SeatPlayNumber[0], -1);  // no strategy attached
    EXPECT_EQ(page.blackjackPayoff, "12");
    EXPECT_TRUE(page.box(kEarlySurrenderTen));

    SetupPair stored;
    // The second argument is the doubling choice, which the caller passes beside the page; it ends
    // up in QmDoubleKind.
    StoreRulesPage(page, 2, stored);
    EXPECT_EQ(stored.sim.QmDoubleKind, 2);
    EXPECT_EQ(stored.sim.MaxSplitHands, 4);
    EXPECT_EQ(stored.sim.HardDoubleKind, 3);
    EXPECT_EQ(stored.sim.SoftDoubleKind, 1);
    EXPECT_EQ(stored.sim.DoubleMaxCards, 2);
    EXPECT_EQ(stored.sim.NoSplitAcesChar, 1);
    EXPECT_EQ(stored.sim.InsuranceChar, 1);
    EXPECT_EQ(stored.sim.BurnSeenChar, 1);
    EXPECT_EQ(stored.sim.BurnCards, 3);
    EXPECT_EQ(stored.sim.NoHoleCardLoss, 2);
    // The source pair set only QmSurrenderChar, yet the store fills both surrender fields, so the
    // general one and the batch's own agree afterwards.
    EXPECT_EQ(stored.sim.SurrenderChar, 3);
    EXPECT_EQ(stored.sim.QmSurrenderChar, 3);
    EXPECT_EQ(stored.sim.QmEarlySurrenderAce, -1);
    EXPECT_EQ(stored.sim.BonusPayoffs[15], 12);
    // One resolution on the page, 3, goes to two of seat 1's depth fields, while the second
    // resolution is kept in the set-up record alone.
    EXPECT_EQ(stored.seat.SeatDepthResolution1[0], 3);
    EXPECT_EQ(stored.seat.SeatDepthResolution3[0], 3);
    EXPECT_EQ(stored.sim.QmTcResolution2, 0);
}

// Seat 1's strategy name goes back as the page knows it: by the batch's own
// cell, or, with that cell empty, as the seat had it (never blanked).
TEST(RulesPage, SeatOnesStrategyNameIsKeptWhenTheBatchCellIsEmpty) {
    struct Case {
        const char* batchCell;
        const char* stored;
    };
    for (const Case& c : {Case{"", "Hi-Lo Full"}, Case{"Zen Count", "Zen Count"}}) {
        SCOPED_TRACE(c.batchCell);
        SetupPair setup;
        setup.seat.SeatPlayNumber[0] = 12;
        setup.seat.SeatPlayName[0] = "Hi-Lo Full";
        setup.seat.Reserved2380 = c.batchCell;
        RulesPage page = GetCFGQm(setup);
        // Stores into the same pair it was loaded from, since the empty-cell case depends on the
        // name the seat already holds.
        StoreRulesPage(page, 0, setup);
        EXPECT_EQ(trimRight(setup.seat.SeatPlayName[0]), c.stored);
    }
}

// The cap of 32000 keeps the amount inside the 16-bit field, whose largest value is 32767: "40000"
// is cut without a message. Text that is no number gives the message, leaves the field at its old
// 15 and sets the box to "0". Blanks around a number are accepted and dropped.
TEST(RulesPage, BlackjackPayoffIsCheckedAndCapped) {
    struct Case {
        const char* typed;
        bool message;
        std::int16_t field;
        const char* shown;
    };
    const Case cases[] = {
        {"40000", false, 32000, "32000"}, {"abc", true, 15, "0"}, {" 12 ", false, 12, "12"}};
    for (const auto& c : cases) {
        SimSetupRecord sim;
        sim.BonusPayoffs[15] = 15;
        RulesPage page;
        page.blackjackPayoff = c.typed;
        // Besides returning the message, the call rewrites the page's text, so the box has to be
        // shown again after a store.
        const auto message = StoreRuleOptions(page, sim);
        EXPECT_EQ(message.has_value(), c.message) << c.typed;
        if (message) {
            EXPECT_EQ(*message, "Non-Numeric Bonus amount for Blackjack pays");
        }
        EXPECT_EQ(sim.BonusPayoffs[15], c.field) << c.typed;
        EXPECT_EQ(page.blackjackPayoff, c.shown) << c.typed;
    }
}

// Each case sets up the boxes, changes one as a click would, and checks what the handler does to
// the others. One click can set off several changes: peek on 10 ticks one box and clears two.
TEST(RulesPage, InterlocksChain) {
    struct Case {
        const char* what;
        std::map<int, bool> before;
        int clicked;
        bool ticked;
        bool insuranceLocked;
        // Holds only the boxes the case is about; a box not listed is not checked.
        std::map<int, bool> after;
    };
    const Case cases[] = {
        {"peek on 10 ticks peek on ace, clears no hole card and early surrender",
         {{kNoHoleCard, true}, {kEarlySurrenderTen, true}},
         kPeekOnTen,
         true,
         false,
         {{kPeekOnTen, true}, {kPeekOnAce, true}, {kNoHoleCard, false}, {kEarlySurrenderTen, false}}},
        {"clearing peek on ace clears peek on 10",
         {{kPeekOnTen, true}, {kPeekOnAce, true}},
         kPeekOnAce,
         false,
         false,
         {{kPeekOnTen, false}, {kPeekOnAce, false}}},
        {"no hole card clears both peeks",
         {{kPeekOnTen, true}, {kPeekOnAce, true}},
         kNoHoleCard,
         true,
         false,
         {{kPeekOnTen, false}, {kPeekOnAce, false}, {kNoHoleCard, true}}},
        {"insurance locked by option 14", {}, kInsurance, true, true, {{kInsurance, false}}},
        {"insurance free", {}, kInsurance, true, false, {{kInsurance, true}}},
        {"multiple draws clears no ace splits",
         {{kNoAceSplits, true}},
         kMultipleDrawsAfterAceSplit,
         true,
         false,
         {{kNoAceSplits, false}}},
        {"early surrender clears peek on 10 only",
         {{kPeekOnTen, true}, {kPeekOnAce, true}},
         kEarlySurrenderTen,
         true,
         false,
         {{kPeekOnTen, false}, {kPeekOnAce, true}}},
    };
    for (const auto& c : cases) {
        RulesPage page;
        page.boxes = c.before;
        // The tick is changed before the call, as the handler works on the state after the click.
        // With insurance locked it takes the new tick off again.
        page.boxes[c.clicked] = c.ticked;
        ruleBoxClicked(page, c.clicked, c.insuranceLocked);
        for (const auto& [box, ticked] : c.after)
            EXPECT_EQ(page.box(box), ticked) << c.what << ": box " << box;
        // The settlement choice follows the no hole card box, so it has to be right after an
        // indirect change as well as after a direct click.
        EXPECT_EQ(page.settlementEnabled(), page.box(kNoHoleCard)) << c.what;
    }
}

TEST(WindowLogic, PagesSortAndMarks) {
    // The slide comes from the order of the two positions: to a later page is forward, to an
    // earlier one back.
    EXPECT_EQ(transitionTo(Page::Archives, pagePosition(Page::Home), false).slide, Slide::Forward);
    EXPECT_EQ(transitionTo(Page::Home, pagePosition(Page::Archives), false).slide, Slide::Back);
    const Transition opening = transitionTo(Page::Home, pagePosition(Page::Start), true);
    EXPECT_EQ(opening.slide, Slide::Opening);
    EXPECT_EQ(opening.milliseconds, 800);
    // The last argument is true here as it is for the opening, yet a move between two set-up pages
    // takes no time; the 800 milliseconds belong to the move away from Start.
    EXPECT_EQ(transitionTo(Page::Sim, pagePosition(Page::Rules), true).milliseconds, 0);

    struct SortCase {
        std::int16_t before, after;
    };
    // Both -1 and 0 go to 1, then 2, then back to 0. A value outside the cycle, such as 3, stays
    // as it is.
    for (const auto& c : {SortCase{-1, 1}, SortCase{0, 1}, SortCase{1, 2}, SortCase{2, 0}, SortCase{3, 3}})
        EXPECT_EQ(nextSortOrder(c.before), c.after) << c.before;

    BetStrategyRecord wong;
    EXPECT_FALSE(Marquee(wong, 0, 0).wonging);
    // A wong-out value alone is enough for the wonging mark; no condition has to be set. The other
    // two marks come from the two arguments, -1 for depth bets and 2 for two hands.
    wong.WongOutValue = 2;
    const OptionMarks marks = Marquee(wong, -1, 2);
    EXPECT_TRUE(marks.wonging && marks.depthBets && marks.twoHands);
}

// Gives each test its own folder, named after the test, with a table file of one record in it.
// Archive numbers depend on the files already there, so tests sharing a folder would disturb each
// other's numbers.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("zb_batch_archive_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; an old sl1.SZP would push the first number
        // to 2.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        QuillamTableRecordA a;
        a.RoundsByCell[0] = 1;
        writeQuillamRecords(folder_ / "temp.SZZ", {{1, a.toBytes()}});
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// The number is the first one after the counter with no archive file of that name. The counter is
// passed by reference and ends at the number used: from 5, with 6 and 7 taken, both become 8.
TEST_F(ArchiveTest, NumbersSkipTakenArchivesAndTheRecordIsKindY) {
    std::int32_t counter = 0;
    int saves = 0;
    BatchArchiveInfo info;
    info.simName = "First";
    info.roundsMillions = 50;
    const ArchivedBatch first = archiveBatch(
        folder_, counter, [&] { ++saves; }, info);
    EXPECT_TRUE(first.stored()) << first.zip.detail;
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.fileName, "sl1.SZP");
    EXPECT_TRUE(fs::exists(folder_ / "sl1.SZP"));
    const auto record = readArchiveLog(folder_, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ArchiveKind, "Y");
    // Rounds are given in millions and logged in full: 50 becomes 50,000,000. A float holds that
    // number exactly, so comparing for equality works.
    EXPECT_EQ(record->ArchiveRounds, 50'000'000.0f);
    EXPECT_EQ(saves, 1);

    counter = 5;
    // The files hold one letter and are no real archives; that a file of the name exists is enough
    // to skip its number.
    for (const char* taken : {"sl6.SZP", "sl7.SZP"})
        std::ofstream(folder_ / taken) << "x";
    EXPECT_EQ(archiveBatch(
                  folder_, counter, [] {}, info)
                  .number,
              8);
    EXPECT_EQ(counter, 8);
}

// Packs two batches, unpacks the second and compares its size, then tries an archive with a
// foreign entry and a number that has no file.
TEST_F(ArchiveTest, AnArchivedBatchUnpacksAndNothingElseDoes) {
    std::int32_t counter = 0;
    const ArchivedBatch archived = archiveBatch(
        folder_, counter, [] {}, BatchArchiveInfo{});
    ASSERT_TRUE(archived.stored());
    // A whole table file (10,032,764 bytes) comes back.
    writeQuillamRecords(folder_ / "temp.SZZ", {{322, Bytes(17564, 1)}});
    ASSERT_TRUE(archiveBatch(
                    folder_, counter, [] {}, BatchArchiveInfo{})
                    .stored());
    // Removed first, so the table file found after unpacking can only have come from the archive.
    fs::remove(folder_ / "temp.SZZ");
    EXPECT_TRUE(unpackBatchArchive(folder_, 2).ok());
    // The size matches record 322 lying after 321 records of 31,200 bytes, with its own 17,564
    // bytes at the end: 321 x 31,200 + 17,564.
    EXPECT_EQ(fs::file_size(folder_ / "temp.SZZ"), 10'032'764u);
    // An archive holding anything else is refused, the folder unchanged.
    ASSERT_TRUE(
        zipFiles(folder_ / "sl3.SZP", {{folder_ / "temp.SZZ", "temp.SZZ"}, {folder_ / "sl1.SZP", "x.exe"}})
            .ok());
    const ZipResult refused = unpackBatchArchive(folder_, 3);
    EXPECT_FALSE(refused.ok());
    // A search that may match only at position 0 tests how the message begins; the rest, which
    // depends on the cause, is left open.
    EXPECT_EQ(refused.message().rfind("Compression error: ", 0), 0u);
    EXPECT_FALSE(fs::exists(folder_ / "x.exe"));
    EXPECT_FALSE(unpackBatchArchive(folder_, 9).ok());
}

// A failed pack must leave no sl1.SZP behind, as a file of that name would count as a taken number
// and be offered as an archive.
TEST_F(ArchiveTest, MissingTableFileIsAFailureNotAnArchive) {
    fs::remove(folder_ / "temp.SZZ");
    std::int32_t counter = 0;
    const ArchivedBatch archived = archiveBatch(
        folder_, counter, [] {}, BatchArchiveInfo{});
    EXPECT_FALSE(archived.stored());
    EXPECT_FALSE(fs::exists(folder_ / "sl1.SZP"));
    EXPECT_EQ(archived.zip.message().rfind("Compression error: ", 0), 0u);
}

// The switch is found in either case and is followed by five digits: the deck count, three digits
// for the per cent dealt, and one last digit kept as ninth.
TEST(ViewerStart, CommandLine) {
    EXPECT_TRUE(hasViewerSwitch("/cl 80751"));
    EXPECT_FALSE(hasViewerSwitch("/Qm"));
    const auto start = parseViewerStart("/CL 80751");
    ASSERT_TRUE(std::holds_alternative<ViewerStart>(start));
    const auto& s = std::get<ViewerStart>(start);
    EXPECT_EQ(s.deckChoice, 0);
    EXPECT_EQ(s.ninth, 1);
    EXPECT_EQ(s.cardsBehindCut, 104);  // 25 % of 416 cards
    SettingsRecord settings;
    settings.QmSettings[1] = 3;
    // Three decks are 156 cards and 50 per cent is dealt, so 78 cards stay behind the cut.
    const auto three = std::get<ViewerStart>(parseViewerStart("/CL 30500"));
    applyViewerStart(three, settings);
    EXPECT_EQ(settings.QmSettings[1], 3);  // deck character 3 leaves the choice
    EXPECT_EQ(settings.QmSettings[2], 78);

    // In turn: no digits, four digits instead of five, a letter among them, and 150 per cent. Each
    // gives a message in place of a start.
    for (const char* bad : {"/CL", "/CL 8075", "/CL 8x751", "/CL 81501"})
        EXPECT_TRUE(std::holds_alternative<std::string>(parseViewerStart(bad))) << bad;

    // The result is either the number or a message, so a caller has to ask which one it holds.
    // Trailing blanks after the name are ignored.
    EXPECT_EQ(std::get<std::int32_t>(lastArchiveNumber("sl12.SZP    ")), 12);
    EXPECT_EQ(std::get<std::string>(lastArchiveNumber(std::string(12, '\0'))), "No archive file selected.");
    EXPECT_TRUE(std::holds_alternative<std::string>(lastArchiveNumber("slx.SZP")));
}

}  // namespace
}  // namespace batch_pages_cases

// The composition-dependent run on a scripted engine: the cards each row
// runs with, the table sets, the result values, the records written, an
// abort and a failed engine set-up.
#include "app/index/logic/cd_run.h"

#include <gtest/gtest.h>

#include "common/records/setup_pair.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb;
using namespace zb::index;

// Stands in for the real engine so that a run can be checked without computing anything: every
// search is logged with the cards and table set current at that moment, and the n-th search is
// answered with the n-th entry of `indexes`. A failure or an abort is scheduled by its count. The
// fixture below feeds set-up rows through runCompositionIndexes with this engine and compares the
// log, the rows shown and the report file; the value rule is checked on its own, without an
// engine, in the last test.
class ScriptedEngine : public CdEngine {
public:
    struct Search {
        std::array<int, 5> cards;
        bool suited;
        int dealer;
        std::string tableSet;
        run::IndexSearch which;
    };
    void reload(const std::string& name) override {
        // Counted before the comparison, so `failOnReload` is 1-based and its default of 0 never
        // matches.
        ++reloads;
        EXPECT_EQ(name, "zzzztempIx");
        if (failOnReload == reloads) throw std::runtime_error("zzzztempIx.zba is damaged");
    }
    void setCards(const std::array<int, 5>& c, bool s, int d) override {
        cards_ = c;
        suited_ = s;
        dealer_ = d;
    }
    // The last set stays in force, through a reload too, so a logged search carries an earlier
    // row's table set when its own row sets none.
    void setTableSet(const std::string& t) override { tableSet_ = t; }
    void search(run::IndexSearch which) override {
        // Logged before the abort check, so `abortOnSearch` counts from 1 and the aborting search
        // itself is in the log.
        searches.push_back({cards_, suited_, dealer_, tableSet_, which});
        if (abortOnSearch == static_cast<int>(searches.size())) aborted_ = true;
    }
    // Valid only after a search: with none logged the subtraction wraps round and at() throws, as
    // it does when the script has fewer entries than the run has searches.
    int index() const override { return indexes.at(searches.size() - 1); }
    float advantage() const override { return advantageResult; }
    ReportTables reportTables() override {
        ReportTables t;
        t.weight = [](int) { return 50000.0; };
        t.first = [](int) { return 5000.0; };
        t.second = [](int) { return 2500.0; };
        return t;
    }
    std::array<int, 5> cards() const override { return cards_; }
    int dealer() const override { return dealer_; }
    // Nothing resets the flag, so an engine that has aborted cannot serve a second run.
    bool aborted() const override { return aborted_; }

    std::vector<Search> searches;
    std::vector<int> indexes;
    int reloads = 0;
    int failOnReload = 0;
    int abortOnSearch = 0;
    float advantageResult = 0;

private:
    std::array<int, 5> cards_{};
    bool suited_ = false;
    int dealer_ = 0;
    std::string tableSet_;
    bool aborted_ = false;
};

class CdRun : public ::testing::Test {
protected:
    CdRun() {
        sim.DasChar = 1;
        sim.IndexFullReport = 0;
        addRow(10, {10, 6}, 6);  // 10,6 v 10 hit/stand
        addRow(10, {6, 5}, 1);   // 6,5 v 10 doubling
        addRow(1, {10, 6}, 7);   // insurance
    }
    // Fills the slot at the current count and then raises the count, so rows lie in the order they
    // are added; a suited row is marked by -1 in CdDecision.
    void addRow(int dealer, std::array<std::int16_t, 6> cards, int kind, bool suited = false) {
        const auto e = static_cast<std::size_t>(sim.CdCount);
        sim.CdDealerCard[e] = static_cast<std::int16_t>(dealer);
        sim.CdPlayerCards[e] = cards;
        sim.CdValue[e] = static_cast<std::int16_t>(kind);
        sim.CdDecision[e] = suited ? -1 : 0;
        ++sim.CdCount;
    }
    // Only `shown` starts afresh; the engine's log and counters go on from an earlier call, so a
    // second run in one test would read on in `indexes`.
    CdRunOutcome run() {
        shown.clear();
        return runCompositionIndexes(
            CdRunInputs{sim, seat, tensUncounted, folder.path(), folder / "temp.rep"}, engine,
            [this](const CdRowShown& row) { shown.push_back(row); });
    }
    zb::testing::TempFolder folder;
    SimSetupRecord sim;
    SeatSetupRecord seat;
    bool tensUncounted = false;
    ScriptedEngine engine;
    std::vector<CdRowShown> shown;
};

TEST_F(CdRun, RowsRunInOrderAndEachLeavesOneRecord) {
    engine.indexes = {0, 4, 3};
    const CdRunOutcome out = run();
    EXPECT_EQ(out.end, CdRunEnd::Finished);
    EXPECT_EQ(out.rowsDone, 3);
    EXPECT_EQ(engine.reloads, 3);  // every row from a freshly loaded engine
    // An ASSERT, because the lines after it index into the vector and must not run on a shorter
    // one.
    ASSERT_EQ(engine.searches.size(), 3u);
    EXPECT_EQ(engine.searches[0].which, run::IndexSearch::HardHitStand);
    EXPECT_EQ(engine.searches[1].which, run::IndexSearch::Double);
    EXPECT_EQ(engine.searches[1].tableSet, "HD");
    EXPECT_EQ(engine.searches[2].which, run::IndexSearch::Insurance);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].view.listText, "Hit < 0");
    EXPECT_EQ(shown[1].view.listText, "DD >= 4");
    EXPECT_EQ(shown[2].view.listText, "Insure >= 3");
    const auto records = readIndexReportFile(folder / "temp.rep");
    ASSERT_EQ(records.size(), 3u);
    // Compares just the 38 characters of the expected text, so whatever follows it in the title
    // does not matter.
    EXPECT_EQ(records[1].Title.substr(0, 38), "Hard Double Down - 6,5 vs. 10: DD >= 4");
    // The engine's pair is the set-up in memory.
    EXPECT_EQ(loadSetupPair(folder.path(), "zzzztempIx").sim.CdCount, 3);
}

TEST_F(CdRun, AnAceSecondRunsFirstAndPairsAndSurrenderTakeTheDasRule) {
    // Drops the fixture's three rows; the new ones overwrite their slots from 0.
    sim.CdCount = 0;
    addRow(5, {7, 1}, 4, true);  // A,7 stored as 7,A
    addRow(10, {8, 8}, 3);
    addRow(10, {10, 6}, 5);
    addRow(10, {10, 6}, 0);  // no kind: no record
    // Three answers for four rows: the row of kind 0 makes no search and so uses up none.
    engine.indexes = {1, 2, 0};
    EXPECT_EQ(run().end, CdRunEnd::Finished);
    ASSERT_EQ(engine.searches.size(), 3u);
    EXPECT_EQ(engine.searches[0].cards, (std::array<int, 5>{1, 7, 0, 0, 0}));
    EXPECT_TRUE(engine.searches[0].suited);
    EXPECT_EQ(engine.searches[1].tableSet, "DAS");
    EXPECT_EQ(engine.searches[2].tableSet, "DAS");
    // 8,8 against 10: told reversed.
    EXPECT_EQ(shown[1].value, 2 - 31500);
    EXPECT_EQ(shown[1].view.listText, "Split < 2");
    EXPECT_EQ(shown[1].record.Title.substr(0, 39), "Splitting Pairs - 8,8 vs. 10: Split < 2");
    EXPECT_EQ(readIndexReportFile(folder / "temp.rep").size(), 3u);
}

TEST_F(CdRun, AbortKeepsTheRowsDoneAndAFailedSetUpNamesTheFile) {
    engine.indexes = {0, 4, 3};
    // The first row is complete when the second search aborts, hence one row done and one record,
    // and the scripted 4 is never reported.
    engine.abortOnSearch = 2;
    CdRunOutcome out = run();
    EXPECT_EQ(out.end, CdRunEnd::Aborted);
    EXPECT_EQ(out.message, "Aborted.");
    EXPECT_EQ(out.rowsDone, 1);
    EXPECT_EQ(readIndexReportFile(folder / "temp.rep").size(), 1u);

    // With the first run's report gone, the single record counted at the end can come only from
    // the failing run.
    std::filesystem::remove(folder / "temp.rep");
    ScriptedEngine failing;
    failing.indexes = {0, 4, 3};
    // The first row runs through and the second row's reload throws; the run must turn that
    // exception into a Failed outcome carrying its text, and keep the first record.
    failing.failOnReload = 2;
    out = runCompositionIndexes(CdRunInputs{sim, seat, false, folder.path(), folder / "temp.rep"}, failing,
                                [](const CdRowShown&) {});
    EXPECT_EQ(out.end, CdRunEnd::Failed);
    EXPECT_NE(out.message.find("zzzztempIx.zba"), std::string::npos);
    EXPECT_EQ(readIndexReportFile(folder / "temp.rep").size(), 1u);
}

TEST(CdRowValue, NoCountRuleAdjustmentEdgesAndReversal) {
    struct Case {
        int kind;
        bool decimal, tensUncounted;
        int index;
        float advantage;
        int irc, first, dealer;
        long value;
    };
    // Each line gives kind, decimal, tensUncounted, index, advantage, irc, first card, dealer and
    // the expected value. With irc 2 an index of 4 becomes 4 - 2 = 2, while 38 and -38 go to the
    // edges unshifted. With tens uncounted the advantage picks the edge and the index of 4 has no
    // effect; 0.0 is tested because the kinds treat the tie differently. A pair of 8s is reversed
    // against 9, giving 2 - 31500 = -31498, but not against 8, and an edge stays an edge even
    // where the pair would be reversed.
    const std::vector<Case> cases = {
        {1, false, false, 4, 0, 0, 6, 5, 4},
        {1, false, false, 4, 0, 2, 6, 5, 2},           // the adjustment taken off
        {1, false, false, 38, 0, 2, 6, 5, kTopEdge},   // edges are not adjusted
        {1, false, false, -38, 0, 2, 6, 5, kBottomEdge},
        {1, false, true, 4, 0.0f, 0, 6, 5, kBottomEdge},  // doubling: always when AdVan >= 0
        {1, false, true, 4, -0.1f, 0, 6, 5, kTopEdge},
        {6, false, true, 4, 0.0f, 0, 10, 10, kTopEdge},  // hit/stand: bottom only when AdVan > 0
        {6, false, true, 4, 0.1f, 0, 10, 10, kBottomEdge},
        {7, false, true, 4, 0.0f, 0, 10, 1, kBottomEdge},  // insurance: bottom when AdVan <= 0
        {7, false, true, 4, 0.1f, 0, 10, 1, kTopEdge},
        {7, true, false, 35, 0, 2, 10, 1, 35},  // decimal insurance: tenths as they are
        {7, true, true, 35, 0.1f, 0, 10, 1, 38},
        {3, false, false, 2, 0, 0, 8, 9, 2 - 31500},
        {3, false, false, 2, 0, 0, 8, 8, 2},
        {3, false, false, 38, 0, 0, 8, 10, kTopEdge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " index " << c.index << " AdVan " << c.advantage);
        EXPECT_EQ(rowValue(c.kind, c.decimal, c.tensUncounted, c.index, c.advantage, c.irc, c.first, c.dealer),
                  c.value);
    }
}

}  // namespace

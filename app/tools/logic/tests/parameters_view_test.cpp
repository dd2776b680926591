// The parameters view: both tables from a set-up (rows, labels, the sort,
// what is on), the seat limit, and the seats of an archive payload.
#include "app/tools/logic/parameters_view.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/archive/run_archive.h"
#include "common/testing/temp_folder.h"

namespace zb::tools {
namespace parameters_view_cases {

using setup::Ctl;
using setup::FormControls;

int rowOf(const ParametersTables& t, const std::string& label) {
    for (int r = 1; r < t.G9.rows(); ++r)
        if (t.G9.text(r, 0) == label) return r;
    return -1;
}

TEST(ParametersView, ParametersTableReadsTheSpinnersAndLists) {
    FormControls c;
    c.setValue({Ctl::sp, 13}, 5);
    c.setValue({Ctl::sp, 12}, 2);
    c.setValue({Ctl::sp, 10}, 78);
    c.setValue({Ctl::sp, 0}, 6);
    c.setValue({Ctl::sp, 1}, 100);
    c.setValue({Ctl::sp, 9}, 3);
    c.setValue({Ctl::sp, 14}, 1);
    c.setValue({Ctl::sp, 82}, 3);
    c.setValue({Ctl::cmbPen}, 2);
    SimSetupRecord z;
    SeatSetupRecord s;
    s.SeatTcRounding[0] = 2;
    ParametersTables t = buildParametersTables(c, z, s);
    ASSERT_EQ(t.G8.rows(), kParameterRows);
    const std::pair<const char*, const char*> rows[] = {
        {"Parameters", "Parameters"},
        {"Rounds per shoe", "5"},
        {"Burn cards", "2"},
        {"Shuffle point", "78"},
        {"Decks", "6"},
        {"Hands per hour", "100"},
        {"Players", "3"},
        {"Players come & go", "1"},
        {"Your Seat", "3"},
        {"TC Calculation", "Floor"},
        {"Shuffle at", "Variable Cut Card"},
    };
    for (int r = 0; r < kParameterRows; ++r) {
        EXPECT_EQ(t.G8.text(r, 0), rows[r].first);
        EXPECT_EQ(t.G8.text(r, 1), rows[r].second);
    }
    // The Rule of X replaces the rounds per shoe.
    s.PlayersPlusRoundsOn = -1;
    c.setValue({Ctl::sp, 16}, 6);
    t = buildParametersTables(c, z, s);
    EXPECT_EQ(t.G8.text(1, 0), "Rule of");
    EXPECT_EQ(t.G8.text(1, 1), "6");
}

TEST(ParametersView, SeatLimitFollowsTheSimulator) {
    FormControls c;
    SeatSetupRecord s;
    SimSetupRecord z;
    z.PlayersChar = 5;
    const std::pair<int, int> cases[] = {{0, 1}, {1, 5}, {2, 1}, {3, 1}, {4, 5}};
    for (auto [simulator, seats] : cases) {
        z.SimulatorType = static_cast<std::int16_t>(simulator);
        EXPECT_EQ(buildParametersTables(c, z, s).seatMaximum, seats) << simulator;
    }
}

TEST(ParametersView, RulesTableHoldsFiftySevenSortedRows) {
    FormControls c;
    SimSetupRecord z;
    SeatSetupRecord s;
    z.BonusPayoffs[0] = 25;  // AJ Blackjack
    z.BonusPayoffs[2] = 15;  // AJ Black
    z.BonusFlags[2] = -1;
    z.BonusPayoffs[15] = 15;
    c.setChecked({Ctl::optx, 2}, true);
    c.setChecked({Ctl::optx, 6}, true);
    c.select({Ctl::OptNH, 1});  // chosen, but the hole card is dealt: shown off
    c.setValue({Ctl::cmbHDD}, 2);
    c.setValue({Ctl::cmbSDD}, 0);
    c.setValue({Ctl::sp, 2}, 4);
    c.setValue({Ctl::sp, 3}, 2);
    const ParametersTables t = buildParametersTables(c, z, s);
    ASSERT_EQ(t.G9.rows(), kRuleRows + 1);
    ASSERT_EQ(t.rules.size(), static_cast<std::size_t>(kRuleRows));
    EXPECT_EQ(t.G9.text(0, 0), "Rules");
    for (std::size_t r = 1; r < t.rules.size(); ++r)
        EXPECT_LE(t.rules[r - 1].label, t.rules[r].label);
    const int black = rowOf(t, "AJ Black pays 15:10");
    const int blackjack = rowOf(t, "AJ Blackjack pays 25:10");
    ASSERT_GT(black, 0);
    ASSERT_GT(blackjack, 0);
    EXPECT_LT(black, blackjack);
    struct Case {
        const char* label;
        bool on;
    };
    const Case cases[] = {
        {"AJ Black pays 15:10", true},
        {"AJ Blackjack pays 25:10", false},
        {"Late Surrender ", true},
        {"Dealer hits soft 17", true},
        {"Original Bets & Busted (OBBO)", false},
        {"Blackjack pays 15:10", false},
        {"DD on 11 or 10", true},
        {"DD on No soft hand", true},
        {"Split to 4 hands", true},
        {"DD on 2 cards", true},
        {"Redouble", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const int row = rowOf(t, k.label);
        ASSERT_GT(row, 0);
        EXPECT_EQ(t.G9.text(row, 1), k.on ? kRuleOn : "");
        EXPECT_EQ(t.G9.cell(row, 0).back, k.on ? grid::colours::kGreen : grid::colours::kLightGrey);
    }
    // Without a hole card the chosen settlement is on.
    c.setChecked({Ctl::optx, 23}, true);
    const ParametersTables noHole = buildParametersTables(c, z, s);
    EXPECT_EQ(noHole.G9.text(rowOf(noHole, "Original Bets & Busted (OBBO)"), 1), kRuleOn);
}

// A current-layout payload of three seats, each seat's names telling it.
Bytes threeSeatPayload() {
    ArchiveContents contents;
    for (int k = 0; k < 3; ++k) {
        BetStrategyRecord bet;
        bet.BetName = "Bets of seat " + std::to_string(k + 1);
        PlayStrategyRecord play;
        play.StrategyName = "Play of seat " + std::to_string(k + 1);
        contents.betRecords[static_cast<std::size_t>(k)] = bet.toBytes();
        contents.playRecords[static_cast<std::size_t>(k)] = play.toBytes();
    }
    return buildArchivePayload(contents);
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ParametersView, ArchivedSeatIsReadFromThePayload) {
    zb::testing::TempFolder folder;
    const auto payload = folder.path() / "temp.SZZ";
    writeBytes(payload, threeSeatPayload());
    const ArchivedSeatStrategies third = readArchivedSeat(payload, 3);
    ASSERT_TRUE(third.bet.has_value());
    EXPECT_EQ(third.bet->BetName.substr(0, 14), "Bets of seat 3");
    EXPECT_EQ(third.play.StrategyName.substr(0, 14), "Play of seat 3");
    EXPECT_EQ(readArchivedSeat(payload, 1).play.StrategyName.substr(0, 14), "Play of seat 1");
}

TEST(ParametersView, DamagedPayloadsAreRefusedNamingTheFile) {
    zb::testing::TempFolder folder;
    const auto payload = folder.path() / "temp.SZZ";
    const auto refusal = [&](int seat) -> std::string {
        try {
            readArchivedSeat(payload, seat);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    };
    // Missing: nothing is created.
    EXPECT_NE(refusal(1).find("temp.SZZ"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(payload));
    // Short.
    writeBytes(payload, Bytes(1000, 0));
    EXPECT_NE(refusal(1).find("temp.SZZ"), std::string::npos);
    // Foreign: long enough, no marker.
    writeBytes(payload, Bytes(archive::kPayloadSize, 7));
    EXPECT_NE(refusal(1).find("temp.SZZ"), std::string::npos);
    // Seat records past the end of a cut payload.
    Bytes cut = threeSeatPayload();
    cut.resize(cut.size() - 3 * archive::kSeatStride);
    writeBytes(payload, cut);
    EXPECT_NE(refusal(7).find("past the end"), std::string::npos);
    EXPECT_NE(refusal(8).find("not a seat"), std::string::npos);
}

TEST(ParametersView, OlderLayoutShowsPlayingOnly) {
    zb::testing::TempFolder folder;
    const auto payload = folder.path() / "temp.SZZ";
    Bytes bytes(archive::kPayloadSize, 0);
    ByteImage image(std::move(bytes));
    image.setI32(300000, archive::kMarker5007);
    // Seats from P + 17,123: seat 2's playing record after two 5,007-byte
    // betting records and one playing record.
    const std::size_t seat2Play = 300000 + 17123 + 5007 + 17008 + 5007;
    image.setText(seat2Play, 30, "Older seat 2");
    writeBytes(payload, image.bytes());
    const ArchivedSeatStrategies seat = readArchivedSeat(payload, 2);
    EXPECT_FALSE(seat.bet.has_value());
    EXPECT_EQ(seat.play.StrategyName.substr(0, 12), "Older seat 2");
}

}  // namespace parameters_view_cases
}  // namespace zb::tools

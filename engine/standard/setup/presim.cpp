// Reading the set-up pair for a Standard run: the statistics emptied, the
// rules, the heat and carding switches, the table (players, the tracked
// seat, what the tracked player sees of the neighbours), the shoe, the fixed
// bonuses, the other seats' fixed strategy, the counting-by-inference
// strategy and the logs. Everything is keyed to the tracked player, the
// seat set-up's first player.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/records/count_inference_record.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "engine/class/rounding.h"
#include "engine/quillam/depth_betting_setup.h"
#include "engine/setup/newsim_steps.h"
#include "engine/standard/setup/setup_steps.h"
#include "engine/standard/standard.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

namespace {

namespace fs = std::filesystem;

}  // namespace

void buildOtherSeatStrategy(ZbG& g) {
    auto& st = g.standard;
    const auto& sim = g.setup.SimSetup;
    for (auto* table : {st.OtherSplit, st.OtherHardDouble, st.OtherHardHit, st.OtherSoftHit})
        std::fill_n(table, kOtherSeatCells, int16_t{0});
    auto mark = [](int16_t* table, int up, int t, int16_t v = -1) { table[30 * (up - 1) + t] = v; };
    for (int up = 1; up <= 10; ++up) {
        // Splits: aces and eights always, twos and threes against 4..7,
        // sevens against 2..7.
        mark(st.OtherSplit, up, 1);
        mark(st.OtherSplit, up, 8);
        if (up >= 4 && up <= 7) {
            mark(st.OtherSplit, up, 2);
            mark(st.OtherSplit, up, 3);
        }
        if (up >= 2 && up <= 7) mark(st.OtherSplit, up, 7);
        // Doubles: 11 against 2..10, 10 against 2..9.
        if (up >= 2) mark(st.OtherHardDouble, up, 11);
        if (up >= 2 && up <= 9) mark(st.OtherHardDouble, up, 10);
        // Hard hits: up to 11 always, up to 16 against an ace and 7..10, 12
        // against 2 and 3.
        for (int t = 2; t <= 11; ++t) mark(st.OtherHardHit, up, t);
        if (up == 1)
            for (int t = 2; t <= 16; ++t) mark(st.OtherHardHit, up, t);
        if (up >= 7)
            for (int t = 12; t <= 16; ++t) mark(st.OtherHardHit, up, t);
        if (up == 2 || up == 3) mark(st.OtherHardHit, up, 12);
        // Soft hits (the ace counted 1): soft 13..17 always, soft 18 against
        // an ace and 7..10.
        for (int t = 2; t <= 6; ++t) mark(st.OtherSoftHit, up, t);
        if (up == 1 || up >= 7) mark(st.OtherSoftHit, up, 7);
    }
    // A table that splits to one hand does not split.
    if (sim.MaxSplitHands == 1) std::fill_n(st.OtherSplit, kOtherSeatCells, int16_t{0});
    if (sim.OtherPlayersKind == 1) {
        for (int up = 1; up <= 10; ++up) mark(st.OtherSoftHit, up, 8, 0);
        for (int up = 2; up <= 6; ++up) mark(st.OtherHardDouble, up, 9);
        for (int up = 5; up <= 6; ++up) mark(st.OtherHardDouble, up, 8);
    } else if (sim.OtherPlayersKind == 2) {
        for (int up = 1; up <= 10; ++up)
            for (int t = 12; t <= 16; ++t) mark(st.OtherHardHit, up, t, 0);
    }
}

void readInferenceStrategy(ZbG& g) {
    const int32_t number = g.setup.SeatSetup.SeatInferenceNumber[0];
    const fs::path file = zb::countInferencePath(g.props.strategyFolder(), number);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        refuseSetup(g, "Counting-by-inference strategy file " + file.filename().string() +
                           " is not in the data folder; the run was not started.");
    zb::CountInferenceRecord record;
    std::string problem;
    try {
        record = zb::readCountInference(g.props.strategyFolder(), number);
    } catch (const zb::FileError& e) {
        problem = e.what();
    }
    if (!problem.empty()) refuseSetup(g, problem);
    auto& st = g.standard;
    std::copy_n(record.HandSizeValues.begin(), kInferenceActionCells, st.InferenceByAction);
    std::copy_n(record.DrawnCardValues.begin(), kInferenceCardCells, st.InferenceByCard);
    st.InferenceMode = record.InferenceMethod;
}

void preSim(ZbG& g, std::string& name) {
    auto& setup = g.setup;
    auto& st = g.standard;

    // 1. The run's statistics and per-run lists start empty.
    g.stats.clearStatistics();
    std::memset(setup.SideCountValues, 0, sizeof setup.SideCountValues);
    std::memset(setup.SecondBox, 0, sizeof setup.SecondBox);
    g.run.CdPresent2 = g.run.CdPresent3 = g.run.CdSurrenderPresent = g.run.CdDoublePresent = g.run.CdSplitPresent = 0;
    g.play.ChunkCount = 0;
    g.props.SessFull = 0;
    g.props.Abort = 0;
    static constexpr int32_t kSteps[9] = {0, 2, 1, -1, -2, -3, -4, -5, -6};
    for (int i = 1; i <= 8; ++i) setup.StepTable[i] = kSteps[i];
    for (int n = 1; n <= 500; ++n) setup.ExpectedAces[n] = roundToInteger(n / 13.0);
    setup.TrackStart = setup.TrackEnd = setup.TrackCards = 9999;

    // 2. The set-up pair.
    readSetupPair(g, name);
    auto& sim = setup.SimSetup;
    auto& seat = setup.SeatSetup;
    const int32_t players = seat.PlayerCount;
    if (players < 1 || players > kMaxSeats)
        refuseSetup(g, "Seat set-up file " + setup.SeatFilePath + ": " + std::to_string(players) +
                           " players (1 to 7 can play); the run was not started.");
    if (sim.CustomTcRows[0] < 0 || sim.CustomTcRows[0] > 24)
        refuseSetup(g, "Set-up file " + setup.SetupFilePath + ": the custom true-count table has " +
                           std::to_string(sim.CustomTcRows[0]) + " rows (at most 24); the run was not started.");

    // 3. Heat: the two levels, their periods.
    setup.HeatOn1 = sim.HeatOn[0] != 0 ? -1 : 0;
    setup.HeatOn2 = sim.HeatOn[1] != 0 ? -1 : 0;
    setup.HeatOn3 = 0;
    st.HeatOn = setup.HeatOn1 | setup.HeatOn2;
    for (int i = 0; i < 4; ++i) setup.HeatPeriods[i] = sim.HeatPeriods[static_cast<std::size_t>(i)];

    // 4. Hole-carding, next-carding, partial hole-carding; the statistics
    //    filter.
    setup.HoleCardingSwitch = sim.PartialHoleCarding != 0 ? 0 : sim.HoleCardingOn;
    setup.NextCardingSwitch = sim.NextCardingOn;
    setup.PartialHoleCardingSwitch = sim.PartialHoleCarding;
    setup.TrackingCutOn = sim.CutKind == 4 ? -1 : 0;
    st.StatsFilterOn = sim.DataLimitKind != 0 ? -1 : 0;

    // 5. Seats: one box per player, the tracked player first in the set-up.
    for (int s = 0; s < kMaxSeats; ++s) setup.SeatPlayer[s] = static_cast<int16_t>(s);
    setup.SeatCount = players;
    setup.SeatCountCut = players;
    setup.LastPlayerFirstSeat = players - 1;

    // 6. Rules.
    takeRuleSwitches(g);
    const bool faceDownCode = sim.FaceDownChar == 1;
    g.props.CBI = (seat.SeatInferenceNumber[0] != 0 && faceDownCode) ? -1 : 0;
    st.InferenceData = faceDownCode ? seat.InferenceDataOn : 0;
    st.MultiCardSurrender = sim.MultiCardSurrender;
    st.DoubleDownRescue = sim.DoubleDownRescue;
    st.DiscardDouble = sim.DiscardDouble;
    st.DiscardSplit = sim.DiscardSplit;
    st.ResplitFirstHandOnly = sim.ResplitFirstHandOnly;
    st.UpCardExchange = sim.Reserved14605[2];
    st.StatsPlainTC = sim.Reserved7997;
    st.EasyCountOn = std::any_of(sim.SimpleCountOptions.begin(), sim.SimpleCountOptions.end(),
                                 [](int16_t v) { return v != 0; })
                         ? -1
                         : 0;

    // 7. The logs ("KLog2.ZB" is created and left empty in this build).
    reopenHandLogs(g, name);

    // 8. The table: players, their range, the tracked seat, what the tracked
    //    player sees of the neighbours, and when the count is taken again.
    st.Players = st.PlayersMax = players;
    st.PlayersMin = std::clamp<int32_t>(players - sim.SkipPlayers, 1, players);
    st.TrackedSeat = std::clamp<int32_t>(sim.YourSeat, 1, players);
    const bool faceDown = setup.CardsFaceDown == -1;
    // PeekRight holds the seat before the tracked one, PeekLeft the seat
    // after it (as the fullest build names them).
    setup.PeekRight[0] = faceDown ? seat.SeatPeekRight[0] : 0;
    setup.PeekLeft[0] = faceDown ? seat.SeatPeekLeft[0] : 0;
    if (st.TrackedSeat == 1) setup.PeekRight[0] = 0;
    if (st.TrackedSeat == st.Players) setup.PeekLeft[0] = 0;
    setup.PeekEither[0] = setup.PeekLeft[0] | setup.PeekRight[0];
    setup.TcBeforeInsurance[0] = seat.SeatTcBeforeInsurance[0];
    setup.TcBeforeFirstDecision[0] = seat.SeatTcBeforeFirstDecision[0];
    setup.TcBeforeCloseDecision[0] = seat.SeatTcBeforeCloseDecision[0];
    setup.SeenBasisCards[0] = seat.SeatCardsSeenBasis[0] == 0 ? -1 : 0;
    setup.SeenBasisTray[0] = seat.SeatCardsSeenBasis[0] == 1 ? -1 : 0;
    setup.CsmOn = sim.CsmOn;

    // 9, 10. The shoe, its decks and shuffle point. Ten-count insurance pays
    //        when the tens are more than a third of the unseen cards.
    readShoeAndDecks(g);
    st.InsTensThreshold = 3 * sim.ShoeContents[9];
    const bool spanish = (sim.ShoeContents[8] == 24 && sim.ShoeContents[9] == 72) ||
                         (sim.ShoeContents[8] == 32 && sim.ShoeContents[9] == 96);
    st.NoPipTens = spanish ? -1 : 0;

    // 11. Fixed bonuses; "Suited BJ" counts among them but pays nothing here.
    readFixedBonuses(g);
    setup.BonusValue[4] = 0;

    // 12. Derived constants.
    const int32_t n = setup.ShoeSize;
    g.play.ExactPairP =
        setup.ExactPairs != 0 ? static_cast<float>((n / 13.0f - 1.0f) / (4.0f * n / 13.0f - 1.0f)) : 0.0;
    setup.CountKind = 1;

    // 13. The other seats' fixed strategy.
    buildOtherSeatStrategy(g);

    // 14. Counting by inference.
    if (g.props.CBI != 0) readInferenceStrategy(g);

    // 15. Sessions without the extension rule never extend.
    if (sim.SessionOptions[7] != -1) sim.SessionExtendCount = 999;

    // 16. A batch that bets by depth takes its count slots from the
    //     depth-betting table.
    if constexpr (kBuild.batchTables) quillam::readDepthBetting(g, sim.DepthBettingOn != 0);
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg

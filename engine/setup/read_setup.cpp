// Reading the set-up pair: the rule switches, the shoe, the seats and their
// players, the shuffle point, the fixed bonuses and the logs of a run.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/records/file_io.h"
#include "engine/class/rounding.h"
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

namespace fs = std::filesystem;

int32_t isOne(uint8_t c) { return c == 1 ? -1 : 0; }
int32_t negatedCode(uint8_t c) { return -static_cast<int32_t>(c); }

// Deletes a log file of any letter case; a missing file is no error.
void deleteLog(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::remove(folder / name, ec);
    if (auto found = zb::findFileNoCase(folder, name)) fs::remove(*found, ec);
}

std::FILE* openLog(const fs::path& file) {
    std::FILE* f = std::fopen(file.string().c_str(), "w+b");
    if (!f) throw zb::EngineError("Cannot open the log file " + file.string());
    return f;
}

}  // namespace

void ZbG::PreSim(std::string& xx) {
    if constexpr (!kBuild.roundLoop) return;

    // 1. Statistics of the run and per-seat lists.
#define ZBG_CLEAR(t) std::memset(t, 0, sizeof(t));
    ZBG_CLEAR(zxstatspldep_) ZBG_CLEAR(zxstatcrddep_) ZBG_CLEAR(zxstathndocc2_) ZBG_CLEAR(zxstathndocc_)
    ZBG_CLEAR(zxstatuwlhnd_) ZBG_CLEAR(zxstatbethnd_) ZBG_CLEAR(zxstatwindep_) ZBG_CLEAR(zxstatRCdep_)
    ZBG_CLEAR(zxstattiedep_) ZBG_CLEAR(zxstatTCdep_) ZBG_CLEAR(zxply1tablupI_) ZBG_CLEAR(zxply1tablup_)
    ZBG_CLEAR(zxply1tabdpuI_) ZBG_CLEAR(zxply1tabdpu_) ZBG_CLEAR(zxhtvdocctab_) ZBG_CLEAR(zxspvdocctab_)
    ZBG_CLEAR(zxtotunbethd_) ZBG_CLEAR(zxtotunbetsp_) ZBG_CLEAR(zxstreakhnds_) ZBG_CLEAR(zxstreakhurs_)
    ZBG_CLEAR(zxstreakunhr_) ZBG_CLEAR(zxsttccntoccf_) ZBG_CLEAR(zxsttccnthdwf_) ZBG_CLEAR(zxsttccnthdtf_)
    ZBG_CLEAR(zxsttccntpbjf_) ZBG_CLEAR(zxsttccnttubf_) ZBG_CLEAR(zxsttccnttwlf_) ZBG_CLEAR(zxsttccntsplf_)
    ZBG_CLEAR(zxsttccntsqrf_) ZBG_CLEAR(zxsttccntsqhf_) ZBG_CLEAR(zxsttccntsqnf_) ZBG_CLEAR(zxinf_)
    ZBG_CLEAR(zxinfn_) ZBG_CLEAR(zxinfu_) ZBG_CLEAR(zxinfb_) ZBG_CLEAR(zxinfnb_) ZBG_CLEAR(zxinfub_)
    ZBG_CLEAR(zxstrccntocc_) ZBG_CLEAR(zxstrccnthdw_) ZBG_CLEAR(zxstrccnthdt_) ZBG_CLEAR(zxstrccntpbj_)
    ZBG_CLEAR(zxstrccnttub_) ZBG_CLEAR(zxstrccnttwl_) ZBG_CLEAR(zxstrccntspl_) ZBG_CLEAR(zxsttccntRounds_)
    ZBG_CLEAR(zxxBonusNumBet_) ZBG_CLEAR(zxxBonusTotBet_) ZBG_CLEAR(zxxBonusNumWon_)
    ZBG_CLEAR(SideCountValues) ZBG_CLEAR(SecondBox) ZBG_CLEAR(SeatPlayer)
#undef ZBG_CLEAR

    // 2. Run state.
    SessFull = 0;
    Abort = 0;
    static constexpr int32_t kSteps[9] = {0, 2, 1, -1, -2, -3, -4, -5, -6};
    for (int i = 1; i <= 8; ++i) StepTable[i] = kSteps[i];
    TrackStart = TrackEnd = TrackCards = 9999;

    // 3.
    for (int n = 1; n <= 500; ++n) ExpectedAces[n] = roundToInteger(n / 13.0);

    // 4. The two records.
    const fs::path folder(Path);
    try {
        zb::SetupPair pair = zb::readSetupPairOrZeros(folder, xx);
        SimSetup = std::move(pair.sim);
        SeatSetup = std::move(pair.seat);
    } catch (const std::exception& e) {
        throw zb::EngineError(std::string("Cannot read the set-up ") + xx + ": " + e.what());
    }
    SetupName = xx;
    SetupFilePath = (folder / (zb::setupFileStem(xx) + zb::kSimSetupExtension)).string();
    SeatFilePath = (folder / (zb::setupFileStem(xx) + zb::kSeatSetupExtension)).string();
    auto& sim = SimSetup;
    auto& seat = SeatSetup;
    const int32_t players = seat.PlayerCount;
    if (players < 1 || players > kMaxSeats)
        throw zb::EngineError("Seat set-up file " + SeatFilePath + ": " + std::to_string(players) +
                              " players (1 to 7 can play)");
    for (auto& rule : sim.CustomRulePayoffs) {
        const int64_t fixed = rule[1] + static_cast<int64_t>(players - 1) * rule[4];
        if (fixed < INT32_MIN || fixed > INT32_MAX)
            throw zb::EngineError("Set-up file " + SetupFilePath + ": custom rule envy bonus " +
                                  std::to_string(rule[4]) + " is too large");
        rule[1] = static_cast<int32_t>(fixed);
    }
    for (int p = 0; p < players; ++p) {
        const int rows = sim.CustomTcRows[static_cast<std::size_t>(p)];
        if (rows < 0 || rows > 24)
            throw zb::EngineError("Set-up file " + SetupFilePath + ": custom true-count table of player " +
                                  std::to_string(p + 1) + " has " + std::to_string(rows) + " rows (at most 24)");
    }

    // 5. Strategy-set switches.
    HeatOn1 = HeatOn2 = HeatOn3 = 0;
    for (int i = 0; i < 4; ++i) HeatPeriods[i] = sim.HeatPeriods[static_cast<std::size_t>(i)];
    HoleCardingSwitch = sim.PartialHoleCarding != 0 ? 0 : sim.HoleCardingOn;
    NextCardingSwitch = sim.NextCardingOn;
    PartialHoleCardingSwitch = sim.PartialHoleCarding;
    TrackingCutOn = sim.CutKind == 4 ? -1 : 0;

    // 6. Seats: a player's further hands sit in the seats after its first.
    int32_t seats = 0;
    for (int p = 0; p < players; ++p) {
        // A player always plays at least one hand.
        const int32_t hands = std::max<int32_t>(seat.SeatHands[static_cast<std::size_t>(p)], 1);
        if (seats + hands > kMaxSeats)
            throw zb::EngineError("Seat set-up file " + SeatFilePath + ": the players' hands need " +
                                  std::to_string(seats + hands) + " seats (the table has 7)");
        LastPlayerFirstSeat = seats;
        for (int h = 0; h < hands; ++h) {
            SecondBox[seats] = h > 0 ? -1 : 0;
            ++seats;
        }
    }
    seat.PlayerCount = static_cast<int16_t>(seats);
    int16_t owner = -1;
    for (int s = 0; s < seats; ++s) {
        if (SecondBox[s] == 0) ++owner;
        SeatPlayer[s] = owner;
    }
    SeatCount = seats;
    SeatCountCut = seats;

    // 7. Rule switches.
    DoubleAfterSplit = isOne(sim.DasChar);
    BurnCards = sim.BurnCards;
    BurnSeen = negatedCode(sim.BurnSeenChar);
    BurnAfterRound = negatedCode(sim.BurnEachRoundChar);
    DealerCompletes = negatedCode(sim.DealerCompletesChar);
    ZombieTotal = negatedCode(sim.ZombieChar) != 0 ? 23 : 1001;
    DealerPushTotal = negatedCode(sim.Push22Char) != 0 ? 22 : 1001;
    DownUnderTotal = negatedCode(sim.DownUnderChar) != 0 ? 22 : 1001;
    DrawToSplitAces = isOne(sim.DrawSplitAcesChar);
    AceElevenOn = isOne(sim.AceElevenChar);
    Mass = sim.MassiveData;
    LastCardDealt = negatedCode(sim.LastCardChar);
    DealerHitsSoft17 = isOne(sim.H17Char);
    NaturalPayout = sim.BonusFlags[15] == -1 ? sim.BonusPayoffs[15] : 10;
    CardsFaceDown = negatedCode(sim.FaceDownChar);
    DoubleCardLimit = sim.DoubleMaxCards;
    ExactPairs = negatedCode(sim.ExactPairsChar);
    // Splits stay within the hands a seat's tables hold.
    ResplitLimit = std::min<int32_t>(sim.MaxSplitHands - 1, kBuild.handsPerSeat - 1);
    DealerSoftStand = DealerHitsSoft17 != 0 ? 8 : 7;
    DealerStandTotal = 17;
    DealerHitTotal = 16;
    TiedNaturalWins = sim.BonusFlags[16];
    TiedNaturalLoses = sim.BonusFlags[17];
    FixedBonusAny = sim.BonusFlags[14];
    TieLoses17 = sim.BonusFlags[18];
    TieLoses18 = sim.BonusFlags[19];
    TieLoses19 = sim.BonusFlags[20];
    TieLoses20 = sim.BonusFlags[21];
    TieLoses21 = sim.BonusFlags[22];
    TieLosesAny = TieLoses17 | TieLoses18 | TieLoses19 | TieLoses20 | TieLoses21;
    sim.EngineValue6328 = 0;

    // 8. The shoe, in order of value.
    int32_t count[11] = {};
    int32_t n = 0;
    for (int v = 1; v <= 10; ++v) {
        count[v] = sim.ShoeContents[static_cast<std::size_t>(v - 1)];
        if (count[v] < 0)
            throw zb::EngineError("Set-up file " + SetupFilePath + ": the shoe holds " + std::to_string(count[v]) +
                                  " cards of value " + std::to_string(v));
        n += count[v];
    }
    if (n < 1 || n > kMaxShoeCards)
        throw zb::EngineError("Set-up file " + SetupFilePath + ": a shoe of " + std::to_string(n) +
                              " cards cannot be dealt (1 to " + std::to_string(kMaxShoeCards) + " cards)");
    // Six or eight decks without the tens: the ten-value cards are faces only.
    const bool noTens = (count[9] == 24 && count[10] == 72) || (count[9] == 32 && count[10] == 96);
    int pos = 1;
    int suit = 0;
    for (int v = 1; v <= 9; ++v)
        for (int i = 0; i < count[v]; ++i, ++pos) {
            ShoeValues[pos] = static_cast<int16_t>(v);
            ShoeCards[pos] = static_cast<int16_t>(v + 13 * suit);
            suit = (suit + 1) % 4;
        }
    suit = 0;
    int face = 0;
    for (int i = 0; i < count[10]; ++i, ++pos) {
        const int j = (noTens && face == 0) ? 1 : face;
        ShoeValues[pos] = 10;
        ShoeCards[pos] = static_cast<int16_t>(10 + 13 * suit + j);
        if (++suit == 4) {
            suit = 0;
            face = (face + 1) % 4;
        }
    }
    NonAceCards = noTens ? roundToLong(n * 44.0 / 48.0) : roundToLong(n * 48.0 / 52.0);
    for (int id = 1; id <= 416; ++id) CardValueById[id] = std::min((id - 1) % 13 + 1, 10);

    // 9. Shoe size, cut and decks.
    ShoeSize = n;
    ShuffleSize = n;
    ShoeSizeF = static_cast<float>(n);
    CutCards = static_cast<int16_t>(std::min<int32_t>(roundToLong(sim.CutPercent * static_cast<double>(n) / 100.0),
                                                      ShuffleSize));
    static constexpr int kDeckThresholds[8] = {0, 95, 143, 191, 239, 287, 335, 383};
    for (int d = 0; d < 8; ++d)
        if (n > kDeckThresholds[d]) Decks = d + 1;

    // 10. Shuffle point.
    PenetrationMode = sim.PenetrationMode;
    MaxShoeRounds = sim.RoundsPerShoe;
    CutBase = n - sim.ShufflePointCards + 1;
    if (PenetrationMode == 1) CutBase = n + 1;
    if (PenetrationMode == 0 || PenetrationMode == 2) MaxShoeRounds = 1000;
    if (PenetrationMode == 2) {
        const double v = sim.PenetrationVariation;
        CutBase = roundToLong(CutBase + 2.0 * v * rnd() - v);
        if (CutBase > n - 1) CutBase = n - 1;
        if (CutBase < 5) CutBase = 5;
    }

    // 11. Fixed bonuses.
    FixedBonusCount = 0;
    for (int k = 0; k <= 13; ++k) {
        const int32_t flag = sim.BonusFlags[static_cast<std::size_t>(k)];
        BonusValue[k] = -flag * sim.BonusPayoffs[static_cast<std::size_t>(k)];
        FixedBonusCount -= flag;
        BonusChance[k] = 0;
    }
    auto ticked = [&](int k) { return sim.BonusFlags[static_cast<std::size_t>(k)] != 0; };
    if (ticked(0)) BonusChance[0] = 0.25;
    if (ticked(4)) BonusChance[4] = 0.25;
    if (ticked(2)) BonusChance[2] = 0.0625;
    if (ticked(3)) BonusChance[3] = 0.0625;
    if (ticked(5)) BonusChance[5] = 0.0625;
    if (ticked(1)) BonusChance[1] = 0.015625;
    if (ticked(11)) {
        // Three sevens all of one suit: the second and third seven share the
        // first one's suit.
        const double c7 = count[7];
        BonusChance[11] = ((c7 / 4 - 1) / (c7 - 1)) * ((c7 / 4 - 2) / (c7 - 2));
    }
    if (ticked(13)) BonusChance[13] = 0.0625;
    if (ExactPairs != 0) ExactPairFactor = 1.0 / ((n / 13.0 - 1) / (4.0 * n / 13.0 - 1));

    // 12. What each seat sees and how it counts: always its own player's
    // settings.
    for (int s = 0; s < kMaxSeats; ++s) {
        const auto p = static_cast<std::size_t>(SeatPlayer[s]);
        const bool faceDown = CardsFaceDown == -1;
        PeekLeft[s] = faceDown ? seat.SeatPeekLeft[p] : 0;
        PeekRight[s] = faceDown ? seat.SeatPeekRight[p] : 0;
        if (s == 0) PeekRight[s] = 0;
        if (s == SeatCount - 1) PeekLeft[s] = 0;
        PeekEither[s] = PeekLeft[s] | PeekRight[s];
        TcBeforeInsurance[s] = seat.SeatTcBeforeInsurance[p];
        TcBeforeFirstDecision[s] = seat.SeatTcBeforeFirstDecision[p];
        TcBeforeCloseDecision[s] = seat.SeatTcBeforeCloseDecision[p];
        SeenBasisCards[s] = seat.SeatCardsSeenBasis[p] == 0 ? -1 : 0;
        SeenBasisTray[s] = seat.SeatCardsSeenBasis[p] == 1 ? -1 : 0;
        CountByRound[s] = sim.SeatCountByRound[p];
    }
    CBI = 0;
    CountKind = 1;
    CsmOn = sim.CsmOn;

    // 13. Logs.
    HandLogSwitch = LogOff != 0 ? 0 : sim.HandLogOn;
    closeHandLogs();
    deleteLog(folder, "KLog.ZB");
    deleteLog(folder, "KLog2.ZB");
    if (xx.rfind("Temp", 0) != 0 && HandLogSwitch != 0) {
        HandLogFile = openLog(folder / "KLog.ZB");
        HandLog2File = openLog(folder / "KLog2.ZB");
        LogRounds = sim.HandLogLength * 1000;
        HandLogTotal = 0;
    } else {
        LogRounds = 0;
    }

    // 14.
    if (sim.SessionOptions[7] != -1) sim.SessionExtendCount = 999;
}

}  // namespace ZBG_NS
}  // namespace zbg

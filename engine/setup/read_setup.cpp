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
#include "common/records/setup_pair.h"
#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/index/index_search.h"
#include "engine/quillam/depth_betting_setup.h"
#include "engine/setup/newsim_steps.h"
#include "engine/setup/shoe_decks.h"
#include "engine/standard/standard.h"

namespace zbg {
// Turns a stored set-up pair into the engine fields that the rest of the run set-up reads. PreSim
// drives the work: it clears the statistics, loads both records into setup, lays out the seats,
// then calls the rule, shoe, bonus and log steps in that order. The order matters, because the
// bonus step needs the shoe size and the exact-pairs switch set by the two steps before it. All
// steps share the engine object, and some rewrite the loaded records in place. readSetupPair is a
// stricter way to load the same pair, reporting its failures through refuseSetup.
inline namespace ZBG_NS {

namespace {

namespace fs = std::filesystem;

// Engine switches are -1 for on and 0 for off. Only a stored 1 counts as on here: a 2 gives 0.
int32_t isOne(uint8_t c) { return c == 1 ? -1 : 0; }
// Keeps the size of the code instead of reducing it to on or off: 1 becomes -1 and 2 becomes -2.
// Callers that test for non-zero accept both, callers that compare with -1 accept only the 1.
int32_t negatedCode(uint8_t c) { return -static_cast<int32_t>(c); }

// Deletes a log file of any letter case; a missing file is no error.
void deleteLog(const fs::path& folder, const std::string& name) {
    // Both removals report into ec, which nobody reads, so a log that cannot be deleted does not
    // stop the run. The second search catches a file whose name differs only in case on a file
    // system that tells cases apart.
    std::error_code ec;
    fs::remove(folder / name, ec);
    if (auto found = zb::findFileNoCase(folder, name)) fs::remove(*found, ec);
}

std::FILE* openLog(const fs::path& file) {
    // This mode creates the file or empties an existing one, so a log left behind by a failed
    // deletion still starts empty.
    std::FILE* f = std::fopen(file.string().c_str(), "w+b");
    if (!f) throw zb::EngineError("Cannot open the log file " + file.string());
    return f;
}

}  // namespace

// Ends either with both records stored or with the exception of refuseSetup. The name is checked
// before any field changes, so a bad name leaves the earlier set-up's name and paths in place.
void readSetupPair(ZbG& g, const std::string& name) {
    const fs::path folder(g.props.Path);
    std::string stem;
    try {
        stem = zb::setupFileStem(name);
    } catch (const zb::SetupNameError& e) {
        refuseSetup(g, e.what());
    }
    g.setup.SetupName = name;
    g.setup.SetupFilePath = (folder / (stem + zb::kSimSetupExtension)).string();
    g.setup.SeatFilePath = (folder / (stem + zb::kSeatSetupExtension)).string();
    // Both files are looked for before either is read, so the message can name the one that is
    // absent; the ".zba" file is reported first when both are.
    for (const char* extension : {zb::kSimSetupExtension, zb::kSeatSetupExtension}) {
        std::error_code ec;
        const fs::path file = zb::dataFilePath(folder, stem + extension);
        if (!fs::is_regular_file(file, ec))
            refuseSetup(g, std::string(extension == zb::kSimSetupExtension ? "Set-up" : "Seat set-up") + " file " +
                               file.filename().string() + " is not in the data folder; the run was not started.");
    }
    std::string problem;
    try {
        // The pair is loaded into a local first: if either record fails to load, the engine's own
        // records stay as they were.
        zb::SetupPair pair = zb::loadSetupPair(folder, name);
        g.setup.SimSetup = std::move(pair.sim);
        g.setup.SeatSetup = std::move(pair.seat);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!problem.empty()) refuseSetup(g, problem);
}

// Needs SimSetup loaded. It works through a non-const reference because the last step changes the
// record itself.
void takeRuleSwitches(ZbG& z) {
    auto& sim = z.setup.SimSetup;
    z.setup.DoubleAfterSplit = isOne(sim.DasChar);
    z.setup.BurnCards = sim.BurnCards;
    z.setup.BurnSeen = negatedCode(sim.BurnSeenChar);
    z.setup.BurnAfterRound = negatedCode(sim.BurnEachRoundChar);
    z.setup.DealerCompletes = negatedCode(sim.DealerCompletesChar);
    // With the rule off the total becomes 1001, far beyond any blackjack hand, so a comparison
    // with it cannot match. The next two totals work the same way.
    z.setup.ZombieTotal = negatedCode(sim.ZombieChar) != 0 ? 23 : 1001;
    z.setup.DealerPushTotal = negatedCode(sim.Push22Char) != 0 ? 22 : 1001;
    z.setup.DownUnderTotal = negatedCode(sim.DownUnderChar) != 0 ? 22 : 1001;
    z.setup.DrawToSplitAces = isOne(sim.DrawSplitAcesChar);
    z.setup.AceElevenOn = isOne(sim.AceElevenChar);
    z.props.Mass = sim.MassiveData;
    z.setup.LastCardDealt = negatedCode(sim.LastCardChar);
    z.setup.DealerHitsSoft17 = isOne(sim.H17Char);
    // The stored payoff counts only when its flag is exactly -1; any other flag value gives 10.
    z.setup.NaturalPayout = sim.BonusFlags[15] == -1 ? sim.BonusPayoffs[15] : 10;
    z.setup.CardsFaceDown = negatedCode(sim.FaceDownChar);
    z.setup.DoubleCardLimit = sim.DoubleMaxCards;
    z.setup.ExactPairs = negatedCode(sim.ExactPairsChar);
    // Splits stay within the hands a seat's tables hold.
    z.setup.ResplitLimit = std::min<int32_t>(sim.MaxSplitHands - 1, kBuild.handsPerSeat - 1);
    // Soft totals count the ace as one: ace and six make 7, which is soft 17. A dealer who hits
    // soft 17 therefore stands from 8. DealerHitsSoft17 must already be set.
    z.setup.DealerSoftStand = z.setup.DealerHitsSoft17 != 0 ? 8 : 7;
    z.setup.DealerStandTotal = 17;
    z.setup.DealerHitTotal = 16;
    z.setup.TiedNaturalWins = sim.BonusFlags[16];
    z.setup.TiedNaturalLoses = sim.BonusFlags[17];
    z.setup.FixedBonusAny = sim.BonusFlags[14];
    z.setup.TieLoses17 = sim.BonusFlags[18];
    z.setup.TieLoses18 = sim.BonusFlags[19];
    z.setup.TieLoses19 = sim.BonusFlags[20];
    z.setup.TieLoses20 = sim.BonusFlags[21];
    z.setup.TieLoses21 = sim.BonusFlags[22];
    // A bitwise OR is enough here: the result is non-zero as soon as one of the five flags is.
    z.setup.TieLosesAny = z.setup.TieLoses17 | z.setup.TieLoses18 | z.setup.TieLoses19 | z.setup.TieLoses20 | z.setup.TieLoses21;
    sim.EngineValue6328 = 0;
}

// Fills the shoe tables from position 1 upwards; position 0 is not written. The shuffle point at
// the end depends on the card total worked out first.
void readShoeAndDecks(ZbG& z) {
    const auto& sim = z.setup.SimSetup;
    // 8. The shoe, in order of value.
    int32_t count[11] = {};
    int32_t n = 0;
    for (int v = 1; v <= 10; ++v) {
        count[v] = sim.ShoeContents[static_cast<std::size_t>(v - 1)];
        // Checked value by value, since a negative count could hide behind the others in the
        // total.
        if (count[v] < 0)
            throw zb::EngineError("Set-up file " + z.setup.SetupFilePath + ": the shoe holds " + std::to_string(count[v]) +
                                  " cards of value " + std::to_string(v));
        n += count[v];
    }
    // This bound also keeps the filling loops below inside the shoe tables.
    if (n < 1 || n > kMaxShoeCards)
        throw zb::EngineError("Set-up file " + z.setup.SetupFilePath + ": a shoe of " + std::to_string(n) +
                              " cards cannot be dealt (1 to " + std::to_string(kMaxShoeCards) + " cards)");
    // Six or eight decks without the tens: the ten-value cards are faces only.
    const bool noTens = (count[9] == 24 && count[10] == 72) || (count[9] == 32 && count[10] == 96);
    int pos = 1;
    int suit = 0;
    for (int v = 1; v <= 9; ++v)
        for (int i = 0; i < count[v]; ++i, ++pos) {
            z.setup.ShoeValues[pos] = static_cast<int16_t>(v);
            // A card's identity is its rank plus 13 for each suit: a seven in suit 2 is 7 + 26 =
            // 33. The suit runs on from one value to the next and is not restarted.
            z.setup.ShoeCards[pos] = static_cast<int16_t>(v + 13 * suit);
            suit = (suit + 1) % 4;
        }
    suit = 0;
    int face = 0;
    for (int i = 0; i < count[10]; ++i, ++pos) {
        // The offset j picks the rank among the ten-value cards, 0 for the ten up to 3 for the
        // king. In a shoe without tens, 0 is moved to 1 so that no card gets the identity of a
        // ten.
        const int j = (noTens && face == 0) ? 1 : face;
        z.setup.ShoeValues[pos] = 10;
        z.setup.ShoeCards[pos] = static_cast<int16_t>(10 + 13 * suit + j);
        // The rank moves on only after all four suits, so 16 cards make one full round of ten,
        // jack, queen and king.
        if (++suit == 4) {
            suit = 0;
            face = (face + 1) % 4;
        }
    }
    // Takes the non-ace share of a full deck, not the shoe's actual aces: 312 cards give 288, and
    // 288 cards without tens give 264.
    z.setup.NonAceCards = noTens ? roundToLong(n * 44.0 / 48.0) : roundToLong(n * 48.0 / 52.0);
    // A batch insures by the tens count against three times the shoe's own
    // tens: more than one unseen card in three is a ten, whatever the shoe
    // holds.
    if constexpr (kBuild.batchTables) z.setup.NonAceCards = 3 * count[10];
    // Reverses the identity rule: 25 is rank (25 - 1) % 13 + 1 = 12, a queen, capped to 10.
    for (int id = 1; id <= 416; ++id) z.setup.CardValueById[id] = std::min((id - 1) % 13 + 1, 10);

    // 9. Shoe size, cut and decks.
    z.setup.ShoeSize = n;
    z.setup.ShuffleSize = n;
    z.setup.ShoeSizeF = static_cast<float>(n);
    // A cut of 50 percent in 312 cards is 156. The cap keeps a percentage above 100 within the
    // shoe, so ShuffleSize has to be set first.
    z.setup.CutCards = static_cast<int16_t>(std::min<int32_t>(roundToLong(sim.CutPercent * static_cast<double>(n) / 100.0),
                                                      z.setup.ShuffleSize));
    z.props.Decks = decksOfShoe(n);

    // 10. Shuffle point.
    z.setup.PenetrationMode = sim.PenetrationMode;
    z.setup.MaxShoeRounds = sim.RoundsPerShoe;
    // Positions count from 1: with 312 cards and 78 kept behind the cut, the result is 235, the
    // first card behind it. Mode 1 moves the point past the last card.
    z.setup.CutBase = n - sim.ShufflePointCards + 1;
    if (z.setup.PenetrationMode == 1) z.setup.CutBase = n + 1;
    // These modes end a shoe by the cut position, so the stored number of rounds is replaced by a
    // large one.
    if (z.setup.PenetrationMode == 0 || z.setup.PenetrationMode == 2) z.setup.MaxShoeRounds = 1000;
    if (z.setup.PenetrationMode == 2) {
        const double v = sim.PenetrationVariation;
        // A draw between 0 and 1 spreads the point evenly from v below to v above its base: base
        // 235, v 10 and a draw of 0.25 give 230. Only this mode uses up a random number here, so
        // moving or repeating the call shifts the random sequence of the run.
        z.setup.CutBase = roundToLong(z.setup.CutBase + 2.0 * v * z.rnd() - v);
        if (z.setup.CutBase > n - 1) z.setup.CutBase = n - 1;
        if (z.setup.CutBase < 5) z.setup.CutBase = 5;
    }
}

// Needs ShoeSize and ExactPairs from the earlier steps.
void readFixedBonuses(ZbG& z) {
    const auto& sim = z.setup.SimSetup;
    const int32_t n = z.setup.ShoeSize;
    z.setup.FixedBonusCount = 0;
    for (int k = 0; k <= 13; ++k) {
        const int32_t flag = sim.BonusFlags[static_cast<std::size_t>(k)];
        // Flags are -1 when on, hence the minus signs: a payoff of 15 is stored as 15 and raises
        // the count by one, while a flag of 0 stores 0.
        z.setup.BonusValue[k] = -flag * sim.BonusPayoffs[static_cast<std::size_t>(k)];
        z.setup.FixedBonusCount -= flag;
        z.setup.BonusChance[k] = 0;
    }
    auto ticked = [&](int k) { return sim.BonusFlags[static_cast<std::size_t>(k)] != 0; };
    // The constants are powers of one in four: 0.25 for one suit match, 0.0625 for two and
    // 0.015625 for three.
    if (ticked(0)) z.setup.BonusChance[0] = 0.25;
    if (ticked(4)) z.setup.BonusChance[4] = 0.25;
    if (ticked(2)) z.setup.BonusChance[2] = 0.0625;
    if (ticked(3)) z.setup.BonusChance[3] = 0.0625;
    if (ticked(5)) z.setup.BonusChance[5] = 0.0625;
    if (ticked(1)) z.setup.BonusChance[1] = 0.015625;
    const double sevens = sim.ShoeContents[6];
    const double eights = sim.ShoeContents[7];
    // With 24 sevens there are six per suit, giving 5/23 * 4/22, about 0.04. The limit of eight
    // also keeps both divisors above zero.
    if (ticked(11) && sevens >= 8) {
        // Three sevens all of one suit: the second and third seven share the
        // first one's suit. A shoe of fewer than two decks' sevens cannot
        // hold three suited ones.
        z.setup.BonusChance[11] = ((sevens / 4 - 1) / (sevens - 1)) * ((sevens / 4 - 2) / (sevens - 2));
    }
    // A six, seven and eight of one suit: the seven and the eight each share
    // the six's suit one time in four, when the shoe holds them at all.
    if (ticked(13) && sevens > 0 && eights > 0) z.setup.BonusChance[13] = 0.0625;
    // The inverse of the chance that a second ten-value card has the first one's rank: 312 cards
    // hold 24 of each rank and 96 ten-values, so the chance is 23/95 and the factor about 4.13.
    if (z.setup.ExactPairs != 0) z.setup.ExactPairFactor = 1.0 / ((n / 13.0 - 1) / (4.0 * n / 13.0 - 1));
}

// Old logs are closed before deletion, as some platforms will not delete an open file. Deletion
// happens even when this run logs nothing, so that an earlier run's log is not taken for its own.
void reopenHandLogs(ZbG& z, const std::string& name) {
    const auto& sim = z.setup.SimSetup;
    const fs::path folder(z.props.Path);
    z.setup.HandLogSwitch = z.props.LogOff != 0 ? 0 : sim.HandLogOn;
    z.setup.closeHandLogs();
    deleteLog(folder, "KLog.ZB");
    deleteLog(folder, "KLog2.ZB");
    // The comparison respects case and looks only at the start of the name. HandLogSwitch stays on
    // for such a set-up, so the switch alone does not tell whether logs were opened.
    if (name.rfind("Temp", 0) != 0 && z.setup.HandLogSwitch != 0) {
        z.setup.HandLogFile = openLog(folder / "KLog.ZB");
        z.setup.HandLog2File = openLog(folder / "KLog2.ZB");
        // The stored length is in thousands of rounds: 5 means 5000.
        z.setup.LogRounds = sim.HandLogLength * 1000;
        z.setup.HandLogTotal = 0;
    } else {
        z.setup.LogRounds = 0;
    }
}

// Standard and index-search builds hand over to their own version at once. Otherwise the set-up is
// read afresh on every call, which the in-place changes to the records below rely on.
void ZbG::PreSim(std::string& xx) {
    if constexpr (kBuild.standardEngine) {
        standard::preSim(*this, xx);
        return;
    }
    if constexpr (kBuild.indexSearches) {
        index::preSim(*this, xx);
        return;
    }

    // 1. Statistics of the run and per-seat lists.
#define ZBG_CLEAR(t) std::memset(t, 0, sizeof(t));
    // The macro takes the size from its argument, so each name must be a true array; a pointer or
    // container would be cleared wrongly.
    ZBG_CLEAR(stats.zxstatspldep_) ZBG_CLEAR(stats.zxstatcrddep_) ZBG_CLEAR(stats.zxstathndocc2_) ZBG_CLEAR(stats.zxstathndocc_)
    ZBG_CLEAR(stats.zxstatuwlhnd_) ZBG_CLEAR(stats.zxstatbethnd_) ZBG_CLEAR(stats.zxstatwindep_) ZBG_CLEAR(stats.zxstatRCdep_)
    ZBG_CLEAR(stats.zxstattiedep_) ZBG_CLEAR(stats.zxstatTCdep_) ZBG_CLEAR(stats.zxply1tablupI_) ZBG_CLEAR(stats.zxply1tablup_)
    ZBG_CLEAR(stats.zxply1tabdpuI_) ZBG_CLEAR(stats.zxply1tabdpu_) ZBG_CLEAR(stats.zxhtvdocctab_) ZBG_CLEAR(stats.zxspvdocctab_)
    ZBG_CLEAR(stats.zxtotunbethd_) ZBG_CLEAR(stats.zxtotunbetsp_) ZBG_CLEAR(stats.zxstreakhnds_) ZBG_CLEAR(stats.zxstreakhurs_)
    ZBG_CLEAR(stats.zxstreakunhr_) ZBG_CLEAR(stats.zxsttccntoccf_) ZBG_CLEAR(stats.zxsttccnthdwf_) ZBG_CLEAR(stats.zxsttccnthdtf_)
    ZBG_CLEAR(stats.zxsttccntpbjf_) ZBG_CLEAR(stats.zxsttccnttubf_) ZBG_CLEAR(stats.zxsttccnttwlf_) ZBG_CLEAR(stats.zxsttccntsplf_)
    ZBG_CLEAR(stats.zxsttccntsqrf_) ZBG_CLEAR(stats.zxsttccntsqhf_) ZBG_CLEAR(stats.zxsttccntsqnf_) ZBG_CLEAR(stats.zxinf_)
    ZBG_CLEAR(stats.zxinfn_) ZBG_CLEAR(stats.zxinfu_) ZBG_CLEAR(stats.zxinfb_) ZBG_CLEAR(stats.zxinfnb_) ZBG_CLEAR(stats.zxinfub_)
    ZBG_CLEAR(stats.zxstrccntocc_) ZBG_CLEAR(stats.zxstrccnthdw_) ZBG_CLEAR(stats.zxstrccnthdt_) ZBG_CLEAR(stats.zxstrccntpbj_)
    ZBG_CLEAR(stats.zxstrccnttub_) ZBG_CLEAR(stats.zxstrccnttwl_) ZBG_CLEAR(stats.zxstrccntspl_) ZBG_CLEAR(stats.zxsttccntRounds_)
    ZBG_CLEAR(stats.zxxBonusNumBet_) ZBG_CLEAR(stats.zxxBonusTotBet_) ZBG_CLEAR(stats.zxxBonusNumWon_)
    ZBG_CLEAR(setup.SideCountValues) ZBG_CLEAR(setup.SecondBox) ZBG_CLEAR(setup.SeatPlayer)
#undef ZBG_CLEAR

    // 2. Run state.
    props.SessFull = 0;
    props.Abort = 0;
    static constexpr int32_t kSteps[9] = {0, 2, 1, -1, -2, -3, -4, -5, -6};
    // StepTable is used from 1; its slot 0 is not written here.
    for (int i = 1; i <= 8; ++i) setup.StepTable[i] = kSteps[i];
    setup.TrackStart = setup.TrackEnd = setup.TrackCards = 9999;

    // 3. The aces expected among the first n cards, for the ace adjustment.
    for (int n = 1; n <= 500; ++n) setup.ExpectedAces[n] = roundToInteger(n / 13.0);

    // 4. The two records.
    const fs::path folder(props.Path);
    // Failures from here on throw directly, without the message, log closing and Abort of
    // refuseSetup.
    try {
        zb::SetupPair pair = zb::readSetupPairOrZeros(folder, xx);
        setup.SimSetup = std::move(pair.sim);
        setup.SeatSetup = std::move(pair.seat);
    } catch (const std::exception& e) {
        throw zb::EngineError(std::string("Cannot read the set-up ") + xx + ": " + e.what());
    }
    setup.SetupName = xx;
    setup.SetupFilePath = (folder / (zb::setupFileStem(xx) + zb::kSimSetupExtension)).string();
    setup.SeatFilePath = (folder / (zb::setupFileStem(xx) + zb::kSeatSetupExtension)).string();
    // References, not copies: later assignments through sim and seat change the stored records.
    auto& sim = setup.SimSetup;
    auto& seat = setup.SeatSetup;
    // Copied now because PlayerCount is overwritten with the number of seats further down. Records
    // of zeros stop at the check below.
    const int32_t players = seat.PlayerCount;
    if (players < 1 || players > kMaxSeats)
        throw zb::EngineError("Seat set-up file " + setup.SeatFilePath + ": " + std::to_string(players) +
                              " players (1 to 7 can play)");
    for (auto& rule : sim.CustomRulePayoffs) {
        // Each other player adds one envy bonus to the fixed payoff: 100 with a bonus of 5 and
        // four players becomes 115. The sum is taken in 64 bits so that the range test sees the
        // true value before it is narrowed.
        const int64_t fixed = rule[1] + static_cast<int64_t>(players - 1) * rule[4];
        if (fixed < INT32_MIN || fixed > INT32_MAX)
            throw zb::EngineError("Set-up file " + setup.SetupFilePath + ": custom rule envy bonus " +
                                  std::to_string(rule[4]) + " is too large");
        rule[1] = static_cast<int32_t>(fixed);
    }
    for (int p = 0; p < players; ++p) {
        const int rows = sim.CustomTcRows[static_cast<std::size_t>(p)];
        if (rows < 0 || rows > 24)
            throw zb::EngineError("Set-up file " + setup.SetupFilePath + ": custom true-count table of player " +
                                  std::to_string(p + 1) + " has " + std::to_string(rows) + " rows (at most 24)");
    }

    // 5. Strategy-set switches.
    setup.HeatOn1 = setup.HeatOn2 = setup.HeatOn3 = 0;
    for (int i = 0; i < 4; ++i) setup.HeatPeriods[i] = sim.HeatPeriods[static_cast<std::size_t>(i)];
    // Partial hole carding takes precedence: when it is on, the full switch is forced off.
    setup.HoleCardingSwitch = sim.PartialHoleCarding != 0 ? 0 : sim.HoleCardingOn;
    setup.NextCardingSwitch = sim.NextCardingOn;
    setup.PartialHoleCardingSwitch = sim.PartialHoleCarding;
    setup.TrackingCutOn = sim.CutKind == 4 ? -1 : 0;

    // 6. Seats: a player's further hands sit in the seats after its first.
    int32_t seats = 0;
    // Hands of 2, 1 and 3 fill six seats: SecondBox becomes 0, -1, 0, 0, -1, -1, SeatPlayer 0, 0,
    // 1, 2, 2, 2, and LastPlayerFirstSeat ends at 3.
    for (int p = 0; p < players; ++p) {
        // A player always plays at least one hand.
        const int32_t hands = std::max<int32_t>(seat.SeatHands[static_cast<std::size_t>(p)], 1);
        // Tested before the seats are written, so SecondBox is not overrun.
        if (seats + hands > kMaxSeats)
            throw zb::EngineError("Seat set-up file " + setup.SeatFilePath + ": the players' hands need " +
                                  std::to_string(seats + hands) + " seats (the table has 7)");
        setup.LastPlayerFirstSeat = seats;
        for (int h = 0; h < hands; ++h) {
            setup.SecondBox[seats] = h > 0 ? -1 : 0;
            ++seats;
        }
    }
    // From here PlayerCount means seats, while the other per-player fields of the record are still
    // indexed by player.
    seat.PlayerCount = static_cast<int16_t>(seats);
    // Starts at -1 because the first seat is always a first hand and moves it to 0.
    int16_t owner = -1;
    for (int s = 0; s < seats; ++s) {
        if (setup.SecondBox[s] == 0) ++owner;
        setup.SeatPlayer[s] = owner;
    }
    setup.SeatCount = seats;
    setup.SeatCountCut = seats;

    // 7. Rule switches.
    takeRuleSwitches(*this);

    // 8-10. The shoe, its size, decks and shuffle point.
    readShoeAndDecks(*this);

    // 11. Fixed bonuses.
    readFixedBonuses(*this);

    // 12. What each seat sees and how it counts: always its own player's
    // settings.
    for (int s = 0; s < kMaxSeats; ++s) {
        // Seats beyond the seat count still hold the 0 from the clearing above, so they read the
        // first player's settings and the index stays valid.
        const auto p = static_cast<std::size_t>(setup.SeatPlayer[s]);
        const bool faceDown = setup.CardsFaceDown == -1;
        setup.PeekLeft[s] = faceDown ? seat.SeatPeekLeft[p] : 0;
        setup.PeekRight[s] = faceDown ? seat.SeatPeekRight[p] : 0;
        // The end seats have no neighbour on one side; a lone seat loses both peeks. This must
        // come before the two are combined.
        if (s == 0) setup.PeekRight[s] = 0;
        if (s == setup.SeatCount - 1) setup.PeekLeft[s] = 0;
        setup.PeekEither[s] = setup.PeekLeft[s] | setup.PeekRight[s];
        setup.TcBeforeInsurance[s] = seat.SeatTcBeforeInsurance[p];
        setup.TcBeforeFirstDecision[s] = seat.SeatTcBeforeFirstDecision[p];
        setup.TcBeforeCloseDecision[s] = seat.SeatTcBeforeCloseDecision[p];
        // Basis 0 sets the first flag and 1 the second; any other value leaves both off.
        setup.SeenBasisCards[s] = seat.SeatCardsSeenBasis[p] == 0 ? -1 : 0;
        setup.SeenBasisTray[s] = seat.SeatCardsSeenBasis[p] == 1 ? -1 : 0;
        setup.CountByRound[s] = sim.SeatCountByRound[p];
    }
    props.CBI = 0;
    setup.CountKind = 1;
    setup.CsmOn = sim.CsmOn;

    // 13. Logs.
    reopenHandLogs(*this, xx);

    // 14. Without the extension option no count keeps a session open past
    //     its end.
    if (sim.SessionOptions[7] != -1) sim.SessionExtendCount = 999;

    // 15. A batch that bets by depth takes its count slots from the
    //     depth-betting table.
    if constexpr (kBuild.batchTables) quillam::readDepthBetting(*this, sim.DepthBettingOn != 0);
}

}  // namespace ZBG_NS
}  // namespace zbg

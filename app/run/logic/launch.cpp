// The Simulate command, cmdsim_click; see launch.h.
#include "app/run/logic/launch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <numeric>
#include <system_error>

#include "app/run/logic/idle_seats.h"
#include "app/run/logic/multi_sim.h"
#include "common/run/run_rules.h"
#include "common/format/number_format.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/records/shuffle_script_record.h"
#include "common/services/program_services.h"

namespace zb::run {

namespace {

constexpr int kStandard = 0, kMultiTracking = 1, kQuillam = 2, kIndexGenerator = 3, kRodoZozired = 4;
constexpr int kMostCards = 416, kFewestCards = 36;
constexpr double kMostSessionValue = 2'000'000'000;
constexpr const char* kMostSessionText = "2000000000";
constexpr const char* kNotStarted = "The simulation was not started.";

// Seats in play: the set-up's player count, at most the seven seats.
int seatsInPlay(const SimSetupRecord& sim) {
    return std::min<int>(sim.PlayersChar, 7);
}

bool on(int value) {
    return value != 0;
}

bool oneOf(int simulator, std::initializer_list<int> simulators) {
    return std::find(simulators.begin(), simulators.end(), simulator) != simulators.end();
}

// A text box's number as a Currency value: four decimals, halves to even.
double currency(double value) {
    return static_cast<double>(fmt::roundHalfEven(value * 10000.0)) / 10000.0;
}

// Checks 4 to 12: the options each simulator cannot play, in order.
LaunchCheck optionChecks(const SimSetupRecord& sim, const SeatSetupRecord& seat, int simulator) {
    const auto sumOf = [](auto first, auto last) { return std::accumulate(first, last, 0); };
    // 4. Partial hole-carding of the index generator without any card.
    if (simulator == kIndexGenerator && on(sim.PartialHoleCarding) &&
        sumOf(sim.CardRowChecks.begin() + 1, sim.CardRowChecks.begin() + 14) == 0)
        return LaunchCheck::PartialHoleCardingWithoutCards;
    // 5. Partial next-carding without any card, whatever the simulator.
    if (on(sim.NcPartial) && sumOf(sim.NcCardChecks.begin() + 1, sim.NcCardChecks.begin() + 14) == 0)
        return LaunchCheck::PartialNextCardingWithoutCards;
    // 6. Session data cannot follow players that move round the table.
    if (oneOf(simulator, {kMultiTracking, kRodoZozired}) && on(sim.RemoveSeatEffect) && on(sim.SessionDataOn))
        return LaunchCheck::SessionDataWithSeatEffect;
    // 7. to 12. Options only some simulators play.
    if (!oneOf(simulator, {kStandard, kQuillam}) && on(sim.InsuranceCountTables))
        return LaunchCheck::InsuranceCounts;
    if (!oneOf(simulator, {kStandard, kQuillam, kIndexGenerator}) && on(sim.DownUnderChar))
        return LaunchCheck::DownUnder;
    if (!oneOf(simulator, {kStandard, kQuillam, kRodoZozired}) && on(sim.DataLimitKind))
        return LaunchCheck::MriSlice;
    if (!oneOf(simulator, {kMultiTracking, kIndexGenerator, kRodoZozired}) && seat.SeatHands[0] > 1)
        return LaunchCheck::MultiHandBetting;
    if (simulator != kStandard && on(sim.MultiCardSurrender)) return LaunchCheck::MultiCardSurrender;
    if (!oneOf(simulator, {kMultiTracking, kIndexGenerator, kRodoZozired}))
        for (int rule = 0; rule < 16; ++rule)
            if (on(sim.CustomRuleFlags[static_cast<std::size_t>(rule)][0])) return LaunchCheck::CustomBonuses;
    return LaunchCheck::None;
}

}  // namespace

const char* launchCheckMessage(LaunchCheck check) {
    switch (check) {
        case LaunchCheck::None:
            return "";
        case LaunchCheck::DebugWithSeveralPlayers:
            return "Number of players must be set to one when Debug is on.";
        case LaunchCheck::DebugUnderStandard:
            return "Debug is not supported in the standard simulator. On the Setup page, change the "
                   "Simulator to "
                   "Multi-Tracking.";
        case LaunchCheck::KeepLogUnderStandard:
            return "The Keep Log option on Nuances Data is not supported with the Simulator set to Standard "
                   "on the "
                   "Setup tab.";
        case LaunchCheck::PartialHoleCardingWithoutCards:
            return "Partial HC is set on the Nuances HoleCarding screen, but there are no card options set.";
        case LaunchCheck::PartialNextCardingWithoutCards:
            return "Partial NC is set on the Nuances NextCarding screen, but there are no card options set.";
        case LaunchCheck::SessionDataWithSeatEffect:
            return "Session Data on the Nuances tab is not supported with Remove Seat Effect on the Setup "
                   "screen";
        case LaunchCheck::InsuranceCounts:
            return "Sorry, the Insurance Counts option is only supported by the standard simulator.";
        case LaunchCheck::DownUnder:
            return "Sorry, Down Under is only supported by the standard and index simulators.";
        case LaunchCheck::MriSlice:
            return "Sorry, the MRI Slice option on the Nuances Data screen is only supported by the standard "
                   "simulator.";
        case LaunchCheck::MultiHandBetting:
            return "Sorry, multi-hand betting strategies are only supported by the Multi-Tracking simulator "
                   "in this "
                   "release. Return to the Setup page and change the simulator to Multi-Tracking.";
        case LaunchCheck::MultiCardSurrender:
            // The option is the Standard simulator's: the message sends the user there.
            return "Sorry, Multi-Card Surrender only supported by the Standard simulator in this release. "
                   "Return to "
                   "the Setup page and change the simulator to Standard.";
        case LaunchCheck::CustomBonuses:
            return "Sorry, Custom Bonuses are only supported by the Index Generator, Multi-Tracking and Rodo "
                   "Zozired "
                   "simulators. Return to the Setup page and change the simulator to Multi-Tracking.";
        case LaunchCheck::RedBlackStrategy:
            return "Sorry, playing strategies with different values for red and black are only supported by "
                   "the "
                   "Multi-Tracking and Rodo Zozired simulators. Return to the Setup page and change the "
                   "simulator "
                   "to Multi-Tracking.";
        case LaunchCheck::SuitsAndFacesSideCount:
            return "Sorry, side betting strategies with suits and faces set are only supported by the "
                   "Multi-Tracking and Rodo Zozired simulators. Return to the Setup page and change the "
                   "simulator "
                   "to Multi-Tracking.";
        case LaunchCheck::MoreThan416Cards:
            return "Cannot specify more than 416 cards.";
        case LaunchCheck::FewerThan36Cards:
            return "Cannot specify fewer than 36 cards.";
        case LaunchCheck::ShufflesNotNumeric:
            return "Shuffles before new decks is not numeric";
        case LaunchCheck::RoundsNotNumeric:
            return "Number of hands is not numeric";
        case LaunchCheck::EveryoneWonging:
            return "At least one player must not be Wonging. Otherwise the dealer has no one to deal to.";
        case LaunchCheck::StrategyUnreadable:
        case LaunchCheck::PagesNotSaved:
        case LaunchCheck::EngineBuildCannotPlay:
        case LaunchCheck::StrategyFileMissing:
            return kNotStarted;
        case LaunchCheck::NothingLeftToExtend:
            return "This run has already played the rounds its set-up asks for: less than one chunk of "
                   "1,000,000 rounds is left, so it cannot be extended. Nothing was run.";
    }
    return "";
}

// --- arithmetic

std::int32_t segmentLength(const SimSetupRecord& sim, const SeatSetupRecord& seat) {
    if (sim.ResumeChar == 1) return kShortSegment;
    for (int s = 0; s < seatsInPlay(sim); ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (on(seat.SeatReservedC30[i]) && on(seat.SeatReservedC31[i])) return kShortSegment;
    }
    return kLongSegment;
}

std::int32_t wholeNumber32(double value) {
    const std::int64_t whole = fmt::roundHalfEven(value);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

RunLength runLength(double roundsInMillions, std::int32_t segment, bool extendMode,
                    double roundsAlreadyDone) {
    RunLength length;
    // 1. At most 300,000 millions.
    if (roundsInMillions > kMostRoundsInMillions) {
        length.roundsText = "300000";
        roundsInMillions = kMostRoundsInMillions;
    }
    // 2. Millions to four decimals, and 3. at least 4,000,000 rounds (a
    //    negative text among them).
    const std::int64_t rounds =
        roundsInMillions <= 0 ? 0 : fmt::roundHalfEven(roundsOfMillions(currency(roundsInMillions)));
    length.roundsToPlay = std::max(rounds, kFewestLaunchRounds);
    // 4. The first segment.
    const double left = static_cast<double>(length.roundsToPlay) - (extendMode ? roundsAlreadyDone : 0.0);
    length.firstSegmentRounds = left > segment ? segment : wholeNumber32(left);
    return length;
}

std::int32_t extendFirstSegment(std::int32_t firstSegmentRounds, double roundsAlreadyDone) {
    constexpr double kMost32 = std::numeric_limits<std::int32_t>::max();
    constexpr double kLeast32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kShortestFirstSegment = 10'000;
    if (!(roundsAlreadyDone >= kLeast32 && roundsAlreadyDone <= kMost32)) return kShortSegment;
    const std::int64_t done = fmt::roundHalfEven(roundsAlreadyDone);
    const double segmentEnd = static_cast<double>(done / kShortSegment * kShortSegment);
    const double first = std::nearbyint(segmentEnd - roundsAlreadyDone + firstSegmentRounds);
    if (!(first >= kLeast32 && first <= kMost32)) return kShortSegment;
    const auto result = static_cast<std::int32_t>(first);
    return result < kShortestFirstSegment ? kShortSegment : result;
}

bool extendOddSegment(double roundsAlreadyDone, std::int32_t segment) {
    const std::int64_t millionsDone = fmt::roundHalfEven(millionsOfRounds(roundsAlreadyDone) + 1.0);
    const std::int64_t segmentMillions = fmt::roundHalfEven(millionsOfRounds(segment));
    if (segmentMillions == 0) return false;
    return (millionsDone / segmentMillions) % 2 != 0;
}

void writeSampleFileNames(SimSetupRecord& sim) {
    auto cell = [](const std::string& name) {
        std::string c = name;
        c.resize(64, '\0');
        return c;
    };
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::string play = cell("samply0" + std::to_string(n) + ".ply");
        const std::string bet = cell("sambet0" + std::to_string(n) + ".bet");
        sim.SamplePlayFiles[i] = play;
        sim.SamplePlayFiles2[i] = play;
        sim.SampleBetFiles[i] = bet;
        sim.SampleBetFiles2[i] = bet;
    }
}

std::array<int, 10> standardShoe(int decks) {
    std::array<int, 10> shoe{};
    shoe.fill(4 * decks);
    shoe[9] = 16 * decks;
    return shoe;
}

namespace {

// The end of a multi-strategy's list of members: the start card after its
// last member.
constexpr int kEndOfMembers = 9999;
// The switches of a playing multi-strategy that plays one member for each
// count of cards in the hand (all six entries), or for each next card.
constexpr int kCardsSwitch = 2, kNextCardSwitch = 3;

// The members a multi-strategy lists: its first, then each up to the end of
// the list (a start card of 0 marks a row not in use), or all six entries;
// a playing one switched by the next card lists one more for each card.
template <class Numbers, class Starts>
std::vector<int> listedMembers(const Numbers& numbers, const Starts& starts, bool allEntries) {
    std::vector<int> members;
    for (std::size_t i = 0; i < 6; ++i) {
        if (!allEntries && i > 0 && (starts[i] == kEndOfMembers || starts[i] == 0)) break;
        members.push_back(numbers[i]);
    }
    return members;
}

std::vector<int> playMembers(const PlayStrategyRecord& multi) {
    std::vector<int> members = listedMembers(multi.MultiStrategyNumbers, multi.MultiSwitchValues,
                                             multi.MultiDecisionFactor == kCardsSwitch);
    if (multi.MultiDecisionFactor == kNextCardSwitch)
        members.insert(members.end(), multi.MultiStartCards.begin(), multi.MultiStartCards.end());
    return members;
}

std::vector<int> betMembers(const BetStrategyRecord& multi) {
    if (!on(multi.MultiBetOn)) return {};
    return listedMembers(multi.MultiBetNumbers, multi.MultiBetSwitchValues, false);
}

bool isFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::string missingStrategyFile(const std::filesystem::path& dataFolder, const SimSetupRecord& sim,
                                const SeatSetupRecord& seat, int simulator) {
    int players = 0;
    if (oneOf(simulator, {kMultiTracking, kRodoZozired})) players = seatsInPlay(sim);
    if (simulator == kStandard) players = std::min(1, seatsInPlay(sim));
    for (int p = 0; p < players; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const std::string seatName = "Seat #" + std::to_string(p + 1) + "'s ";
        const int playNumber = seat.SeatPlayNumber[i];
        const int betNumber = seat.SeatBetNumber[i];
        const std::filesystem::path files[2] = {playStrategyPath(dataFolder, playerFileNumber(playNumber)),
                                                betStrategyPath(dataFolder, betNumber)};
        const char* kinds[2] = {"playing", "betting"};
        for (int k = 0; k < 2; ++k)
            if (!isFile(files[k]))
                return seatName + kinds[k] + " strategy file " + files[k].filename().string() +
                       " is not in the data folder: attach a strategy to the seat. " + kNotStarted;
        // A multi-strategy's members are read in its stead: one that is
        // missing would be played as a strategy of empty tables.
        // A file that cannot be read lists none here: the engine says why.
        std::vector<int> members[2];
        try {
            if (isPlayMultiStrategyNumber(playNumber))
                members[0] =
                    playMembers(LoadPlayerRecord(dataFolder, playerFileNumber(playNumber), IfMissing::Fail));
        } catch (const std::exception&) {
        }
        try {
            members[1] = betMembers(readBetStrategy(dataFolder, betNumber, IfMissing::Fail));
        } catch (const std::exception&) {
        }
        for (int k = 0; k < 2; ++k)
            for (int member : members[k]) {
                const std::filesystem::path file =
                    k == 0 ? playStrategyPath(dataFolder, playerFileNumber(member))
                           : betStrategyPath(dataFolder, member);
                if (!isFile(file))
                    return seatName + kinds[k] + " multi-strategy " + files[k].filename().string() +
                           " names the strategy file " + file.filename().string() +
                           ", which is not in the data folder: assemble the multi-strategy again or attach "
                           "another strategy to the seat. " +
                           kNotStarted;
            }
    }
    return {};
}

std::string missingStrategyFileInSteps(const std::filesystem::path& dataFolder, const SimSetupRecord& sim,
                                       const SeatSetupRecord& seat, int simulator) {
    const int steps = CountMultiSims(sim);
    for (int step = 1; step <= steps; ++step) {
        SimSetupRecord stepSim = sim;
        SeatSetupRecord stepSeat = seat;
        applyMultiSimStep(stepSim, stepSeat, step);
        stepSim.PlayersChar = static_cast<std::uint8_t>(std::clamp<int>(stepSeat.PlayerCount, 1, 7));
        if (const std::string missing = missingStrategyFile(dataFolder, stepSim, stepSeat, simulator);
            !missing.empty())
            return "Multi-sim step " + std::to_string(step) + " of " + std::to_string(steps) + " (" +
                   trimBlanks(stepSeat.SetupTitle) + "): " + missing;
    }
    return {};
}

bool someoneNotWonging(const SimSetupRecord& sim, int simulator,
                       const std::function<BetStrategyRecord(int seat)>& betStrategyOfSeat) {
    bool ok = false;
    for (int s = 0; s < seatsInPlay(sim); ++s) {
        const BetStrategyRecord strategy = betStrategyOfSeat(s);
        constexpr int kEntryOff = 0, kEntryAtShuffle = 1;
        if (strategy.WongInCondition == kEntryOff) ok = true;
        if (strategy.WongInCondition == kEntryAtShuffle && on(strategy.ForceShuffleOnExit)) ok = true;
        // The simulators that track one player deal to the other players.
        if (!oneOf(simulator, {kMultiTracking, kRodoZozired})) {
            if (sim.PlayersChar > 1) ok = true;
            break;
        }
    }
    return ok;
}

// --- the command

namespace {

LaunchOutcome refused(LaunchOutcome outcome, LaunchCheck check, const std::string& text = {}) {
    outcome.refusedBy = check;
    outcome.message = text.empty() ? launchCheckMessage(check) : text;
    outcome.messageInBox = check == LaunchCheck::SessionDataWithSeatEffect;
    outcome.started = false;
    return outcome;
}

// Checks 4 to 13 on the pair the pages stored: the options the simulator
// cannot play, then the tracked player's playing strategy.
LaunchCheck simulatorChecks(const SimSetupRecord& sim, const SeatSetupRecord& seat, int simulator,
                            const std::filesystem::path& dataFolder, std::string& why) {
    if (const LaunchCheck check = optionChecks(sim, seat, simulator); check != LaunchCheck::None) return check;
    if (simulator != kStandard) return LaunchCheck::None;
    try {
        const int file = std::stoi(PlayerFileNumber(seat.SeatPlayNumber[0]));
        const PlayStrategyRecord strategy = LoadPlayerRecord(dataFolder, file, IfMissing::ReadZeros);
        if (on(strategy.SeparateRedBlack)) return LaunchCheck::RedBlackStrategy;
    } catch (const std::exception& e) {
        why = std::string(e.what()) + ". " + kNotStarted;
        return LaunchCheck::StrategyUnreadable;
    }
    return LaunchCheck::None;
}

}  // namespace

LaunchPlan planLaunch(const SimSetupRecord& current, const SeatSetupRecord& currentSeat,
                      const SettingsRecord& settings, const LaunchPages& pages, const LaunchRequest& request,
                      const std::filesystem::path& dataFolder) {
    LaunchPlan plan;
    plan.sim = current;
    plan.seat = currentSeat;
    SimSetupRecord& sim = plan.sim;
    SeatSetupRecord& seat = plan.seat;
    LaunchOutcome& outcome = plan.outcome;
    const bool pageSaves = !request.startGenRunning && !request.startGenLaunching;
    const int simulator = pages.simulatorChoice();
    auto refuse = [&](LaunchCheck check, const std::string& text = {}) {
        outcome = refused(outcome, check, text);
        return plan;
    };

    // 1. Seats left empty by the players' tabs.
    seat.Reserved1442 = static_cast<std::int16_t>(7 - pages.playerTabCount());

    // 2. Check 14, seat by seat: suits and faces in a side count the Standard
    //    simulator cannot play.
    for (int s = 0; s < seatsInPlay(sim); ++s) {
        const auto i = static_cast<std::size_t>(s);
        const auto& values = seat.SeatBetCardValues[i];
        const bool cardFlags =
            std::any_of(values.begin() + 1, values.end(), [](std::int16_t v) { return v != 0; });
        if (simulator == kStandard && on(seat.SeatSuitsAndFaces[i]) && cardFlags)
            return refuse(LaunchCheck::SuitsAndFacesSideCount);
    }

    // 3. Check 15: the shoe holds 36 to 416 cards.
    int cards = 0;
    for (std::int16_t count : sim.ShoeContents)
        cards += count;
    if (cards > kMostCards) return refuse(LaunchCheck::MoreThan416Cards);
    if (cards < kFewestCards) return refuse(LaunchCheck::FewerThan36Cards);

    // 4. The segment length.
    outcome.segmentLength = segmentLength(sim, seat);

    // 5. Check 16, and the shuffles before new decks.
    const auto shuffles = pages.number(LaunchText::Shuffles);
    if (!shuffles) {
        plan.texts.emplace_back(LaunchText::Shuffles, "1000");
        plan.focus = LaunchText::Shuffles;
        return refuse(LaunchCheck::ShufflesNotNumeric);
    }
    sim.ShufflesPerDecks = wholeNumber32(currency(*shuffles));

    // 6. Session and heat figures (a text that is not a number counts 0), the
    //    longest session and the heat periods held at 2,000,000,000.
    std::vector<LaunchText> capped;
    for (LaunchText box : {LaunchText::SessionMaxLength, LaunchText::HeatEvery1, LaunchText::HeatFor1,
                           LaunchText::HeatEvery2, LaunchText::HeatFor2})
        if (pages.number(box).value_or(0) > kMostSessionValue) {
            plan.texts.emplace_back(box, kMostSessionText);
            capped.push_back(box);
        }
    auto figure = [&](LaunchText box) {
        if (std::find(capped.begin(), capped.end(), box) != capped.end())
            return wholeNumber32(kMostSessionValue);
        return wholeNumber32(pages.number(box).value_or(0));
    };
    sim.SessionBankrollSetting = figure(LaunchText::SessionBankroll);
    sim.SessionTargetSetting = figure(LaunchText::SessionTarget);
    sim.SessionMaxLength = figure(LaunchText::SessionMaxLength);
    sim.RebatePercent = figure(LaunchText::RebatePercent);
    sim.SessionMinLength = figure(LaunchText::SessionMinLength);
    sim.HeatPeriods = {figure(LaunchText::HeatEvery1), figure(LaunchText::HeatFor1),
                       figure(LaunchText::HeatEvery2), figure(LaunchText::HeatFor2)};
    sim.HeatOn = {static_cast<std::int16_t>(pages.heatOn(0)), static_cast<std::int16_t>(pages.heatOn(1))};
    std::copy(settings.ShuffleRunOptions.begin(), settings.ShuffleRunOptions.end(),
              seat.ShuffleStackSizes.begin());

    // 7. Check 17.
    const auto millions = pages.number(LaunchText::Rounds);
    if (!millions) {
        plan.focus = LaunchText::Rounds;
        return refuse(LaunchCheck::RoundsNotNumeric);
    }

    // 8. The run length and the first segment, unless an index-generation
    //    pass has set them.
    if (!request.startGenRunning) {
        const RunLength length =
            runLength(*millions, outcome.segmentLength, request.extendMode, request.roundsAlreadyDone);
        if (length.roundsText) plan.texts.emplace_back(LaunchText::Rounds, *length.roundsText);
        setTotalRoundsCount(sim, length.roundsToPlay);
        sim.SegmentRounds = length.firstSegmentRounds;
        // An Extend plays the rounds the archived run's set-up has left.
        if (request.extendMode &&
            runTargetChunksOfRounds(
                fmt::roundHalfEven(static_cast<double>(length.roundsToPlay) - request.roundsAlreadyDone)) < 1)
            return refuse(LaunchCheck::NothingLeftToExtend);
    }
    // 9. The first segment as worked out before any Extend adjustment.
    sim.SegmentRoundsCopy = sim.SegmentRounds;

    // 10. Extend in short segments: the first segment ends on a multiple of
    //     5,000,000 rounds in total, and the seats take their mode for it.
    if (outcome.segmentLength == kShortSegment && request.extendMode) {
        sim.SegmentRounds = extendFirstSegment(sim.SegmentRounds, request.roundsAlreadyDone);
        const bool odd = extendOddSegment(request.roundsAlreadyDone, outcome.segmentLength);
        for (int s = 0; s < seatsInPlay(sim); ++s) {
            const auto i = static_cast<std::size_t>(s);
            constexpr char kOddSegmentMode = 7;
            sim.SeatEntryChars[i + 1] = sim.SeatEntryDefault[i + 1];
            if (odd && on(seat.SeatReservedC30[i])) sim.SeatEntryChars[i + 1] = kOddSegmentMode;
        }
    }

    // 11. The launch mark.
    sim.LaunchMarkChar = 1;

    // 12. The sample file names, and 13. the copy of the minimum bet (the
    //     pages' save, step 17, touches neither).
    writeSampleFileNames(sim);
    sim.SpreadMinCopy = sim.MinBetUnits;

    //     Every strategy file the run's players read is there: a worker
    //     that cannot read one stops before it plays a shoe.
    if (const std::string missing = pageSaves ? missingStrategyFile(dataFolder, sim, seat, simulator) : "";
        !missing.empty())
        return refuse(LaunchCheck::StrategyFileMissing, missing);

    // 14. Check 18: someone must sit down without waiting for a count.
    try {
        const bool someone = someoneNotWonging(sim, simulator, [&](int s) {
            return readBetStrategy(dataFolder, seat.SeatBetNumber[static_cast<std::size_t>(s)],
                                   IfMissing::ReadZeros);
        });
        if (!someone) return refuse(LaunchCheck::EveryoneWonging);
        // Seats that will sit out every round, or keep the whole table from
        // playing: the caller asks before the run starts.
        outcome.idleSeatsQuestion = idleSeatsQuestion(sim, simulator, [&](int s) {
            const auto i = static_cast<std::size_t>(s);
            SeatStrategies strategies;
            strategies.bet = readBetStrategy(dataFolder, seat.SeatBetNumber[i], IfMissing::ReadZeros);
            strategies.multiStrategy =
                isPlayMultiStrategyNumber(seat.SeatPlayNumber[i]) || on(strategies.bet.MultiBetOn);
            if (!strategies.multiStrategy)
                strategies.play = LoadPlayerRecord(dataFolder, playerFileNumber(seat.SeatPlayNumber[i]),
                                                   IfMissing::ReadZeros);
            return strategies;
        });
    } catch (const std::exception& e) {
        return refuse(LaunchCheck::StrategyUnreadable, std::string(e.what()) + ". " + kNotStarted);
    }

    // 15. Without a modified shoe the shoe grid shows the standard shoe.
    if (!pages.modifiedShoeChecked()) plan.shoeRow = standardShoe(pages.decks());

    // 16. A debug run keeps a log; the box's state is kept for the end of the run.
    if (on(sim.DebugOn)) {
        outcome.debugRun = true;
        outcome.keepLogBeforeDebug = pages.keepLogChecked();
        plan.keepHandLog = true;
        sim.HandLogOn = -1;
    }

    //     The engine build the run will play on, chosen as the run chooses
    //     it, must carry every option the set-up asks for: a set-up it would
    //     play as if an option were off is refused here, before the results
    //     window opens.
    try {
        const EngineBuild build = chooseEngineBuild(sim, seat, seat, [&](int number) {
            return LoadPlayerRecord(dataFolder, playerFileNumber(number), IfMissing::ReadZeros);
        });
        if (const std::string why = optionTheBuildCannotPlay(build, sim); !why.empty())
            return refuse(LaunchCheck::EngineBuildCannotPlay, why);
    } catch (const std::exception& e) {
        return refuse(LaunchCheck::StrategyUnreadable, std::string(e.what()) + ". " + kNotStarted);
    }
    return plan;
}

namespace {

// The pair a run is launched from, read as the pages would show it: the
// launch's half reads no window. Its boxes hold the pair's stored figures;
// nothing it is told to show is kept.
class PairPages final : public LaunchPages {
public:
    PairPages(const SetupPair& pair, int simulator) : pair_(pair), simulator_(simulator) {}
    int simulatorChoice() const override { return simulator_; }
    bool keepLogChecked() const override { return on(pair_.sim.HandLogOn); }
    void setKeepLogChecked(bool) override {}
    bool modifiedShoeChecked() const override { return on(pair_.sim.BonusFlags[kModifiedShoeFlag]); }
    int decks() const override { return pair_.sim.DecksChar; }
    void setShoeRow(const std::array<int, 10>&) override {}
    std::string text(LaunchText) const override { return {}; }
    std::optional<double> number(LaunchText box) const override {
        const SimSetupRecord& sim = pair_.sim;
        switch (box) {
            case LaunchText::Rounds:
                return millionsOfRounds(static_cast<double>(totalRoundsCount(sim)));
            case LaunchText::Shuffles:
                return sim.ShufflesPerDecks;
            case LaunchText::SessionBankroll:
                return sim.SessionBankrollSetting;
            case LaunchText::SessionTarget:
                return sim.SessionTargetSetting;
            case LaunchText::SessionMaxLength:
                return sim.SessionMaxLength;
            case LaunchText::RebatePercent:
                return sim.RebatePercent;
            case LaunchText::SessionMinLength:
                return sim.SessionMinLength;
            case LaunchText::HeatEvery1:
                return sim.HeatPeriods[0];
            case LaunchText::HeatFor1:
                return sim.HeatPeriods[1];
            case LaunchText::HeatEvery2:
                return sim.HeatPeriods[2];
            case LaunchText::HeatFor2:
                return sim.HeatPeriods[3];
        }
        return std::nullopt;
    }
    void setText(LaunchText, const std::string&) override {}
    void focus(LaunchText) override {}
    int heatOn(int level) const override { return pair_.sim.HeatOn[static_cast<std::size_t>(level)]; }
    // One tab a player under the simulators that track every seat; the
    // user and the others under the rest.
    int playerTabCount() const override {
        return oneOf(simulator_, {kMultiTracking, kRodoZozired}) ? seatsInPlay(pair_.sim) : 2;
    }
    void resetSeatTabs() override {}
    void hideNoticePanel() override {}
    void SaveTcPageToSetup() override {}
    void doseats() override {}
    bool SaveFormToSetup() override { return true; }
    void getcfg() override {}
    SetupFieldLimits multiSimLimits() const override { return {}; }
    bool roundsPerShoePenetration() const override { return false; }

private:
    static constexpr std::size_t kModifiedShoeFlag = 23;
    const SetupPair& pair_;
    int simulator_;
};

}  // namespace

LaunchPlan planRun(const SetupPair& pair, const SettingsRecord& settings, const LaunchRequest& request,
                   const std::filesystem::path& dataFolder, const LaunchPages* pages) {
    LaunchPlan plan;
    plan.sim = pair.sim;
    plan.seat = pair.seat;
    const auto refuse = [&](LaunchCheck check, const std::string& text = {}) {
        plan.outcome = refused(plan.outcome, check, text);
        return plan;
    };
    const SimSetupRecord& sim = pair.sim;
    const SeatSetupRecord& seat = pair.seat;
    const bool pageSaves = !request.startGenRunning && !request.startGenLaunching;
    // The simulations of an index generation are checked as the index
    // generator's, which the configuration names.
    const int simulator = pages ? pages->simulatorChoice() : pageSaves ? sim.SimulatorType : kIndexGenerator;
    const bool keepLog = pages ? pages->keepLogChecked() : on(sim.HandLogOn);

    // Checks 1 to 3: debug and the hand log.
    if (seat.PlayerCount > 1 && on(sim.DebugOn)) return refuse(LaunchCheck::DebugWithSeveralPlayers);
    if (simulator == kStandard && on(sim.DebugOn)) return refuse(LaunchCheck::DebugUnderStandard);
    if (simulator == kStandard && keepLog) return refuse(LaunchCheck::KeepLogUnderStandard);

    // Checks 4 to 12, then 13: the tracked player's playing strategy.
    std::string why;
    if (const LaunchCheck check = simulatorChecks(sim, seat, simulator, dataFolder, why);
        check != LaunchCheck::None)
        return refuse(check, why);

    // The step of a multi-sim, made in the run's own copy (an Extend plays
    // the archived run's pair as it was played).
    SetupPair played = pair;
    if (!request.extendMode && CountMultiSims(sim) > 1) {
        // Before the first step, the seats of every step: a step that could
        // not start stops the series before any step has run.
        if (pageSaves && request.multiSimStep <= 1)
            if (const std::string missing = missingStrategyFileInSteps(dataFolder, sim, seat, simulator);
                !missing.empty())
                return refuse(LaunchCheck::StrategyFileMissing, missing);
        applyMultiSimStep(played.sim, played.seat, request.multiSimStep);
    }

    // The run's pair as a value (planLaunch's steps), read from the window's
    // pages when they are the ones launched, else from the pair itself.
    const PairPages pairPages(played, simulator);
    plan = planLaunch(played.sim, played.seat, settings, pages ? *pages : pairPages, request, dataFolder);
    if (plan.outcome.refusedBy != LaunchCheck::None) return plan;
    // The copy of the first segment as the pages' save keeps it (a launch
    // that saves the pages), after any Extend adjustment.
    if (pageSaves) plan.sim.SegmentRoundsCopy = plan.sim.SegmentRounds;
    // The shoe the grid shows is the one the run plays.
    if (plan.shoeRow)
        for (std::size_t rank = 0; rank < plan.sim.ShoeContents.size(); ++rank)
            plan.sim.ShoeContents[rank] = static_cast<std::int16_t>((*plan.shoeRow)[rank]);

    // A hand-shuffle run whose script file is empty plays fresh decks: the
    // caller says so once the run has started.
    if (simulator == kRodoZozired) {
        std::error_code ec;
        if (const auto file = findFileNoCase(dataFolder, shuffleFileName(plan.sim.ShuffleScriptNumber));
            file && std::filesystem::file_size(*file, ec) == 0 && !ec)
            plan.outcome.notice = "The shuffle script " + file->filename().string() +
                                  " named in the set-up is empty: the run plays fresh decks.";
    }
    plan.outcome.started = true;
    return plan;
}

LaunchOutcome cmdsim_click(LaunchDoors& doors, LaunchPages& pages, const LaunchRequest& request) {
    LaunchOutcome outcome;
    const bool pageSaves = !request.startGenRunning && !request.startGenLaunching;
    // A file of the pair the pages could not write (a data folder with no
    // room left) stops the launch with one message: why, and that the
    // simulation was not started.
    struct HeldWriteFailures {
        LaunchPages& pages;
        explicit HeldWriteFailures(LaunchPages& held) : pages(held) { pages.holdWriteFailures(true); }
        ~HeldWriteFailures() { pages.holdWriteFailures(false); }
        HeldWriteFailures(const HeldWriteFailures&) = delete;
        HeldWriteFailures& operator=(const HeldWriteFailures&) = delete;
    } held(pages);
    const auto notSaved = [&] {
        const std::string failed = pages.heldWriteFailure();
        return refused(outcome, LaunchCheck::PagesNotSaved,
                       failed.empty() ? failed : failed + " " + kNotStarted);
    };
    const auto pairNow = [&doors] { return SetupPair{doors.setup.CurSimSetup, doors.setup.CurSeatSetup}; };

    // 1. Checks 1 to 3 on the pages as they stand: debug and the hand log.
    {
        const SimSetupRecord& sim = doors.setup.CurSimSetup;
        const int simulator = pages.simulatorChoice();
        if (doors.setup.CurSeatSetup.PlayerCount > 1 && on(sim.DebugOn))
            return refused(outcome, LaunchCheck::DebugWithSeveralPlayers);
        if (simulator == kStandard && on(sim.DebugOn))
            return refused(outcome, LaunchCheck::DebugUnderStandard);
        if (simulator == kStandard && pages.keepLogChecked())
            return refused(outcome, LaunchCheck::KeepLogUnderStandard);
    }

    // 2. The pages start afresh: the first seat's tabs, no notice. (The
    //    results window's display starts afresh when the run starts; no
    //    betting editor is open while the set-up window takes a command.)
    pages.resetSeatTabs();
    pages.hideNoticePanel();

    // 3. The pages into the records and the pair written: the user's own
    //    configuration as the pages show it.
    if (pageSaves) {
        pages.SaveTcPageToSetup();
        pages.doseats();
        pages.SaveTcPageToSetup();
        if (!pages.heldWriteFailure().empty()) return notSaved();
    }

    // 4. The run the pages make, planned on the pages (the first step of a
    //    multi-sim): the checks, and the boxes it rewrites, which are shown
    //    whether or not it is refused.
    LaunchPlan plan = planRun(pairNow(), doors.settings.Settings, request, doors.dataFolder, &pages);
    for (const auto& [box, text] : plan.texts)
        pages.setText(box, text);
    if (plan.focus) pages.focus(*plan.focus);
    if (plan.outcome.refusedBy != LaunchCheck::None) return plan.outcome;
    outcome = plan.outcome;
    if (plan.shoeRow) pages.setShoeRow(*plan.shoeRow);

    // 5. What the boxes now show into the records, and the pages once more
    //    into the set-up file; a refused field stops the launch (the page
    //    save has said which).
    if (pageSaves) {
        if (!plan.texts.empty() || plan.shoeRow) pages.SaveTcPageToSetup();
        if (!pages.SaveFormToSetup() || !pages.heldWriteFailure().empty()) return notSaved();
    }

    // 6. The pair the run is launched from; the launch's half (planRun)
    //    makes its own copy of the run from it.
    outcome.pair = pairNow();
    outcome.started = true;
    return outcome;
}

}  // namespace zb::run

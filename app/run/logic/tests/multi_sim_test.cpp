// Multi-sim steps and the rules dialog, checked against combinations worked
// out by hand.
#include "app/run/logic/multi_sim.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/services/program_services.h"

namespace {

using namespace zb::run;
using zb::SeatSetupRecord;
using zb::SimSetupRecord;

// Builds small rule definitions and checks two things on them: the settings and title each step
// gives, and what the rules form shows, stores and counts. In the step tests, definition() packs
// rules into a set-up record, CountMultiSims gives the number of steps, and applyMultiSimStep
// writes one step, counted from 1, into a set-up and seat record. In the form tests,
// MultiSimRulesForm works on the caller's record, so a change made through the form is read back
// from that record. No state is shared between tests; each builds its own records.
struct RuleDef {
    int kind;
    int from = 0;
    int to = 0;
    int by = 0;
};

// Rule i fills slot i of four parallel arrays, so the order of the list is the order of the rules.
// The casts narrow to 8 bits for the kind and 16 bits for the values; slots past the end of the
// list keep the record's defaults.
SimSetupRecord definition(const std::vector<RuleDef>& rules) {
    SimSetupRecord sim;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        sim.MultiSimKinds[i] = static_cast<std::uint8_t>(rules[i].kind);
        sim.MultiSimStart[i] = static_cast<std::int16_t>(rules[i].from);
        sim.MultiSimEnd[i] = static_cast<std::int16_t>(rules[i].to);
        sim.MultiSimStep[i] = static_cast<std::int16_t>(rules[i].by);
    }
    return sim;
}

// Titles come back filled with blanks to a fixed width. Only blanks at the end are taken off, so a
// title of nothing but blanks becomes the empty string.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Plays the steps 1 to CountMultiSims in order and returns their titles without the padding. Each
// title is also checked for its full width of 29 before it is trimmed.
std::vector<std::string> titlesOf(const SimSetupRecord& sim) {
    std::vector<std::string> titles;
    const int n = zb::CountMultiSims(sim);
    for (int step = 1; step <= n; ++step) {
        // A step writes into the set-up it is given, so each one starts from a fresh copy;
        // otherwise the fields of one step would still be there in the next.
        SimSetupRecord copy = sim;
        SeatSetupRecord seat;
        applyMultiSimStep(copy, seat, step);
        EXPECT_EQ(seat.SetupTitle.size(), 29u);
        titles.push_back(trimmed(seat.SetupTitle));
    }
    return titles;
}

// The order is that of a counter whose lowest digit is the first rule. Step 4 is the fourth
// combination: Players has run through 1, 2, 3 and starts again at 1, and only then does DAS move
// from off to on.
TEST(MultiSimSteps, PlayersOneToThreeTimesDasRunsTheFirstRuleFastest) {
    const SimSetupRecord sim = definition({{kKindPlayers, 1, 3, 1}, {kKindDas}});
    EXPECT_EQ(titlesOf(sim),
              (std::vector<std::string>{"Players=1, NDAS", "Players=2, NDAS", "Players=3, NDAS",
                                        "Players=1, DAS", "Players=2, DAS", "Players=3, DAS"}));
}

struct ValuesCase {
    const char* what;
    std::vector<RuleDef> rules;
    // The list may be longer than the rule has values; the entries past the last value check that
    // the rule starts again at its first one.
    std::vector<int> firstRuleValues;  // steps 1, 2, ...
};

// A range has (to - from) / by whole steps plus one value. From 2 to 7 by 2 that is 5 / 2 = 2
// steps, so three values: 2, 4 and 6, and step 4 is back at 2. From -3 to 1 by 2 gives -3, -1 and
// 1. A "to" at or below "from", or a step of 0 or less, leaves the one value "from".
TEST(MultiSimSteps, ValuesOfARange) {
    const ValuesCase cases[] = {
        {"2 to 7 by 2: 7 is never reached", {{kKindShufflePoint, 2, 7, 2}}, {2, 4, 6, 2}},
        {"to equal to from", {{kKindMaxBet, 5, 5, 3}}, {5, 5, 5}},
        {"to below from", {{kKindMaxBet, 9, 5, 1}}, {9, 9}},
        {"a step of 0 counts one value", {{kKindRoundsPerShoe, 1, 9, 0}}, {1, 1, 1}},
        {"a negative step counts one value", {{kKindRoundsPerShoe, 1, 9, -2}}, {1, 1}},
        {"negative values", {{kKindMriTrueCount, -3, 1, 2}}, {-3, -1, 1, -3}},
    };
    for (const ValuesCase& c : cases) {
        const SimSetupRecord sim = definition(c.rules);
        for (std::size_t s = 0; s < c.firstRuleValues.size(); ++s)
            EXPECT_EQ(multiSimStepSettings(sim, static_cast<int>(s) + 1)[0].value, c.firstRuleValues[s])
                << c.what << ", step " << s + 1;
    }
}

// Both extra rules count as a factor of 1, so the rules around them keep their pace. They differ
// in the title: a rule that is off adds no text, while a range of one value still adds its part,
// here "Max=8".
TEST(MultiSimSteps, ARuleOfOneValueOrKindZeroDoesNotChangeTheOrderOfTheOthers) {
    const auto expected = titlesOf(definition({{kKindPlayers, 1, 2, 1}, {kKindH17}}));
    EXPECT_EQ(
        titlesOf(definition({{kKindPlayers, 1, 2, 1}, {kKindOff}, {kKindH17}})),
        (std::vector<std::string>{"Players=1, S17", "Players=2, S17", "Players=1, H17", "Players=2, H17"}));
    EXPECT_EQ(titlesOf(definition({{kKindPlayers, 1, 2, 1}, {kKindMaxBet, 8, 8, 1}, {kKindH17}})),
              (std::vector<std::string>{"Players=1, Max=8, S17", "Players=2, Max=8, S17",
                                        "Players=1, Max=8, H17", "Players=2, Max=8, H17"}));
    // Two values of Players times the two states of H17.
    EXPECT_EQ(expected.size(), 4u);
}

// Play errors take 0, 5 and 10, the min bet takes 1 to 4 and the two switches are off or on, which
// makes 3 x 2 x 4 x 2 = 48 steps. A set drops duplicates, so 48 different entries from 48 steps
// mean that none is repeated and none left out.
TEST(MultiSimSteps, EveryCombinationRunsExactlyOnce) {
    const SimSetupRecord sim =
        definition({{kKindPlayErrors, 0, 10, 5}, {kKindLateSurrender}, {kKindMinBet, 1, 4, 1}, {kKindDas}});
    const int n = zb::CountMultiSims(sim);
    // An assertion that ends the test, since the loop and the last comparison both rest on this
    // count.
    ASSERT_EQ(n, 3 * 2 * 4 * 2);
    std::set<std::tuple<int, bool, int, bool>> seen;
    for (int step = 1; step <= n; ++step) {
        const auto s = multiSimStepSettings(sim, step);
        // The settings come back by rule position. Ranges are read through their value, switches
        // through their on flag.
        seen.insert({s[0].value, s[1].on, s[2].value, s[3].on});
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
}

// DAS has a text for both states, LS only for on. With LS off the separator must go as well: the
// title is "NDAS" and not ", NDAS".
TEST(MultiSimSteps, LateSurrenderOffAddsNothingToTheTitle) {
    EXPECT_EQ(titlesOf(definition({{kKindLateSurrender}})), (std::vector<std::string>{"", "LS"}));
    EXPECT_EQ(titlesOf(definition({{kKindLateSurrender}, {kKindDas}})),
              (std::vector<std::string>{"NDAS", "LS, NDAS", "DAS", "LS, DAS"}));
}

// The first three rules have "to" equal to "from" and so one value each, and step 1 has H17 off.
// "Play Errs=10, " takes 14 characters and "Bet Errs=20, " 13, which leaves 2 of the 29 for "Ca".
TEST(MultiSimSteps, TheTitleIsCutAtTwentyNineCharacters) {
    SimSetupRecord sim = definition(
        {{kKindPlayErrors, 10, 10}, {kKindBetErrors, 20, 20}, {kKindShufflePoint, 104, 104}, {kKindH17}});
    SeatSetupRecord seat;
    applyMultiSimStep(sim, seat, 1);
    // "Play Errs=10, Bet Errs=20, Cards=104, S17" cut after 29 characters.
    EXPECT_EQ(seat.SetupTitle, "Play Errs=10, Bet Errs=20, Ca");
    EXPECT_EQ(seat.SetupTitle.size(), 29u);
}

struct WriteCase {
    const char* what;
    RuleDef rule;
    int step;
    std::string title;
    // A plain function pointer, so the checks in the table must be lambdas that capture nothing;
    // all they need comes in through the two records.
    bool (*written)(const SimSetupRecord&, const SeatSetupRecord&);
};

// Each case plays one step of a single rule and checks the field it writes and its title. The
// value is from + (step - 1) x by: the shuffle point at step 3 is 52 + 2 x 26 = 104.
TEST(MultiSimSteps, EachKindWritesItsField) {
    const WriteCase cases[] = {
        {"Players",
         {kKindPlayers, 2, 6, 2},
         2,
         "Players=4",
         [](const SimSetupRecord&, const SeatSetupRecord& t) { return t.PlayerCount == 4; }},
        {"Shuffle point",
         {kKindShufflePoint, 52, 104, 26},
         3,
         "Cards=104",
         [](const SimSetupRecord& s, const SeatSetupRecord&) { return s.ShufflePointCards == 104; }},
        {"Rounds per shoe",
         {kKindRoundsPerShoe, 5, 6, 1},
         1,
         "Rounds=5",
         [](const SimSetupRecord& s, const SeatSetupRecord&) { return s.RoundsPerShoe == 5; }},
        {"Min bet",
         {kKindMinBet, 1, 3, 1},
         3,
         "Min=3",
         [](const SimSetupRecord& s, const SeatSetupRecord&) { return s.MinBetUnits == 3; }},
        {"Max bet",
         {kKindMaxBet, 10, 20, 10},
         2,
         "Max=20",
         [](const SimSetupRecord& s, const SeatSetupRecord&) { return s.MaxBetUnits == 20; }},
        {"Max spread",
         {kKindMaxSpread, 8, 12, 4},
         2,
         "Spread=12",
         [](const SimSetupRecord& s, const SeatSetupRecord&) { return s.BetSpread == 12; }},
        {"Play errors",
         {kKindPlayErrors, 0, 3, 3},
         2,
         "Play Errs=3",
         [](const SimSetupRecord& s, const SeatSetupRecord&) {
             // One rule sets all seven seats. They are numbered from 1 in this record, and slot 0
             // must stay 0.
             for (int seat = 1; seat <= 7; ++seat)
                 if (s.SeatPlayErrors[seat] != 3) return false;
             return s.SeatPlayErrors[0] == 0;
         }},
        {"Bet errors",
         {kKindBetErrors, -2, 0, 2},
         1,
         "Bet Errs=-2",
         [](const SimSetupRecord& s, const SeatSetupRecord&) {
             for (int seat = 1; seat <= 7; ++seat)
                 if (s.SeatBetErrors[seat] != -2) return false;
             return true;
         }},
        {"DAS off",
         {kKindDas},
         1,
         "NDAS",
         [](const SimSetupRecord& s, const SeatSetupRecord&) { return s.DasChar == 0; }},
        {"H17 on",
         {kKindH17},
         2,
         "H17",
         [](const SimSetupRecord& s, const SeatSetupRecord&) { return s.H17Char == 1; }},
        {"LS on",
         {kKindLateSurrender},
         2,
         "LS",
         [](const SimSetupRecord& s, const SeatSetupRecord&) { return s.SurrenderChar == 1; }},
        {"MRI true count",
         {kKindMriTrueCount, -2, 2, 2},
         2,
         "TC=0",
         [](const SimSetupRecord& s, const SeatSetupRecord&) {
             // Each MRI kind owns two neighbouring limits, a low and a high one, and sets both to
             // the step's value: kind 1 has slots 0 and 1, kind 2 has 2 and 3, kind 3 has 4 and 5,
             // kind 4 has 6 and 7. A slot outside the pair must still hold the 77 put there before
             // the step.
             return s.DataLimitKind == 1 && s.DataLimits[0] == 0 && s.DataLimits[1] == 0 &&
                    s.DataLimits[2] == 77;
         }},
        {"MRI running count",
         {kKindMriRunningCount, 4, 4},
         1,
         "RC=4",
         [](const SimSetupRecord& s, const SeatSetupRecord&) {
             return s.DataLimitKind == 2 && s.DataLimits[2] == 4 && s.DataLimits[3] == 4 &&
                    s.DataLimits[0] == 77;
         }},
        {"MRI depth",
         {kKindMriDepth, 3, 3},
         1,
         "Depth=3",
         [](const SimSetupRecord& s, const SeatSetupRecord&) {
             return s.DataLimitKind == 3 && s.DataLimits[4] == 3 && s.DataLimits[5] == 3;
         }},
        {"MRI units",
         {kKindMriUnits, 8, 8},
         1,
         "Units=8",
         [](const SimSetupRecord& s, const SeatSetupRecord&) {
             return s.DataLimitKind == 4 && s.DataLimits[6] == 8 && s.DataLimits[7] == 8 &&
                    s.DataLimits[5] == 77;
         }},
    };
    for (const WriteCase& c : cases) {
        SimSetupRecord sim = definition({c.rule});
        // DAS starts on, so the case that expects 0 passes only if the step writes the off state
        // too.
        sim.DasChar = 1;
        // A value other than 0 and 1, so that the LS case can find 1 only if the step wrote it.
        sim.SurrenderChar = 3;
        // A marker that no case's rule produces; it shows which limits a step left alone.
        sim.DataLimits.fill(77);
        SeatSetupRecord seat;
        applyMultiSimStep(sim, seat, c.step);
        EXPECT_TRUE(c.written(sim, seat)) << c.what;
        EXPECT_EQ(trimmed(seat.SetupTitle), c.title) << c.what;
    }
}

// A step of players on a one-seat set-up: the seats it brings into play,
// never filled, play the first seat's strategies (newSeatsTakeTheFirstSeat).
TEST(MultiSimSteps, TheSeatsAStepOfPlayersBringsInPlayAsTheFirstSeat) {
    SimSetupRecord sim = definition({{kKindPlayers, 1, 3, 1}});
    SeatSetupRecord seat;
    // The set-up itself has one player, so at step 3 the seats at index 1 and 2 are new and have
    // nothing chosen for them.
    seat.PlayerCount = 1;
    seat.SeatPlayNumber[0] = 30120;
    seat.SeatPlayName[0] = "Spanish 21 H17 Multi-Strategy";
    seat.SeatBetNumber[0] = 30006;
    seat.SeatBetName[0] = "Flat Bet";
    seat.SeatHands[0] = 1;
    // Unit sizes are in the set-up record and count seats from 1, while the seat record counts
    // from 0. This is the same first seat as index 0 above.
    sim.SeatUnitSize[1] = 10;
    SimSetupRecord stepSim = sim;
    SeatSetupRecord stepSeat = seat;
    applyMultiSimStep(stepSim, stepSeat, 1);
    EXPECT_EQ(stepSeat.SeatBetNumber[1], 0) << "one player: no seat brought in";
    // Both records are put back to their start, so that step 3 is judged without anything step 1
    // wrote.
    stepSim = sim;
    stepSeat = seat;
    applyMultiSimStep(stepSim, stepSeat, 3);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(stepSeat.SeatPlayNumber[i], 30120) << i;
        EXPECT_EQ(stepSeat.SeatPlayName[i], "Spanish 21 H17 Multi-Strategy") << i;
        EXPECT_EQ(stepSeat.SeatBetNumber[i], 30006) << i;
        EXPECT_EQ(stepSeat.SeatHands[i], 1) << i;
        EXPECT_EQ(stepSim.SeatUnitSize[i + 1], 10) << i;
    }
    // Three players fill index 0 to 2; the seat after them must not be touched.
    EXPECT_EQ(stepSeat.SeatBetNumber[3], 0);
}

// The whole record is compared as bytes, so a write to any stored field would show. The title is
// still set, to 29 blanks.
TEST(MultiSimSteps, KindsAboveFifteenWriteNothing) {
    SimSetupRecord sim = definition({{16, 1, 5, 1}});
    const SimSetupRecord before = sim;
    SeatSetupRecord seat;
    applyMultiSimStep(sim, seat, 2);
    EXPECT_EQ(sim.toBytes(), before.toBytes());
    EXPECT_EQ(seat.SetupTitle, std::string(29, ' '));
}

// --- the rules dialog

zb::run::SetupFieldLimits windowLimits() {
    zb::run::SetupFieldLimits l;
    l.shufflePoint = {10, 400};
    l.roundsPerShoe = {1, 30};
    l.playErrors = {0, 60};
    l.betErrors = {0, 50};
    // Each slot gets its own pair of numbers, so a limit taken from the wrong slot shows in the
    // result.
    for (std::size_t i = 0; i < 8; ++i)
        l.mriSlice[i] = {-70 + static_cast<int>(i), 70 + static_cast<int>(i)};
    return l;
}

// With no rule on there is no factor to multiply, and the product is 1: the set-up is still run
// once.
TEST(MultiSimRules, AnEmptyDefinitionShowsFourRulesOffAndOneSim) {
    SimSetupRecord sim;
    MultiSimRulesForm form(sim, windowLimits(), false);
    for (const auto& rule : form.rules()) {
        EXPECT_EQ(rule.kindText, "OFF");
        EXPECT_FALSE(rule.valuesShown);
    }
    EXPECT_EQ(form.numberOfSims(), 1);
}

// The count is the product of the rules' numbers of values, worked out anew after each change.
// Players from 1 to 7 by 2 gives 1, 3, 5 and 7, so 4 sims, and DAS doubles that to 8.
TEST(MultiSimRules, TheNumberOfSimsFollowsTheChoices) {
    SimSetupRecord sim;
    MultiSimRulesForm form(sim, windowLimits(), false);
    EXPECT_FALSE(form.chooseKind(0, "Players"));
    EXPECT_EQ(form.rules()[0].from.limits, (SpinLimits{1, 7}));
    EXPECT_EQ(form.rules()[0].by.limits, (SpinLimits{1, 7}));
    // The first argument is the rule, the second its field: 0 for "from", 1 for "to", 2 for "by".
    form.setValue(0, 0, 1);
    form.setValue(0, 1, 7);
    form.setValue(0, 2, 2);
    EXPECT_EQ(form.numberOfSims(), 4);
    EXPECT_FALSE(form.chooseKind(1, "DAS"));
    EXPECT_EQ(form.numberOfSims(), 8);
    EXPECT_EQ(sim.MultiSimKinds[1], kKindDas);
    EXPECT_FALSE(form.rules()[1].valuesShown);
    // "to" at or below "from": a factor of 1, whatever the step.
    form.setValue(0, 1, 1);
    EXPECT_EQ(form.numberOfSims(), 2);
    EXPECT_EQ(sim.MultiSimEnd[0], 1);
}

// The message is a notice only. The second H17 is stored and counts as a factor of its own, 2 x 2
// = 4.
TEST(MultiSimRules, TwoRulesOfOneKindAreReportedAndKept) {
    SimSetupRecord sim;
    MultiSimRulesForm form(sim, windowLimits(), false);
    EXPECT_FALSE(form.chooseKind(0, "H17"));
    EXPECT_EQ(form.chooseKind(2, "H17"), std::optional<std::string>("Too rules set to the same rule type."));
    EXPECT_EQ(sim.MultiSimKinds[2], kKindH17);
    EXPECT_EQ(form.numberOfSims(), 4);
    // Lists at "OFF" are no duplicates.
    EXPECT_FALSE(form.chooseKind(2, "OFF"));
}

// The first rule's list has 13 entries, the list of the second only nine. The last argument
// decides the penetration entry at index 2: "Shuffle Point/Cards" for false, "Rounds/Shoe" for
// true.
TEST(MultiSimRules, KindListsAndTheirLimits) {
    EXPECT_EQ(multiSimKindList(0, false).size(), 13u);
    EXPECT_EQ(multiSimKindList(1, false),
              (std::vector<std::string>{"OFF", "Players", "Shuffle Point/Cards", "Max Bet in Units",
                                        "Play Errors/Hour", "Bet Errors/Hour", "DAS", "H17", "LS"}));
    EXPECT_EQ(multiSimKindList(3, true)[2], "Rounds/Shoe");
    const auto limits = windowLimits();
    EXPECT_EQ(multiSimValueLimits(kKindShufflePoint, limits), limits.shufflePoint);
    EXPECT_EQ(multiSimValueLimits(kKindBetErrors, limits), limits.betErrors);
    // The low limit of the slice's first field, the high limit of its second.
    EXPECT_EQ(multiSimValueLimits(kKindMriDepth, limits), (SpinLimits{-66, 75}));
    // This kind has no limits of its own, so the result is an empty optional, which callers must
    // test for.
    EXPECT_FALSE(multiSimValueLimits(kKindMinBet, limits));
    EXPECT_EQ(multiSimKindCode("Min Bet"), kKindMinBet);
    // The text must match exactly: with a blank at the end it is no known kind and counts as off.
    EXPECT_EQ(multiSimKindCode("Players "), kKindOff);
}

// A stored kind is kept and counted even when the user could not choose it. Units run 1, 2, 3 and
// the min bet 2, 5, 8, so the count is 3 x 3.
TEST(MultiSimRules, StoredKindsNoListOffersAreShownAndCounted) {
    // An MRI kind in rule 2 and kind 4 (no list offers it) in rule 3.
    SimSetupRecord sim = definition({{kKindOff}, {kKindMriUnits, 1, 3, 1}, {kKindMinBet, 2, 8, 3}});
    MultiSimRulesForm form(sim, windowLimits(), false);
    EXPECT_EQ(form.rules()[1].kindText, "MRI Units Count");
    EXPECT_TRUE(form.rules()[2].valuesShown);
    EXPECT_EQ(form.rules()[2].kindText, "");  // its text is not set
    EXPECT_EQ(form.rules()[2].from.limits, (SpinLimits{0, 1000}));
    EXPECT_EQ(form.rules()[2].from.value, 2);
    EXPECT_EQ(form.numberOfSims(), 3 * 3);
}

// Stored values and shown values can differ until the first edit. The record says 3 to 12 by 1,
// which is 10 sims, though the "to" field shows 1. An edit then stores 3 to 1, and the count falls
// to 1.
TEST(MultiSimRules, AValueOutsideTheLimitsLeavesTheFieldAsItWas) {
    SimSetupRecord sim = definition({{kKindPlayers, 3, 12, 1}});
    MultiSimRulesForm form(sim, windowLimits(), true);
    EXPECT_EQ(form.rules()[0].from.value, 3);
    // 12 is refused: the field keeps the 0 it had, held within 1..7 when the limits came.
    EXPECT_EQ(form.rules()[0].to.value, 1);
    // Opening the form writes nothing back; the count below is taken from the stored 12.
    EXPECT_EQ(sim.MultiSimEnd[0], 12);
    EXPECT_EQ(form.numberOfSims(), 10);
    // Changing a field stores all twelve as the fields show them.
    form.setValue(0, 2, 2);
    EXPECT_EQ(sim.MultiSimEnd[0], 1);
    EXPECT_EQ(sim.MultiSimStep[0], 2);
    EXPECT_EQ(form.numberOfSims(), 1);
}

// With true the list offers "Rounds/Shoe" in this place, so the text shown for the stored kind is
// not among the choices of its own list.
TEST(MultiSimRules, AStoredKindOfTheOtherPenetrationKeepsItsText) {
    SimSetupRecord sim = definition({{kKindShufflePoint, 52, 104, 52}});
    MultiSimRulesForm form(sim, windowLimits(), true);
    EXPECT_EQ(form.rules()[0].kindText, "Shuffle Point/Cards");
    EXPECT_EQ(form.rules()[0].kinds[2], "Rounds/Shoe");
}

}  // namespace

// Multi-sims; see multi_sim.h.
#include "app/run/logic/multi_sim.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "common/records/field_text.h"
#include "common/records/setup_pair.h"
#include "common/services/program_services.h"

namespace zb::run {

namespace {

// One row of the kind table. The text is both what is shown for a kind and what multiSimKindCode
// matches to get back to the code. Fragments begin with a comma and a space so that they can be
// joined blindly; multiSimStepTitle cuts the first two characters off the finished title.
struct KindInfo {
    const char* text;
    const char* fragment;     // range kinds: the title fragment before the value
    const char* onFragment;   // on/off kinds
    const char* offFragment;  // on/off kinds; empty adds nothing
};

// Indexed by the kind code that a set-up stores, so the rows must stay in the order of the kKind
// constants; moving a row would change what stored definitions are shown as.
const std::array<KindInfo, kMostMultiSimKind + 1> kKinds = {{
    {"OFF", "", "", ""},
    {"Players", ", Players=", "", ""},
    {"Shuffle Point/Cards", ", Cards=", "", ""},
    {"Rounds/Shoe", ", Rounds=", "", ""},
    {"Min Bet", ", Min=", "", ""},
    {"Max Bet in Units", ", Max=", "", ""},
    {"Max Spread", ", Spread=", "", ""},
    {"Play Errors/Hour", ", Play Errs=", "", ""},
    {"Bet Errors/Hour", ", Bet Errs=", "", ""},
    {"DAS", "", ", DAS", ", NDAS"},
    {"H17", "", ", H17", ", S17"},
    {"LS", "", ", LS", ""},
    {"MRI True Count", ", TC=", "", ""},
    {"MRI Running Count", ", RC=", "", ""},
    {"MRI Depth Count", ", Depth=", "", ""},
    {"MRI Units Count", ", Units=", "", ""},
}};

// The counts stay far below this; products are held at it so that nothing
// overflows whatever a file holds.
constexpr std::int64_t kMostSteps = 32767;

// Turns a rule number from a caller into an array index. It throws on a bad number, so callers can
// index the three-rule arrays without a check of their own.
std::size_t ruleIndex(int rule) {
    if (rule < 0 || rule >= kMultiSimRules)
        throw std::out_of_range("multi-sim rule " + std::to_string(rule) + " outside 0..3");
    return static_cast<std::size_t>(rule);
}

// Holds a value at the ends of 16 bits instead of letting it wrap: 40000 is stored as 32767, not
// as a negative number.
std::int16_t asField(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// The slice kind and the first element of the bounds of an MRI kind.
struct MriSlice {
    std::int16_t sliceKind;
    std::size_t firstBound;
};
// Relies on the four MRI codes being consecutive. Each slice owns two neighbouring elements of the
// bounds: the depth count gives n = 2, so slice kind 3 and bounds 4 and 5.
MriSlice mriSliceOf(int kind) {
    const int n = kind - kKindMriTrueCount;  // 0 true count .. 3 units
    return {static_cast<std::int16_t>(n + 1), static_cast<std::size_t>(2 * n)};
}

}  // namespace

// A code outside the table gives an empty text, which DoSet takes as a sign to leave the shown
// text alone.
std::string multiSimKindText(int kind) {
    if (kind < 0 || kind > kMostMultiSimKind) return {};
    return kKinds[static_cast<std::size_t>(kind)].text;
}

// The match is exact, case included, and a text that is not in the table counts as OFF rather than
// as an error.
int multiSimKindCode(const std::string& text) {
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        if (text == kKinds[k].text) return static_cast<int>(k);
    return kKindOff;
}

bool isOnOffKind(int kind) {
    return kind == kKindDas || kind == kKindH17 || kind == kKindLateSurrender;
}

// Two spans, because the on/off kinds lie between them. OFF and codes outside the table are
// neither range nor on/off kinds, and so get no setting in a step.
bool isRangeKind(int kind) {
    return (kind >= kKindPlayers && kind <= kKindBetErrors) ||
           (kind >= kKindMriTrueCount && kind <= kKindMriUnits);
}

int runsOfRule(const SimSetupRecord& setup, int rule) {
    const std::size_t i = ruleIndex(rule);
    const int kind = setup.MultiSimKinds[i];
    if (kind == kKindOff) return 1;
    if (isOnOffKind(kind)) return 2;
    const std::int64_t span = static_cast<std::int64_t>(setup.MultiSimEnd[i]) - setup.MultiSimStart[i];
    const std::int64_t by = setup.MultiSimStep[i];
    // A range that is empty or runs backwards still plays once, at its start value. The test on
    // the step also keeps the division below from dividing by zero.
    if (span <= 0 || by <= 0) return 1;
    // Both ends count, and a last partial step is dropped: 2 to 7 by 2 gives 5 / 2 + 1 = 3 runs,
    // at 2, 4 and 6.
    return static_cast<int>(span / by + 1);
}

// Works like an odometer in which the first rule turns fastest. With Players 1 to 3 by 1 and then
// H17, step 5 has 4 passes behind it: Players has moved 4 times, 4 % 3 = 1, so 2 players; H17
// moves once every 3 steps, 4 / 3 = 1, so it is on. A rule that is OFF keeps its default setting
// and does not slow the rules after it.
std::array<RuleSetting, kMultiSimRules> multiSimStepSettings(const SimSetupRecord& setup, int step) {
    std::array<RuleSetting, kMultiSimRules> settings{};
    // Steps one value of the current rule lasts: the product of the runs of
    // the rules before it.
    std::int64_t lasts = 1;
    // Steps count from 1, and anything lower is taken as step 1. A step beyond the last
    // combination wraps round to the first ones again.
    const std::int64_t passes = std::max(step, 1) - 1;
    for (int rule = 0; rule < kMultiSimRules; ++rule) {
        const std::size_t i = static_cast<std::size_t>(rule);
        const int kind = setup.MultiSimKinds[i];
        RuleSetting& s = settings[i];
        // How often this rule has moved on before the step.
        const std::int64_t moves = passes / lasts;
        if (isRangeKind(kind)) {
            const int values = runsOfRule(setup, rule);
            s.kind = kind;
            // The remainder starts the range over once its values are used up: from 2 by 2 with 3
            // values, the fourth move gives 4 % 3 = 1 and so the value 4.
            s.value = setup.MultiSimStart[i] + static_cast<int>(moves % values) * setup.MultiSimStep[i];
            lasts = std::min(lasts * values, kMostSteps);
        } else if (isOnOffKind(kind)) {
            s.kind = kind;
            // An on/off rule plays its off setting first, then on.
            s.on = moves % 2 == 1;
            lasts = std::min(lasts * 2, kMostSteps);
        }
    }
    return settings;
}

std::string multiSimStepTitle(const std::array<RuleSetting, kMultiSimRules>& settings) {
    std::string title;
    for (const RuleSetting& s : settings) {
        // Besides skipping rules that are OFF, this keeps a code outside the table from indexing
        // past its end.
        if (s.kind <= kKindOff || s.kind > kMostMultiSimKind) continue;
        const KindInfo& info = kKinds[static_cast<std::size_t>(s.kind)];
        if (isOnOffKind(s.kind))
            title += s.on ? info.onFragment : info.offFragment;
        else
            title += info.fragment + std::to_string(s.value);
    }
    // Drops the leading comma and space, so ", Players=3, H17" becomes "Players=3, H17". The title
    // can be empty, when every rule is OFF or the only one is LS in its off setting; the size test
    // keeps substr from throwing then.
    return fieldText(title.size() > 2 ? title.substr(2) : std::string(), kSetupTitleLength);
}

// All settings are worked out before the first write. They are then written in rule order, so if
// two rules have the same kind the later one decides, although the title names both.
std::array<RuleSetting, kMultiSimRules> applyMultiSimStep(SimSetupRecord& sim, SeatSetupRecord& seat,
                                                          int step) {
    const auto settings = multiSimStepSettings(sim, step);
    for (const RuleSetting& s : settings) {
        // Both forms are prepared for every rule, but a kind uses only one: the number for range
        // kinds, the flag for on/off kinds.
        const std::int16_t v = asField(s.value);
        const std::uint8_t flag = s.on ? 1 : 0;
        switch (s.kind) {
            case kKindPlayers:
                seat.PlayerCount = v;
                newSeatsTakeTheFirstSeat(sim, seat, v);
                break;
            case kKindShufflePoint:
                sim.ShufflePointCards = v;
                break;
            case kKindRoundsPerShoe:
                sim.RoundsPerShoe = v;
                break;
            case kKindMinBet:
                sim.MinBetUnits = v;
                break;
            case kKindMaxBet:
                sim.MaxBetUnits = v;
                break;
            case kKindMaxSpread:
                sim.BetSpread = v;
                break;
            case kKindPlayErrors:
                // Starts at the second element: the first keeps whatever it held. The bet errors
                // below are filled the same way.
                std::fill(sim.SeatPlayErrors.begin() + 1, sim.SeatPlayErrors.end(), v);
                break;
            case kKindBetErrors:
                std::fill(sim.SeatBetErrors.begin() + 1, sim.SeatBetErrors.end(), v);
                break;
            case kKindDas:
                // The flag is stored as the number 0 or 1, not as the character '0' or '1'; the
                // same holds for the H17 and surrender fields.
                sim.DasChar = flag;
                break;
            case kKindH17:
                sim.H17Char = flag;
                break;
            case kKindLateSurrender:
                sim.SurrenderChar = flag;
                break;
            case kKindMriTrueCount:
            case kKindMriRunningCount:
            case kKindMriDepth:
            case kKindMriUnits: {
                // Both bounds get the same value, which narrows the slice to that single count. A
                // running count of 5 sets the slice kind to 2 and bounds 2 and 3 to 5; the bounds
                // of the other slices are left as they are.
                const MriSlice slice = mriSliceOf(s.kind);
                sim.DataLimitKind = slice.sliceKind;
                sim.DataLimits[slice.firstBound] = v;
                sim.DataLimits[slice.firstBound + 1] = v;
                break;
            }
            default:
                break;
        }
    }
    // Replaces whatever title the seat record had, so each step's pair is named after its own
    // settings.
    seat.SetupTitle = multiSimStepTitle(settings);
    return settings;
}

// --- the rules dialog

std::vector<std::string> multiSimKindList(int rule, bool roundsPerShoePenetration) {
    // Called only for its range check; the index itself is not needed.
    ruleIndex(rule);
    // Each text must equal one in the kind table, or choosing it would store OFF. Only one of the
    // two penetration kinds is offered, by the set-up's way of ending a shoe; Min Bet and Max
    // Spread are in no list, though a stored definition may hold them.
    std::vector<std::string> list = {"OFF",
                                     "Players",
                                     roundsPerShoePenetration ? "Rounds/Shoe" : "Shuffle Point/Cards",
                                     "Max Bet in Units",
                                     "Play Errors/Hour",
                                     "Bet Errors/Hour",
                                     "DAS",
                                     "H17",
                                     "LS"};
    // Only the first rule offers the MRI kinds. A set-up has a single slice kind, so two such
    // rules would overwrite each other's choice.
    if (rule == 0)
        for (int kind = kKindMriTrueCount; kind <= kKindMriUnits; ++kind)
            list.push_back(multiSimKindText(kind));
    return list;
}

// Kinds without limits of their own give nothing, and DoSet then leaves the limits of the kind
// shown before in place.
std::optional<SpinLimits> multiSimValueLimits(int kind, const SetupFieldLimits& setup) {
    switch (kind) {
        case kKindPlayers:
            return SpinLimits{1, 7};
        case kKindMaxBet:
            return SpinLimits{1, 50};
        case kKindShufflePoint:
            return setup.shufflePoint;
        case kKindRoundsPerShoe:
            return setup.roundsPerShoe;
        case kKindPlayErrors:
            return setup.playErrors;
        case kKindBetErrors:
            return setup.betErrors;
        case kKindMriTrueCount:
        case kKindMriRunningCount:
        case kKindMriDepth:
        case kKindMriUnits: {
            // The low limit of the slice's first field, the high limit of its second.
            const auto first = static_cast<std::size_t>(2 * (kind - kKindMriTrueCount));
            return SpinLimits{setup.mriSlice[first].low, setup.mriSlice[first + 1].high};
        }
        default:
            return std::nullopt;
    }
}

bool multiSimValuesShown(int kind) {
    return kind != kKindOff && !isOnOffKind(kind);
}

// Compares the texts shown, each pair once. Several rules may be OFF at the same time.
std::optional<std::string> duplicateRuleMessage(const std::array<std::string, kMultiSimRules>& kindTexts) {
    for (std::size_t i = 0; i < kindTexts.size(); ++i)
        for (std::size_t j = i + 1; j < kindTexts.size(); ++j)
            if (kindTexts[i] == kindTexts[j] && kindTexts[i] != "OFF")
                return std::string(kDuplicateRuleMessage);
    return std::nullopt;
}

// A value outside the limits is refused, not clamped, and the field keeps the one it had.
bool MultiSimRulesForm::Spin::set(int v) {
    if (v < limits.low || v > limits.high) return false;
    value = v;
    return true;
}

void MultiSimRulesForm::Spin::setLimits(SpinLimits l) {
    limits = l;
    // std::clamp must not be given a high end below its low end, so a crossed pair of limits is
    // treated as the low limit alone: limits 1 to 0 put the value at 1.
    value = std::clamp(value, l.low, std::max(l.low, l.high));
}

// Edits go straight into the caller's record. The edit function holds a reference to it, so the
// record must outlive the form.
MultiSimRulesForm::MultiSimRulesForm(SimSetupRecord& setup, SetupFieldLimits limits,
                                     bool roundsPerShoePenetration)
    : MultiSimRulesForm(
          setup, [&setup](const std::function<void(SimSetupRecord&)>& change) { change(setup); }, limits,
          roundsPerShoePenetration) {}

MultiSimRulesForm::MultiSimRulesForm(const SimSetupRecord& setup, SetupEdit edit, SetupFieldLimits limits,
                                     bool roundsPerShoePenetration)
    : setup_(setup), edit_(std::move(edit)), limits_(limits) {
    // 1. Loading: every field 0 to 1000, the kind lists, then the stored definition.
    Refreshing = true;
    // The wide limits must be in place before DoSet, which builds on the limits a field already
    // has.
    for (int rule = 0; rule < kMultiSimRules; ++rule) {
        Rule& r = rules_[static_cast<std::size_t>(rule)];
        for (Spin* spin : {&r.from, &r.to, &r.by})
            spin->setLimits({0, 1000});
        r.kinds = multiSimKindList(rule, roundsPerShoePenetration);
    }
    DoSet();
}

// Brings the fields in line with the stored definition. The limits must come before the values,
// because a field judges a stored value by the limits it has at that moment. With Max Bet at 1 to
// 50, a stored end of 60 is refused, and a field that showed 100 stays at the 50 the new limits
// clamped it to.
void MultiSimRulesForm::DoSet() {
    Refreshing = true;
    for (int rule = 0; rule < kMultiSimRules; ++rule) {
        const std::size_t i = static_cast<std::size_t>(rule);
        Rule& r = rules_[i];
        const int kind = setup_.MultiSimKinds[i];
        // 1. A step is at least 1.
        r.by.setLimits({1, r.by.limits.high});
        // 2. The kind's text; the kinds no list offers keep the text shown.
        if (kind != kKindMinBet && kind != kKindMaxSpread) {
            const std::string text = multiSimKindText(kind);
            if (!text.empty()) r.kindText = text;
        }
        // 3. and 4. The limits of the kind: "to" as "from", "by" up to the high limit.
        if (const auto limits = multiSimValueLimits(kind, limits_)) r.from.setLimits(*limits);
        r.to.setLimits(r.from.limits);
        // The step's high limit follows the range's, so it cannot exceed the largest value
        // allowed; its low limit is the 1 set above.
        r.by.setLimits({r.by.limits.low, r.from.limits.high});
        // 5. Values only for range kinds.
        r.valuesShown = multiSimValuesShown(kind);
        // 6. The stored values; one the field refuses leaves the field as it was.
        r.from.set(setup_.MultiSimStart[i]);
        r.to.set(setup_.MultiSimEnd[i]);
        r.by.set(setup_.MultiSimStep[i]);
    }
    Refreshing = false;
    numberOfSims_ = CountMultiSims(setup_);
}

// The kind is stored first and checked afterwards: a returned message reports a duplicate but does
// not undo the choice. Calls that arrive while the form is refreshing itself are ignored.
std::optional<std::string> MultiSimRulesForm::chooseKind(int rule, const std::string& text) {
    if (Refreshing) return std::nullopt;
    const std::size_t i = ruleIndex(rule);
    const auto kind = static_cast<std::uint8_t>(multiSimKindCode(text));
    edit_([i, kind](SimSetupRecord& setup) { setup.MultiSimKinds[i] = kind; });
    // DoSet sets this text again from the stored kind, except for Min Bet and Max Spread, where
    // the text set here is the one that stays.
    rules_[i].kindText = text;
    DoSet();
    std::array<std::string, kMultiSimRules> texts;
    for (std::size_t r = 0; r < rules_.size(); ++r)
        texts[r] = rules_[r].kindText;
    return duplicateRuleMessage(texts);
}

// Fields are numbered 0 from, 1 to and 2 by. A refused value raises no error: the field keeps its
// old value, and that is what gets stored.
void MultiSimRulesForm::setValue(int rule, int field, int value) {
    Rule& r = rules_[ruleIndex(rule)];
    Spin* spins[] = {&r.from, &r.to, &r.by};
    if (field < 0 || field > 2) throw std::out_of_range("multi-sim value field " + std::to_string(field));
    spins[field]->set(value);
    DoABZ();
}

// Stores the values of all three rules, not just the one that changed, so a field whose stored
// value had been refused now replaces it with what it shows.
void MultiSimRulesForm::DoABZ() {
    if (Refreshing) return;
    edit_([this](SimSetupRecord& setup) {
        for (std::size_t i = 0; i < rules_.size(); ++i) {
            setup.MultiSimStart[i] = asField(rules_[i].from.value);
            setup.MultiSimEnd[i] = asField(rules_[i].to.value);
            setup.MultiSimStep[i] = asField(rules_[i].by.value);
        }
    });
    // The number of sims depends on the ranges just stored, so it is counted after the edit.
    numberOfSims_ = CountMultiSims(setup_);
}

}  // namespace zb::run

// The control-to-field table of the set-up pages; see field_map.h.
#include "app/setup/logic/field_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "app/setup/logic/text_numbers.h"

namespace zb::setup {

namespace {

using control_tables::c;

// A number converted to a field of type T: rounded (halves to even) and held
// within T's range; floating-point fields take it as it is.
template <class T>
T toField(double value) {
    // Floating-point fields skip both the range check and the rounding, so a NaN or a fraction
    // reaches the field unchanged. This branch is chosen at compile time from the type of the
    // record member.
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        // The limits are taken as doubles so that they can be compared with the incoming value.
        // For a 16-bit field, 40000 is stored as 32767 and -40000 as -32768.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double high = static_cast<double>(std::numeric_limits<T>::max());
        // NaN has to be caught before the clamp: every comparison with NaN is false, so std::clamp
        // would hand it through, and converting NaN to an integer is undefined. Such a field gets
        // 0 instead.
        if (std::isnan(value)) return T{};
        // Clamping comes before the cast because converting a double that lies outside T's range
        // is undefined behaviour. Halves go to the even neighbour, so 2.5 is stored as 2 and 3.5
        // as 4.
        return static_cast<T>(roundHalfEven(std::clamp(value, low, high)));
    }
}

// The reading counterpart of toField. It widens a stored element to the double that the number
// accessors exchange, whatever the type of the member.
template <class T>
double fromField(T value) {
    // Plain char is signed on some platforms, where a byte of 200 would widen to -56. Going
    // through unsigned char makes it read as 200 everywhere.
    if constexpr (std::is_same_v<T, char>) return static_cast<double>(static_cast<unsigned char>(value));
    return static_cast<double>(value);
}

// Field accessors. `Get` returns a reference to the element for a pair and seat.
template <class T, class Get>
FieldRef numberField(std::string name, FieldType type, Get get) {
    // T must be the element type that `get` returns, because the setter converts to T before it
    // assigns. Only the number accessors are filled in here; the text accessors stay as FieldRef
    // initialises them.
    FieldRef f;
    f.name = std::move(name);
    f.type = type;
    // The lambda copies `get`, which holds member pointers and indexes but no record. One FieldRef
    // therefore works on whichever SetupRecords the caller passes in.
    f.number = [get](const SetupRecords& p, int seat) {
        // The cast lets one non-const `get` serve both reading and writing. The element is passed
        // to fromField by value, so nothing is modified through it; keep this accessor free of
        // writes, since the caller handed over a const record.
        return fromField(get(const_cast<SetupRecords&>(p), seat));
    };
    // Assigns through the reference that `get` returns, so the conversion in toField applies to
    // each numeric field of the table, whichever helper built it.
    f.setNumber = [get](SetupRecords& p, int seat, double v) { get(p, seat) = toField<T>(v); };
    return f;
}

// The string counterpart of numberField. It takes no type argument because the field is marked
// Text regardless, and it fills only the text accessors.
template <class Get>
FieldRef textField(std::string name, Get get) {
    FieldRef f;
    f.name = std::move(name);
    f.type = FieldType::Text;
    // As in numberField, constness is cast away only to share `get` with the setter; the string is
    // read and not changed.
    f.text = [get](const SetupRecords& p, int seat) { return get(const_cast<SetupRecords&>(p), seat); };
    // The text is stored exactly as given. Any trimming or number formatting belongs to the rule
    // of the row, not to this accessor.
    f.setText = [get](SetupRecords& p, int seat, const std::string& v) { get(p, seat) = v; };
    return f;
}

// A scalar of the set-up record.
template <class T>
FieldRef sim(const char* name, FieldType type, T SimSetupRecord::*member) {
    // The member's own type picks the accessor kind. For a std::string member the `type` argument
    // is ignored and the field becomes Text; `if constexpr` is needed because the numeric branch
    // would not compile for a string. The seat argument is unused, as the member is one value for
    // the whole set-up.
    if constexpr (std::is_same_v<T, std::string>)
        return textField(name, [member](SetupRecords& p, int) -> std::string& { return p.sim.*member; });
    else
        return numberField<T>(name, type, [member](SetupRecords& p, int) -> T& { return p.sim.*member; });
}

// Element `i` of an array of the set-up record.
template <class T, std::size_t N>
FieldRef simAt(const char* name, FieldType type, std::array<T, N> SimSetupRecord::*member, std::size_t i) {
    // The index becomes part of the name, so elements of one array stay distinguishable: element 2
    // of CsmSettings is named "CsmSettings[2]".
    const std::string full = std::string(name) + "[" + std::to_string(i) + "]";
    // The index is fixed when the row is built and captured by value, so the accessor ignores the
    // seat it is given. It is not checked against N, so the loops that call this must keep within
    // the array.
    if constexpr (std::is_same_v<T, std::string>)
        return textField(full,
                         [member, i](SetupRecords& p, int) -> std::string& { return (p.sim.*member)[i]; });
    else
        return numberField<T>(full, type,
                              [member, i](SetupRecords& p, int) -> T& { return (p.sim.*member)[i]; });
}

// A per-seat array of the set-up record; `base` is the element of seat 0.
template <class T, std::size_t N>
FieldRef simSeat(const char* name, FieldType type, std::array<T, N> SimSetupRecord::*member, int base) {
    // Here the seat passed at call time picks the element, which is why the name carries no index.
    // With base 1, seat 0 is element 1 and seat 2 is element 3; with base 0 the seat is the index
    // itself.
    return numberField<T>(name, type, [member, base](SetupRecords& p, int seat) -> T& {
        // Operator [] on std::array does no range check, so callers must pass a seat for which
        // seat + base lies between 0 and N - 1.
        return (p.sim.*member)[static_cast<std::size_t>(seat + base)];
    });
}

// A scalar of the seat record.
template <class T>
FieldRef seat(const char* name, FieldType type, T SeatSetupRecord::*member) {
    // Although the member lives in the seat record, it is a single value, so the seat argument is
    // ignored. Arrays with one element per seat go through seatArray instead.
    return numberField<T>(name, type, [member](SetupRecords& p, int) -> T& { return p.seat.*member; });
}

// A per-seat array of the seat record.
template <class T, std::size_t N>
FieldRef seatArray(const char* name, FieldType type, std::array<T, N> SeatSetupRecord::*member) {
    // Makes the same compile-time choice as in sim: string arrays get text accessors and drop
    // `type`, all others get number accessors.
    if constexpr (std::is_same_v<T, std::string>)
        return textField(name, [member](SetupRecords& p, int s) -> std::string& {
            // The seat is the index with no offset, so it must be from 0 to N - 1. Arrays whose
            // seat 0 sits at another element need simSeat and its base.
            return (p.seat.*member)[static_cast<std::size_t>(s)];
        });
    else
        return numberField<T>(name, type, [member](SetupRecords& p, int s) -> T& {
            // The same direct indexing as for strings: seat 0 is element 0.
            return (p.seat.*member)[static_cast<std::size_t>(s)];
        });
}

// Collects the rows in the order they are added. The builder functions below share one instance,
// and buildFieldRows empties it at the end.
class Rows {
public:
    // Returns the stored row so that the caller can set what the arguments don't cover:
    // zeroDefault, codes, or the grid row and column. The reference is good only until the next
    // add, because push_back may move the vector's storage; finish each row before adding another.
    FieldRow& add(ControlId control, FieldRef field, Rule rule, LoadStep load, SaveStep save) {
        FieldRow row;
        row.control = control;
        row.field = std::move(field);
        row.rule = rule;
        row.load = load;
        row.save = save;
        rows_.push_back(std::move(row));
        return rows_.back();
    }
    // Moves the rows out without copying their accessors. The collector should not be used
    // afterwards, so this is the last call made on it.
    std::vector<FieldRow> take() { return std::move(rows_); }

private:
    std::vector<FieldRow> rows_;
};

using S = SimSetupRecord;
using FT = FieldType;
using L = LoadStep;
using V = SaveStep;

// Each builder function only appends to `t`. The load and save steps given with a row are
// independent of each other: rows that load together may be saved in different steps, and the
// reverse.
void shufflingRows(Rows& t) {
    t.add(c(Ctl::OptCSM, 0), sim("CsmOn", FT::Flag, &S::CsmOn), Rule::Flag, L::Shuffling, V::Plain4);
    // The position in this list is both the control number and the array element: spCSM 2 goes
    // with CsmSettings[2] and gets a zeroDefault of 10. Inserting a value in the middle would
    // shift the ones after it to other controls.
    const std::array<int, 5> defaults = {52, 38, 10, 8, 20};
    for (std::size_t i = 0; i < defaults.size(); ++i)
        t.add(c(Ctl::spCSM, static_cast<int>(i)), simAt("CsmSettings", FT::Integer, &S::CsmSettings, i),
              Rule::Value, L::Shuffling, V::Plain4)
            .zeroDefault = defaults[i];
}

// The rows load in three steps, IndexFirst, IndexTables and IndexLast, while their saving is split
// differently, over Plain4, Plain9, Index6 and Plain7, with two rows not saved at all.
void indexRows(Rows& t) {
    t.add(c(Ctl::optCreate), sim("IndexCreateStrategy", FT::Flag, &S::IndexCreateStrategy), Rule::Flag,
          L::IndexFirst, V::Plain4);
    t.add(c(Ctl::sp, 19), sim("IndexStartCard", FT::Integer, &S::IndexStartCard), Rule::Value, L::IndexFirst,
          V::Plain4);
    t.add(c(Ctl::sp, 18), sim("CutPercent", FT::Integer, &S::CutPercent), Rule::Value, L::IndexFirst,
          V::Plain4);
    // zeroDefault is set through the reference that add returns, so it applies to this row alone
    // and not to the spin rows above it.
    t.add(c(Ctl::sp, 20), sim("IndexMaxBetCount", FT::Integer, &S::IndexMaxBetCount), Rule::Value,
          L::IndexFirst, V::Plain4)
        .zeroDefault = 6;

    t.add(c(Ctl::sp, 11), sim("CdCount", FT::Integer, &S::CdCount), Rule::Value, L::IndexTables, V::Plain4);
    t.add(c(Ctl::optDecInd), sim("IndexDecimalInsurance", FT::Flag, &S::IndexDecimalInsurance), Rule::Flag,
          L::IndexTables, V::Plain4);
    // Numbering starts at 1 for both the control and the element, so IndexTableTypes[0] gets no
    // row from this loop.
    for (std::size_t k = 1; k <= 6; ++k)
        t.add(c(Ctl::optType, static_cast<int>(k)),
              simAt("IndexTableTypes", FT::Flag, &S::IndexTableTypes, k), Rule::Flag, L::IndexTables,
              V::Plain4);

    // Unlike the table types above, these four start at 0, so control number and element agree
    // from 0 to 3.
    for (std::size_t k = 0; k <= 3; ++k)
        t.add(c(Ctl::optSets, static_cast<int>(k)), simAt("IndexSets", FT::Flag, &S::IndexSets, k),
              Rule::Flag, L::IndexLast, V::Plain4);
    t.add(c(Ctl::optSpeed), sim("IndexSpeed", FT::Integer, &S::IndexSpeed), Rule::OptionIndex, L::IndexLast,
          V::Plain9);
    t.add(c(Ctl::OptNH), sim("NoHoleCardLoss", FT::Integer, &S::NoHoleCardLoss), Rule::OptionIndex,
          L::IndexLast, V::Plain9);
    // The precision and cut groups write their field when clicked; the save
    // only makes them show the stored choice.
    t.add(c(Ctl::optP), sim("ShufflePrecision", FT::Integer, &S::ShufflePrecision), Rule::OptionIndex,
          L::IndexLast, V::NotSaved);
    t.add(c(Ctl::optCut), sim("CutKind", FT::Integer, &S::CutKind), Rule::OptionIndex, L::IndexLast,
          V::NotSaved);
    t.add(c(Ctl::Text3), sim("IndexNewStrategyName", FT::Text, &S::IndexNewStrategyName), Rule::TrimmedText,
          L::IndexLast, V::Index6);
    t.add(c(Ctl::Text5), sim("IndexRiskAversion", FT::Single, &S::IndexRiskAversion), Rule::OneDecimalText,
          L::IndexLast, V::Index6)
        .zeroDefault = 1.0;
    using M = std::int16_t S::*;
    // The position in this list is the number of the optIndOpt box: IndexRaOn is box 0 and
    // IndexMultiPass is box 6. Reordering or inserting entries ties boxes to other fields without
    // any compile error. Name and member stand side by side so that they move together, and each
    // member must be a std::int16_t to match M.
    const std::array<std::pair<const char*, M>, 10> options = {{
        {"IndexRaOn", &S::IndexRaOn},
        {"IndexCompDependent", &S::IndexCompDependent},
        {"IndexFullReport", &S::IndexFullReport},
        {"IndexAddInsurance", &S::IndexAddInsurance},
        {"IndexAllInsurance", &S::IndexAllInsurance},
        {"IndexSkipRaPreSim", &S::IndexSkipRaPreSim},
        {"IndexMultiPass", &S::IndexMultiPass},
        {"IndexAutoSim", &S::IndexAutoSim},
        {"IndexMultiParam", &S::IndexMultiParam},
        {"IndexEraseOld", &S::IndexEraseOld},
    }};
    // One row per option, with the list position as the control number. FieldRef stores its name
    // as a string, so the names need not outlive this function.
    for (std::size_t i = 0; i < options.size(); ++i)
        t.add(c(Ctl::optIndOpt, static_cast<int>(i)), sim(options[i].first, FT::Flag, options[i].second),
              Rule::Flag, L::IndexLast, V::Plain7);
    t.add(c(Ctl::sp, 23), sim("IndexMpValue", FT::Integer, &S::IndexMpValue), Rule::Value, L::IndexLast,
          V::Plain7);
}

void dataRows(Rows& t) {
    t.add(c(Ctl::OptMRI), sim("DataLimitKind", FT::Integer, &S::DataLimitKind), Rule::MriKindBox, L::DataTab,
          V::Mri8);
    // The first ten spMRI controls map straight to DataLimits[0] to [9]. Controls 10 and 11
    // continue the numbering but belong to separate scalar fields, so the loop must stop at 9.
    for (std::size_t i = 0; i < 10; ++i)
        t.add(c(Ctl::spMRI, static_cast<int>(i)), simAt("DataLimits", FT::Integer, &S::DataLimits, i),
              Rule::Value, L::DataTab, V::Mri8);
    t.add(c(Ctl::spMRI, 10), sim("DataLimitUpcard", FT::Integer, &S::DataLimitUpcard), Rule::Value,
          L::DataTab, V::Mri8);
    t.add(c(Ctl::spMRI, 11), sim("DataLimitFirstCard", FT::Integer, &S::DataLimitFirstCard), Rule::Value,
          L::DataTab, V::Mri8);
}

// Most of the rows come from loops in which the control number equals the array element. The
// bounds are inclusive, so `i <= 5` makes six rows.
void easyCountAndErrorRows(Rows& t) {
    for (std::size_t i = 0; i <= 5; ++i)
        t.add(c(Ctl::spWeak, static_cast<int>(i)),
              simAt("SimpleCountValues", FT::Integer, &S::SimpleCountValues, i), Rule::Value, L::EasyCount,
              V::Plain9);
    for (std::size_t i = 0; i <= 6; ++i)
        t.add(c(Ctl::optWeak, static_cast<int>(i)),
              simAt("SimpleCountOptions", FT::Flag, &S::SimpleCountOptions, i), Rule::Flag, L::EasyCount,
              V::Plain9);
    t.add(c(Ctl::optWeakAfter), sim("SimpleCountWhen", FT::Integer, &S::SimpleCountWhen), Rule::OptionIndex,
          L::EasyCount, V::Plain9);

    // Each pass adds the on/off box and the rate for the same index, so the two rows of one error
    // stand next to each other in the table.
    for (std::size_t i = 0; i <= 6; ++i) {
        t.add(c(Ctl::OptDlrErr, static_cast<int>(i)), simAt("DealerErrorOn", FT::Flag, &S::DealerErrorOn, i),
              Rule::Flag, L::DealerErrors, V::Plain9);
        // The zeroDefault of 1 belongs to the rate row only, since it is chained to this add and
        // not to that of the box before it.
        t.add(c(Ctl::spDE, static_cast<int>(i)),
              simAt("DealerErrorRate", FT::Integer, &S::DealerErrorRate, i), Rule::Value, L::DealerErrors,
              V::Plain9)
            .zeroDefault = 1;
    }
    for (std::size_t i = 0; i <= 7; ++i)
        t.add(c(Ctl::SessOpt1, static_cast<int>(i)), simAt("SessionOptions", FT::Flag, &S::SessionOptions, i),
              Rule::Flag, L::Sessions, V::Plain9);
}

void setupPageRows(Rows& t) {
    // The boxes are numbered from 80, so BonusFlags[0] is optx 80 and BonusFlags[23] is optx 103.
    // Boxes 80 to 82 also appear in rulesRows, tied there to BlackjackBonusCode, so a control id
    // alone does not identify a row.
    for (std::size_t k = 0; k <= 23; ++k)
        t.add(c(Ctl::optx, 80 + static_cast<int>(k)), simAt("BonusFlags", FT::Flag, &S::BonusFlags, k),
              Rule::Flag, L::Bonuses, V::Bonuses18);

    // The player count is a scalar of the seat record, not of the set-up record, and hence uses
    // `seat` where its neighbours use `sim`.
    t.add(c(Ctl::sp, 9), seat("PlayerCount", FT::Integer, &SeatSetupRecord::PlayerCount), Rule::Value,
          L::SetupPage, V::Plain9);
    // Players that come and go and your seat are stored by the seat layout.
    t.add(c(Ctl::sp, 14), sim("SkipPlayers", FT::Integer, &S::SkipPlayers), Rule::Value, L::SetupPage,
          V::NotSaved);
    t.add(c(Ctl::sp, 82), sim("YourSeat", FT::Integer, &S::YourSeat), Rule::Value, L::SetupPage, V::NotSaved);
    t.add(c(Ctl::sp, 0), sim("DecksChar", FT::Code, &S::DecksChar), Rule::Value, L::SetupPage,
          V::SetupRules10);
    t.add(c(Ctl::sp, 10), sim("ShufflePointCards", FT::Integer, &S::ShufflePointCards), Rule::Value,
          L::SetupPage, V::SetupRules10);
    t.add(c(Ctl::opte, 255), sim("RemoveSeatEffect", FT::Flag, &S::RemoveSeatEffect), Rule::Flag,
          L::SetupPage, V::SetupRules10);
    t.add(c(Ctl::opte, 179), seat("SeatSwitchHidden", FT::Flag, &SeatSetupRecord::SeatSwitchHidden),
          Rule::Flag, L::SetupPage, V::SetupRules10);
    t.add(c(Ctl::optx, 7), sim("FaceDownChar", FT::Code, &S::FaceDownChar), Rule::SimpleRule, L::SetupPage,
          V::SetupRules10);

    t.add(c(Ctl::opte, 188), sim("HandLogOn", FT::Flag, &S::HandLogOn), Rule::Flag, L::DataCapture,
          V::Plain7);
    t.add(c(Ctl::spKLog), sim("HandLogLength", FT::Integer, &S::HandLogLength), Rule::Value, L::DataCapture,
          V::Plain7)
        .zeroDefault = 10;
    t.add(c(Ctl::opte, 5), sim("SessionDataOn", FT::Flag, &S::SessionDataOn), Rule::Flag, L::DataCapture,
          V::Plain7);
    t.add(c(Ctl::sp, 24), sim("SessionExtendCount", FT::Integer, &S::SessionExtendCount), Rule::Value,
          L::DataCapture, V::Plain7);

    // The control number stays equal to the element even after the gap: BonusP 15 goes with
    // BonusPayoffs[15].
    for (std::size_t k = 0; k <= 15; ++k) {
        if (k == 14) continue;  // "Bonus must win to pay" has no payout
        t.add(c(Ctl::BonusP, static_cast<int>(k)), simAt("BonusPayoffs", FT::Integer, &S::BonusPayoffs, k),
              Rule::DecimalText, L::Payouts, V::Payouts19);
    }
    // All ten rows carry the same control, the grid itself, and are told apart by their cell.
    // Element and column agree: ShoeContents[3] is the cell in row 2, column 3.
    for (std::size_t col = 0; col < 10; ++col) {
        FieldRow& cell = t.add(c(Ctl::GShoe), simAt("ShoeContents", FT::Integer, &S::ShoeContents, col),
                               Rule::GridCell, L::Payouts, V::Shoe20);
        // The cell position is set before the loop comes round to the next add, which may
        // invalidate `cell`.
        cell.row = 2;
        cell.column = static_cast<int>(col);
    }
}

// Most rows tie one control to one field. Those at the end share a field between several boxes and
// need the `codes` entry, where both the load order and the save order count.
void rulesRows(Rows& t) {
    t.add(c(Ctl::optx, 1), sim("SoftDoubleHardChar", FT::Code, &S::SoftDoubleHardChar), Rule::SimpleRule,
          L::RulesFirst, V::SetupRules10);
    t.add(c(Ctl::optx, 0), sim("DasChar", FT::Code, &S::DasChar), Rule::SimpleRule, L::RulesFirst,
          V::SetupRules10);
    t.add(c(Ctl::sp, 2), sim("MaxSplitHands", FT::Integer, &S::MaxSplitHands), Rule::Value, L::RulesFirst,
          V::SetupRules10);
    t.add(c(Ctl::cmbHDD), sim("HardDoubleKind", FT::Integer, &S::HardDoubleKind), Rule::ListIndex,
          L::RulesFirst, V::SetupRules10);
    t.add(c(Ctl::cmbSDD), sim("SoftDoubleKind", FT::Integer, &S::SoftDoubleKind), Rule::ListIndex,
          L::RulesFirst, V::SetupRules10);
    t.add(c(Ctl::sp, 3), sim("DoubleMaxCards", FT::Integer, &S::DoubleMaxCards), Rule::Value, L::RulesFirst,
          V::SetupRules10);

    t.add(c(Ctl::optx, 52), sim("ExactPairsChar", FT::Code, &S::ExactPairsChar), Rule::SimpleRule,
          L::RulesMiddle, V::SetupRules10);
    t.add(c(Ctl::optx, 4), sim("NoSplitAcesChar", FT::Code, &S::NoSplitAcesChar), Rule::SimpleRule,
          L::RulesMiddle, V::SetupRules10);
    t.add(c(Ctl::optx, 13), sim("DrawSplitAcesChar", FT::Code, &S::DrawSplitAcesChar), Rule::SimpleRule,
          L::RulesMiddle, V::SetupRules10);
    t.add(c(Ctl::optx, 125), sim("AceElevenChar", FT::Code, &S::AceElevenChar), Rule::SimpleRule,
          L::RulesMiddle, V::SetupRules10);
    t.add(c(Ctl::cmbOther), sim("OtherPlayersKind", FT::Integer, &S::OtherPlayersKind), Rule::ListIndex,
          L::RulesMiddle, V::SetupRules10);
    t.add(c(Ctl::optx, 5), sim("ResplitAcesChar", FT::Code, &S::ResplitAcesChar), Rule::SimpleRule,
          L::RulesMiddle, V::SetupRules10);
    t.add(c(Ctl::optx, 20), sim("InsuranceChar", FT::Code, &S::InsuranceChar), Rule::SimpleRule,
          L::RulesMiddle, V::SetupRules10);
    using M = std::int16_t S::*;
    // Again the position counts: entry i is box optx 200 + i, so DoubleDownRescue is 200 and
    // Redouble is 206. New flags belong at the end unless the controls are renumbered too.
    const std::array<std::pair<const char*, M>, 7> flags = {{
        {"DoubleDownRescue", &S::DoubleDownRescue},
        {"MultiCardSurrender", &S::MultiCardSurrender},
        {"EarlySurrenderAce", &S::EarlySurrenderAce},
        {"InsureBlackjackOnly", &S::InsureBlackjackOnly},
        {"DiscardSplit", &S::DiscardSplit},
        {"DiscardDouble", &S::DiscardDouble},
        {"Redouble", &S::Redouble},
    }};
    for (std::size_t i = 0; i < flags.size(); ++i)
        t.add(c(Ctl::optx, 200 + static_cast<int>(i)), sim(flags[i].first, FT::Flag, flags[i].second),
              Rule::Flag, L::RulesMiddle, V::SetupRules10);
    t.add(c(Ctl::sp, 22), sim("RedoubleMaxUnits", FT::Integer, &S::RedoubleMaxUnits), Rule::Value,
          L::RulesMiddle, V::SetupRules10)
        .zeroDefault = 200;
    t.add(c(Ctl::optx, 6), sim("H17Char", FT::Code, &S::H17Char), Rule::SimpleRule, L::RulesMiddle,
          V::Codes11);

    // Codes shown on several boxes. "No dealer hole card dealt" is unticked
    // first and then ticked for codes 1 and 2.
    FieldRow& noHole = t.add(c(Ctl::optx, 23), sim("NoHoleCardChar", FT::Code, &S::NoHoleCardChar),
                             Rule::CodeBox, L::RulesLast, V::Codes11);
    // The first list holds the codes that tick the box, the third value asks for it to be unticked
    // beforehand, and the fourth is the code it stands for when saved. Codes 1 and 2 both show a
    // tick, but this row saves as 1.
    noHole.codes = {{1, 2}, {}, true, 1, true, {}};
    // Surrender: 1 late, 3 early against a ten.
    FieldRow& late = t.add(c(Ctl::optx, 2), sim("SurrenderChar", FT::Code, &S::SurrenderChar), Rule::CodeBox,
                           L::RulesLast, V::Codes11);
    // The fifth value is true on the first saved row of each field that uses Rule::CodeBox and
    // false on its later ones. This row opens the surrender pair, so it must stay ahead of the
    // `early` row.
    late.codes = {{1}, {}, false, 1, true, {}};
    FieldRow& early = t.add(c(Ctl::optx, 34), sim("SurrenderChar", FT::Code, &S::SurrenderChar),
                            Rule::CodeBox, L::RulesLast, V::Codes11);
    // The second saved row for SurrenderChar. Its fifth value is false because the `late` row has
    // already opened the group for this field.
    early.codes = {{3}, {}, false, 3, false, {}};
    // Peeking: 0 none, 1 on ten and Ace, 2 on Ace only; other codes leave both boxes.
    FieldRow& peekTen = t.add(c(Ctl::optx, 17), sim("PeekChar", FT::Code, &S::PeekChar), Rule::CodeBox,
                              L::RulesLast, V::NotSaved);
    // The second list holds the codes that untick the box. Code 1 ticks it, 0 and 2 untick it, and
    // any other code is in neither list and so changes nothing. The row is for loading only; the
    // two rows that follow do the saving.
    peekTen.codes = {{1}, {0, 2}, false, 0, false, {}};
    FieldRow& peekAce = t.add(c(Ctl::optx, 18), sim("PeekChar", FT::Code, &S::PeekChar), Rule::CodeBox,
                              L::RulesLast, V::Codes11);
    // Code 2 is in the ticking list here but in the unticking list of `peekTen`, so loading a 2
    // shows box 18 ticked and box 17 clear. When saved, this row stands for code 1.
    peekAce.codes = {{1, 2}, {0}, false, 1, true, {}};
    FieldRow& aceOnly = t.add(c(Ctl::optx, 18), sim("PeekChar", FT::Code, &S::PeekChar), Rule::CodeBox,
                              L::NotLoaded, V::Codes11);
    // A second row for box 18, used only by the save, so that the same box can also stand for code
    // 2. The last value names box 17, the other box this case depends on. Both tick lists are
    // empty because the row is not loaded.
    aceOnly.codes = {{}, {}, false, 2, false, c(Ctl::optx, 17)};
    // Ace-Jack bonus: the three boxes are unticked, then 7 ticks "AJ Blackjack",
    // 4 "AJ Spades", 6 "AJ Black"; the save tests them as 4, 7, 6.
    const std::array<std::pair<int, int>, 3> aceJackLoad = {{{80, 7}, {81, 4}, {82, 6}}};
    // Loading and saving go through the boxes in different orders, and a row has a single place in
    // the table. Hence two sets of rows: these load and are not saved, the next three are saved
    // and not loaded.
    for (const auto& [box, code] : aceJackLoad) {
        FieldRow& row = t.add(c(Ctl::optx, box), sim("BlackjackBonusCode", FT::Code, &S::BlackjackBonusCode),
                              Rule::CodeBox, L::RulesLast, V::NotSaved);
        // Each row unticks its own box and then ticks it if its code is stored. With code 4, box
        // 81 ends ticked while 80 and 82 end clear.
        row.codes = {{code}, {}, true, 0, false, {}};
    }
    const std::array<std::pair<int, int>, 3> aceJackSave = {{{81, 4}, {80, 7}, {82, 6}}};
    for (std::size_t i = 0; i < aceJackSave.size(); ++i) {
        const auto [box, code] = aceJackSave[i];
        FieldRow& row = t.add(c(Ctl::optx, box), sim("BlackjackBonusCode", FT::Code, &S::BlackjackBonusCode),
                              Rule::CodeBox, L::NotLoaded, V::Codes11);
        // Only the first row of the save order, box 81 with code 4, has the fifth value true. It
        // is tied to the position and not to the box, so a change of order in aceJackSave carries
        // it along.
        row.codes = {{}, {}, false, code, i == 0, {}};
    }
}

// The SessText numbers used here are not consecutive, so these rows are written out one by one
// instead of in a loop.
void roundsAndSessionRows(Rows& t) {
    t.add(c(Ctl::sp, 1), sim("RoundsPerHour", FT::Integer, &S::RoundsPerHour), Rule::Value, L::SetupRounds,
          V::Setup12);
    t.add(c(Ctl::sp, 12), sim("BurnCards", FT::Integer, &S::BurnCards), Rule::Value, L::SetupRounds,
          V::Setup12);
    t.add(c(Ctl::sp, 21), sim("PenetrationVariation", FT::Integer, &S::PenetrationVariation), Rule::Value,
          L::SetupRounds, V::Setup12);
    t.add(c(Ctl::Text2), sim("TotalRounds", FT::Currency, &S::TotalRounds), Rule::RoundsInMillions,
          L::SetupRounds, V::Rounds16);

    t.add(c(Ctl::TextShuf), sim("ShufflesPerDecks", FT::Long, &S::ShufflesPerDecks), Rule::DecimalText,
          L::SessionTexts, V::NotSaved)
        .zeroDefault = 50;
    t.add(c(Ctl::SessText, 0), sim("SessionBankrollSetting", FT::Long, &S::SessionBankrollSetting),
          Rule::DecimalText, L::SessionTexts, V::Sessions14)
        .zeroDefault = 500;
    t.add(c(Ctl::SessText, 1), sim("SessionTargetSetting", FT::Long, &S::SessionTargetSetting),
          Rule::DecimalText, L::SessionTexts, V::Sessions14)
        .zeroDefault = 600;
    t.add(c(Ctl::SessText, 2), sim("SessionMaxLength", FT::Long, &S::SessionMaxLength), Rule::DecimalText,
          L::SessionTexts, V::Sessions14)
        .zeroDefault = 400;
    t.add(c(Ctl::SessText, 3), sim("RebatePercent", FT::Long, &S::RebatePercent), Rule::DecimalText,
          L::SessionTexts, V::Sessions14);
    t.add(c(Ctl::SessText, 7), sim("SessionMinLength", FT::Long, &S::SessionMinLength), Rule::DecimalText,
          L::SessionTexts, V::Sessions14);
    // These periods load with the session texts but are saved in step Complex15, together with the
    // rows of complexRows.
    for (std::size_t i = 0; i < 4; ++i)
        t.add(c(Ctl::HeatText, static_cast<int>(i)), simAt("HeatPeriods", FT::Long, &S::HeatPeriods, i),
              Rule::DecimalText, L::SessionTexts, V::Complex15);
}

// Nearly every row is saved in step Complex15; the exceptions are the strategy names. Loading is
// split into ComplexBoxes, CardGroups and ComplexPanels.
void complexRows(Rows& t) {
    // The five HeatOn boxes do not map to one array. Boxes 0 and 1 are elements of the HeatOn
    // field, while 2 to 4 each have a scalar flag of their own, so a plain loop over the control
    // number would not work.
    t.add(c(Ctl::HeatOn, 0), simAt("HeatOn", FT::Flag, &S::HeatOn, 0), Rule::Flag, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::HeatOn, 1), simAt("HeatOn", FT::Flag, &S::HeatOn, 1), Rule::Flag, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::HeatOn, 2), sim("HoleCardingOn", FT::Flag, &S::HoleCardingOn), Rule::Flag, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::HeatOn, 3), sim("NextCardingOn", FT::Flag, &S::NextCardingOn), Rule::Flag, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::HeatOn, 4), sim("NcLastSeat", FT::Flag, &S::NcLastSeat), Rule::Flag, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::HCHands), sim("HcSeenPercent", FT::Integer, &S::HcSeenPercent), Rule::Value, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::NCHands), sim("NcSeenPercent", FT::Integer, &S::NcSeenPercent), Rule::Value, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::NCErrRate), sim("NcErrorRate", FT::Integer, &S::NcErrorRate), Rule::Value, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::HCErrRate), sim("HcErrorRate", FT::Integer, &S::HcErrorRate), Rule::Value, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::optPartial), sim("PartialHoleCarding", FT::Flag, &S::PartialHoleCarding), Rule::Flag,
          L::ComplexBoxes, V::Complex15);
    t.add(c(Ctl::OptNCFirst), sim("NcFirstSeat", FT::Flag, &S::NcFirstSeat), Rule::Flag, L::ComplexBoxes,
          V::Complex15);
    t.add(c(Ctl::OptPartialNC), sim("NcPartial", FT::Flag, &S::NcPartial), Rule::Flag, L::ComplexBoxes,
          V::Complex15);
    // RebateOptions mixes kinds: elements 0, 2 and 3 are flags, while element 1 holds the chosen
    // index of an option group and is therefore an Integer. The RSessOpt1 boxes are one off from
    // their elements, with box 1 on element 2 and box 2 on element 3.
    t.add(c(Ctl::OptRebate), simAt("RebateOptions", FT::Flag, &S::RebateOptions, 0), Rule::Flag,
          L::ComplexBoxes, V::Complex15);
    t.add(c(Ctl::optRType), simAt("RebateOptions", FT::Integer, &S::RebateOptions, 1), Rule::OptionIndex,
          L::ComplexBoxes, V::Complex15);
    t.add(c(Ctl::RSessOpt1, 1), simAt("RebateOptions", FT::Flag, &S::RebateOptions, 2), Rule::Flag,
          L::ComplexBoxes, V::Complex15);
    t.add(c(Ctl::RSessOpt1, 2), simAt("RebateOptions", FT::Flag, &S::RebateOptions, 3), Rule::Flag,
          L::ComplexBoxes, V::Complex15);
    t.add(c(Ctl::SessText, 8), sim("RebateActionRequired", FT::Long, &S::RebateActionRequired),
          Rule::DecimalText, L::ComplexBoxes, V::Complex15);

    // The card groups: hole-card generation row (boxes 0-12, elements 1-13),
    // next-card generation row (13-25, elements 1-13) and the three hole-card
    // simulation rows (26-64, elements 27-65).
    for (int box = 0; box <= 12; ++box)
        t.add(c(Ctl::optParts, box),
              simAt("CardRowChecks", FT::Flag, &S::CardRowChecks, static_cast<std::size_t>(box + 1)),
              Rule::Flag, L::CardGroups, V::Complex15);
    // Subtracting 12 restarts the elements at 1 in a different array: box 13 is NcCardChecks[1]
    // and box 25 is NcCardChecks[13].
    for (int box = 13; box <= 25; ++box)
        t.add(c(Ctl::optParts, box),
              simAt("NcCardChecks", FT::Flag, &S::NcCardChecks, static_cast<std::size_t>(box - 12)),
              Rule::Flag, L::CardGroups, V::Complex15);
    // Back to CardRowChecks with the same box + 1 as in the first loop. Elements 14 to 26 are
    // passed over, since the boxes that would match them belong to NcCardChecks.
    for (int box = 26; box <= 64; ++box)
        t.add(c(Ctl::optParts, box),
              simAt("CardRowChecks", FT::Flag, &S::CardRowChecks, static_cast<std::size_t>(box + 1)),
              Rule::Flag, L::CardGroups, V::Complex15);

    t.add(c(Ctl::HCInsure), sim("HcWinInsurancePercent", FT::Integer, &S::HcWinInsurancePercent), Rule::Value,
          L::ComplexPanels, V::Complex15);
    t.add(c(Ctl::NCNextCard), sim("NcNextCard", FT::Byte, &S::NcNextCard), Rule::Value, L::ComplexPanels,
          V::Complex15);
    t.add(c(Ctl::OptHCPeak), sim("HcPeekKind", FT::Integer, &S::HcPeekKind), Rule::OptionIndex,
          L::ComplexPanels, V::Complex15);
    // Strategy names are written by the strategy buttons, not by the save.
    for (std::size_t i = 0; i < 4; ++i)
        t.add(c(Ctl::SSPanel10, static_cast<int>(i)),
              simAt("HeatStrategyNames", FT::Text, &S::HeatStrategyNames, i), Rule::StoredText,
              L::ComplexPanels, V::NotSaved);
    // Panel 2 is left out because it shows the next-card strategy, which has a field of its own
    // and is added after the loop. The other panels keep their number as the element, so nothing
    // is shifted down to fill the gap.
    for (int k : {0, 1, 3, 4, 5})
        t.add(c(Ctl::pnlHC, k),
              simAt("HcStrategyNames", FT::Text, &S::HcStrategyNames, static_cast<std::size_t>(k)),
              Rule::StoredText, L::ComplexPanels, V::NotSaved);
    t.add(c(Ctl::pnlHC, 2), sim("NcStrategyName", FT::Text, &S::NcStrategyName), Rule::StoredText,
          L::ComplexPanels, V::NotSaved);
}

// Rows that load before and after the simulator type are kept in separate steps, DealingRules and
// AfterSimulator.
void dealingRows(Rows& t) {
    const std::array<std::pair<int, std::uint8_t S::*>, 6> rules = {{
        {8, &S::BurnSeenChar},
        {79, &S::BurnEachRoundChar},
        {35, &S::DealerCompletesChar},
        {3, &S::Push22Char},
        {11, &S::DownUnderChar},
        {9, &S::ZombieChar},
    }};
    // This list runs parallel to `rules` above: entry i must name the member in entry i there. The
    // compiler does not check this, and a mismatch would give a row the name of one field and the
    // accessors of another.
    const std::array<const char*, 6> names = {"BurnSeenChar", "BurnEachRoundChar", "DealerCompletesChar",
                                              "Push22Char",   "DownUnderChar",     "ZombieChar"};
    for (std::size_t i = 0; i < rules.size(); ++i)
        t.add(c(Ctl::optx, rules[i].first), sim(names[i], FT::Code, rules[i].second), Rule::SimpleRule,
              L::DealingRules, V::Dealing17);
    t.add(c(Ctl::opte, 174), sim("LastCardChar", FT::Code, &S::LastCardChar), Rule::SimpleRule,
          L::DealingRules, V::Dealing17);
    t.add(c(Ctl::opte, 1), sim("MassiveData", FT::Flag, &S::MassiveData), Rule::Flag, L::DealingRules,
          V::Dealing17);

    // No load step is attached to the simulator type, so only the save uses this row.
    t.add(c(Ctl::cmbSim), sim("SimulatorType", FT::Integer, &S::SimulatorType), Rule::ListIndex, L::NotLoaded,
          V::Dealing17);

    t.add(c(Ctl::opte, 0), seat("InferenceDataOn", FT::Flag, &SeatSetupRecord::InferenceDataOn), Rule::Flag,
          L::AfterSimulator, V::Dealing17);
    t.add(c(Ctl::opte, 3), sim("DepthByQuarterDecks", FT::Flag, &S::DepthByQuarterDecks), Rule::Flag,
          L::AfterSimulator, V::Dealing17);
    t.add(c(Ctl::opte, 4), sim("InsuranceCountTables", FT::Flag, &S::InsuranceCountTables), Rule::Flag,
          L::AfterSimulator, V::Dealing17);
    // The set-up-wide first card range, replaced by the seat's own when a seat is shown.
    t.add(c(Ctl::sp, 8), sim("SpreadMinCopy", FT::Integer, &S::SpreadMinCopy), Rule::Value, L::AfterSimulator,
          V::NotSaved);
    t.add(c(Ctl::cmbPen), sim("PenetrationMode", FT::Integer, &S::PenetrationMode), Rule::ListIndex,
          L::AfterSimulator, V::Dealing17);
    // Loads together with its neighbours but is saved in step Plain9, while the number of rounds
    // that goes with it is saved in Dealing17.
    t.add(c(Ctl::optrox), seat("PlayersPlusRoundsOn", FT::Flag, &SeatSetupRecord::PlayersPlusRoundsOn),
          Rule::Flag, L::AfterSimulator, V::Plain9);
    t.add(c(Ctl::sp, 13), sim("RoundsPerShoe", FT::Integer, &S::RoundsPerShoe), Rule::Value,
          L::AfterSimulator, V::Dealing17);
    t.add(c(Ctl::sp, 16), seat("PlayersPlusRounds", FT::Integer, &SeatSetupRecord::PlayersPlusRounds),
          Rule::Value, L::AfterSimulator, V::Dealing17);
}

void teamAndDebugRows(Rows& t) {
    t.add(c(Ctl::optTeam), sim("TeamPlayOn", FT::Flag, &S::TeamPlayOn), Rule::Flag, L::Teams, V::Teams21);
    t.add(c(Ctl::optCall), sim("BpCallTime", FT::Integer, &S::BpCallTime), Rule::OptionIndex, L::Teams,
          V::Teams21);
    // The element is one less than the column: BpEntryRounds[0] is the cell in row 1, column 1,
    // and element 4 is in column 5. The shoe grid in setupPageRows has no such offset.
    for (std::size_t k = 0; k < 5; ++k) {
        FieldRow& cell = t.add(c(Ctl::G10), simAt("BpEntryRounds", FT::Integer, &S::BpEntryRounds, k),
                               Rule::GridCell, L::Teams, V::Teams21);
        cell.row = 1;
        cell.column = static_cast<int>(k) + 1;
    }
    t.add(c(Ctl::optDebugOn), sim("DebugOn", FT::Flag, &S::DebugOn), Rule::Flag, L::Debug, V::Debug22);
    t.add(c(Ctl::spDebugCount), sim("DebugStartCount", FT::Integer, &S::DebugStartCount), Rule::Value,
          L::Debug, V::Debug22);
    // The card text is saved through this row but not loaded through it.
    t.add(c(Ctl::DCardsC), sim("DebugCardText", FT::Text, &S::DebugCardText), Rule::StoredText, L::NotLoaded,
          V::Debug22);
    // With neither a load nor a save step, this row only ties the control to its field, rule and
    // accessors.
    t.add(c(Ctl::SimNotes), sim("SimNotes", FT::Text, &S::SimNotes), Rule::TrimmedText, L::NotLoaded,
          V::NotSaved);
}

// The order of these calls is the order of the table. Rows of one save step can come from several
// functions: Plain9, for instance, gathers rows from the index, easy-count, set-up page and
// dealing functions. Moving a call therefore changes the order inside such steps too.
std::vector<FieldRow> buildFieldRows() {
    Rows t;
    shufflingRows(t);
    indexRows(t);
    dataRows(t);
    easyCountAndErrorRows(t);
    setupPageRows(t);
    rulesRows(t);
    roundsAndSessionRows(t);
    complexRows(t);
    dealingRows(t);
    teamAndDebugRows(t);
    return t.take();
}

// Builds the table of fields that exist once per seat. Its rows are grouped by page instead of by
// load and save steps, and their accessors use the seat they are given, so one row serves every
// seat.
std::vector<SeatFieldRow> buildSeatRows() {
    using R = SeatSetupRecord;
    std::vector<SeatFieldRow> rows;
    // Appends to the local `rows` by reference. It returns nothing, as these rows need no settings
    // beyond the four arguments.
    auto add = [&](SeatPage page, ControlId control, FieldRef field, Rule rule) {
        rows.push_back({page, control, std::move(field), rule});
    };
    add(SeatPage::Playing, c(Ctl::pnlbased), seatArray("SeatPlayName", FT::Text, &R::SeatPlayName),
        Rule::TrimmedText);
    add(SeatPage::Playing, c(Ctl::pnlSC), seatArray("SeatSideCountName", FT::Text, &R::SeatSideCountName),
        Rule::TrimmedText);
    add(SeatPage::Playing, c(Ctl::pnlSCB),
        seatArray("SeatSideCountBetName", FT::Text, &R::SeatSideCountBetName), Rule::TrimmedText);
    add(SeatPage::Playing, c(Ctl::pnlInf), seatArray("SeatInferenceName", FT::Text, &R::SeatInferenceName),
        Rule::TrimmedText);
    add(SeatPage::Playing, c(Ctl::optvary),
        seatArray("SeatUseSpecifiedTables", FT::Flag, &R::SeatUseSpecifiedTables), Rule::Flag);
    add(SeatPage::Playing, c(Ctl::OptTenSC), seatArray("SeatTenSideCount", FT::Flag, &R::SeatTenSideCount),
        Rule::Flag);
    // Control 1 is the right-hand side and control 0 the left, so the numbers run against the
    // order in which the rows are added.
    add(SeatPage::Playing, c(Ctl::optPeekRL, 1), seatArray("SeatPeekRight", FT::Flag, &R::SeatPeekRight),
        Rule::Flag);
    add(SeatPage::Playing, c(Ctl::optPeekRL, 0), seatArray("SeatPeekLeft", FT::Flag, &R::SeatPeekLeft),
        Rule::Flag);
    // This array belongs to the set-up record, not the seat record, and keeps seat 0 in element 1;
    // hence simSeat with base 1.
    add(SeatPage::Playing, c(Ctl::sp, 7), simSeat("SeatPlayErrors", FT::Integer, &S::SeatPlayErrors, 1),
        Rule::Value);

    add(SeatPage::TcCalc, c(Ctl::optCalc, 0), seatArray("SeatTcBeforeBet", FT::Flag, &R::SeatTcBeforeBet),
        Rule::Flag);
    add(SeatPage::TcCalc, c(Ctl::optCalc, 1),
        seatArray("SeatTcBeforeInsurance", FT::Flag, &R::SeatTcBeforeInsurance), Rule::Flag);
    add(SeatPage::TcCalc, c(Ctl::optCalc, 2),
        seatArray("SeatTcBeforeFirstDecision", FT::Flag, &R::SeatTcBeforeFirstDecision), Rule::Flag);
    add(SeatPage::TcCalc, c(Ctl::optCalc, 3),
        seatArray("SeatTcBeforeCloseDecision", FT::Flag, &R::SeatTcBeforeCloseDecision), Rule::Flag);
    add(SeatPage::TcCalc, c(Ctl::optseen),
        seatArray("SeatCardsSeenBasis", FT::Integer, &R::SeatCardsSeenBasis), Rule::OptionIndex);
    add(SeatPage::TcCalc, c(Ctl::opttcd), seatArray("SeatTcRounding", FT::Integer, &R::SeatTcRounding),
        Rule::OptionIndex);
    add(SeatPage::TcCalc, c(Ctl::opttde), seatArray("SeatDeckRounding", FT::Integer, &R::SeatDeckRounding),
        Rule::OptionIndex);
    // Control sp 8 also stands in the main table, on SpreadMinCopy. This row is the seat's own
    // value, which takes its place when a seat is shown.
    add(SeatPage::TcCalc, c(Ctl::sp, 8), seatArray("SeatDepthRange1", FT::Integer, &R::SeatDepthRange1),
        Rule::Value);
    add(SeatPage::TcCalc, c(Ctl::sp, 4), seatArray("SeatDepthRange2", FT::Integer, &R::SeatDepthRange2),
        Rule::Value);
    // The control number is one less than the number in the field name: cmbTCR 0 is
    // SeatDepthResolution1 and cmbTCR 2 is SeatDepthResolution3.
    add(SeatPage::TcCalc, c(Ctl::cmbTCR, 0),
        seatArray("SeatDepthResolution1", FT::Integer, &R::SeatDepthResolution1), Rule::ListIndex);
    add(SeatPage::TcCalc, c(Ctl::cmbTCR, 1),
        seatArray("SeatDepthResolution2", FT::Integer, &R::SeatDepthResolution2), Rule::ListIndex);
    add(SeatPage::TcCalc, c(Ctl::cmbTCR, 2),
        seatArray("SeatDepthResolution3", FT::Integer, &R::SeatDepthResolution3), Rule::ListIndex);
    // This array and SeatCountByRound start at element 0 for seat 0, unlike the error and
    // unit-size arrays of the same record, which use base 1. Mixing up the two bases would show
    // and store a neighbouring seat's value.
    add(SeatPage::TcCalc, c(Ctl::optCustTCOn), simSeat("SeatCustomTcOn", FT::Flag, &S::SeatCustomTcOn, 0),
        Rule::Flag);
    add(SeatPage::TcCalc, c(Ctl::optRoundCount),
        simSeat("SeatCountByRound", FT::Flag, &S::SeatCountByRound, 0), Rule::Flag);

    add(SeatPage::Betting, c(Ctl::pnlbbbased), seatArray("SeatBetName", FT::Text, &R::SeatBetName),
        Rule::TrimmedText);
    add(SeatPage::Betting, c(Ctl::optTrueEdge), seatArray("SeatHalfTcChar", FT::Code, &R::SeatHalfTcChar),
        Rule::HalfTcBox);
    // Base 1 again: the unit size of seat 0 is SeatUnitSize[1]. The same holds for the bet errors
    // in the next row.
    add(SeatPage::Betting, c(Ctl::sp5), simSeat("SeatUnitSize", FT::Integer, &S::SeatUnitSize, 1),
        Rule::DecimalText);
    add(SeatPage::Betting, c(Ctl::sp, 6), simSeat("SeatBetErrors", FT::Integer, &S::SeatBetErrors, 1),
        Rule::Value);
    add(SeatPage::Betting, c(Ctl::sp, 15), seatArray("SeatAceAdjust", FT::Integer, &R::SeatAceAdjust),
        Rule::Value);
    return rows;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so the reference can be
// held on to. Initialisation of a local static runs once even when several threads arrive
// together. The rows hold no record data, which is why one table can be shared.
const std::vector<FieldRow>& setupFieldRows() {
    static const std::vector<FieldRow> rows = buildFieldRows();
    return rows;
}

// Built once on first use in the same way as setupFieldRows, and independent of it; neither table
// needs the other to exist first.
const std::vector<SeatFieldRow>& seatFieldRows() {
    static const std::vector<SeatFieldRow> rows = buildSeatRows();
    return rows;
}

}  // namespace zb::setup

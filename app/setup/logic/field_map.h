// The map between the controls of the set-up pages and the fields of the
// set-up pair, as one table: for each control the field it shows, the field's
// type, how a stored value becomes the control's state and back (the display
// rule), the default a load puts in place of a stored 0, and the step of the
// load and of the save at which the row is applied.
//
// The load (`getcfg`) and the save (`SaveFormToSetup`) walk the same rows with
// the same conversions, group by group in their own order; the per-seat rows
// of the Playing, Betting and TC Calc. pages have a table of their own, whose
// fields are elements of the seat's arrays.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/setup/logic/controls.h"
#include "common/records/setup_pair.h"

namespace zb::setup {

// The current set-up the pages edit: the set-up record and the seat record.
struct SetupRecords {
    SimSetupRecord& sim;
    SeatSetupRecord& seat;
};

enum class FieldType {
    Flag,      // 16-bit flag, -1 on
    Code,      // one character whose code is the value
    Integer,   // 16-bit
    Long,      // 32-bit
    Byte,      // 8-bit
    Currency,  // 64-bit count in ten-thousandths
    Single,    // 32-bit floating point
    Text,      // fixed-length text
};

// One field of the pair: its name in the record and how to read and write it.
// A per-seat field takes the seat (0 to 6) as `seat`; others ignore it.
struct FieldRef {
    std::string name;
    FieldType type = FieldType::Integer;
    std::function<double(const SetupRecords&, int seat)> number;
    std::function<void(SetupRecords&, int seat, double)>
        setNumber;  // rounded and held within the type's range
    std::function<std::string(const SetupRecords&, int seat)> text;
    std::function<void(SetupRecords&, int seat, const std::string&)> setText;
};

// How a stored value becomes the control's state (load) and back (save).
enum class Rule {
    Flag,              // check box shows the flag; stores -1 / 0
    SimpleRule,        // check box: code 1 ticks, 0 unticks; stores 1 / 0
    Value,             // spin button value
    ListIndex,         // list index
    OptionIndex,       // selects the button with the stored index; stores the selected index
    DecimalText,       // text box: decimal text of the number
    TrimmedText,       // text or caption: the text trimmed of blanks
    StoredText,        // caption: the text as stored
    OneDecimalText,    // text box: "#0.0" of a Single
    RoundsInMillions,  // text box: rounds to play in millions
    GridCell,          // a grid cell: decimal text of the number
    CodeBox,           // check box over a multi-valued rule code (see `codes`)
    MriKindBox,        // the MRI box whose index is the kind is ticked; none is unticked
    HalfTcBox,         // check box over a "Y" / "N" character
};

// The load and save steps a row belongs to. The load applies a group at its
// step of `getcfg`; the save at its step of `SaveFormToSetup`.
enum class LoadStep {
    Shuffling,       // 6
    IndexFirst,      // 7, before the index-table boxes
    IndexTables,     // 7, while the index-table boxes are set
    IndexLast,       // 7, after them
    DataTab,         // 8
    EasyCount,       // 9
    DealerErrors,    // 10
    Sessions,        // 11
    Bonuses,         // 13
    SetupPage,       // 14, before "Keep a log"
    DataCapture,     // 14, "Keep a log" and after
    Payouts,         // 15
    RulesFirst,      // 16, doubling and splitting counts
    RulesMiddle,     // 16, after "Push 22" and "Burn card after each round" are unticked
    RulesLast,       // 16, the codes of several boxes
    SetupRounds,     // 17
    SessionTexts,    // 18
    ComplexBoxes,    // 19
    CardGroups,      // 20 (applied by the load in its own order)
    ComplexPanels,   // 21
    DealingRules,    // 22
    AfterSimulator,  // 24
    Teams,           // 27
    Debug,           // 28
    NotLoaded,       // loaded by the seat pages or not at all
};

enum class SaveStep {
    Plain4,        // 4
    Options5,      // 5 (the groups show the stored choice)
    Index6,        // 6
    Plain7,        // 7
    Mri8,          // 8
    Plain9,        // 9
    SetupRules10,  // 10
    Codes11,       // 11
    Setup12,       // 12
    Sessions14,    // 14
    Complex15,     // 15
    Rounds16,      // 16
    Dealing17,     // 17
    Bonuses18,     // 18
    Payouts19,     // 19
    Shoe20,        // 20
    Teams21,       // 21
    Debug22,       // 22
    NotSaved,      // written elsewhere or never
};

// A check box over a rule code with more than two values.
struct CodeBoxRule {
    std::vector<int> ticksFor;   // codes that tick the box
    std::vector<int> untickFor;  // codes that untick it; any other code leaves it
    bool untickFirst = false;    // the load unticks it before it ticks it
    int storeWhenTicked = 0;     // save: the code a ticked box writes
    bool resetsCode = false;     // save: the first box of its code, which writes 0 before the others
    ControlId onlyWithout{};  // save: writes only when this other box is unticked (Ctl::Page: no condition)
};

struct FieldRow {
    ControlId control;
    FieldRef field;
    Rule rule = Rule::Value;
    LoadStep load = LoadStep::NotLoaded;
    SaveStep save = SaveStep::NotSaved;
    std::optional<double> zeroDefault;  // a stored 0 becomes this before the control is set
    int row = 0;                        // grid cell
    int column = 0;
    CodeBoxRule codes;
};

// The set-up-wide rows (Setup, Rules, Payoffs, Indexes and Complex pages), in
// the order of the load within each step.
const std::vector<FieldRow>& setupFieldRows();

// The per-seat rows of the Playing, TC Calc. and Betting pages, in the order
// the save stores them. Their `save` is NotSaved: the seat save has its own
// steps (seat_pages.h).
enum class SeatPage { Playing, TcCalc, Betting };
struct SeatFieldRow {
    SeatPage page;
    ControlId control;
    FieldRef field;
    Rule rule;
};
const std::vector<SeatFieldRow>& seatFieldRows();

}  // namespace zb::setup

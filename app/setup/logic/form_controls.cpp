// Control states and their events; see form_controls.h.
#include "app/setup/logic/form_controls.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace zb::setup {

namespace {

// Keeps the state of the set-up pages' controls in memory, keyed by control id, and turns changes
// to them into notices and events. A setter finds the control, compares, stores a differing value,
// tells the observer, and for a value, selection or text then raises an event to the handler. The
// handler therefore reads the new state, and may call the setters again from inside its own
// handling. Setters answer false for an id that is not in the catalogue, whereas the readers that
// go through state throw.
const std::string kEmpty;

// Empty parts are kept: "A||B" gives three captions, the middle one empty, and a closing bar adds
// an empty last one. An empty string gives no captions at all, not one empty caption.
std::vector<std::string> splitCaptions(const std::string& joined) {
    std::vector<std::string> parts;
    if (joined.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = joined.find('|', start);
        parts.push_back(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

}  // namespace

std::string controlName(ControlId id) {
    // The array is indexed by the numeric value of Ctl, so a name must stand at the same position
    // as its enumerator. The assertion below compares only the count; two names swapped would
    // still compile.
    static const char* const names[] = {
        "Page",          "Section",      "ComplexTab",   "Caption",      "Panel3D2",
        "Panel3D3",      "Panel3D5",     "Panel3D6",     "Panel3D8",     "Panel3D9",
        "SSPanel1",      "SSPanel2",     "SSPanel10",    "SSHalf",       "Label1",
        "Label3",        "Label5",       "Label6",       "LBLC",         "pnlbased",
        "pnlSC",         "pnlSCB",       "pnlInf",       "pnlbbbased",   "pnlh",
        "pnlres",        "pnlHC",        "optx",         "opte",         "optrox",
        "optvary",       "OptTenSC",     "optPeekRL",    "optTrueEdge",  "optType",
        "optSets",       "optIndOpt",    "optDecInd",    "optCreate",    "OptMRI",
        "SessOpt1",      "OptDlrErr",    "OptCSM",       "optTeam",      "HeatOn",
        "optPartial",    "OptPartialNC", "OptNCFirst",   "optParts",     "optWeak",
        "optDebugOn",    "OptRebate",    "RSessOpt1",    "optCalc",      "optCustTCOn",
        "optRoundCount", "OptNH",        "optSpeed",     "optCut",       "optP",
        "optCall",       "OptHCPeak",    "optWeakAfter", "optRType",     "optseen",
        "opttcd",        "opttde",       "sp",           "spMRI",        "spKLog",
        "spDE",          "spCSM",        "spWeak",       "spDebugCount", "HCHands",
        "HCInsure",      "HCErrRate",    "NCHands",      "NCNextCard",   "NCErrRate",
        "Text2",         "Text3",        "Text5",        "sp5",          "TextShuf",
        "SessText",      "HeatText",     "SimNotes",     "DCardsC",      "BonusP",
        "cmbSim",        "cmbPen",       "cmbHDD",       "cmbSDD",       "cmbOther",
        "cmbTCR",        "GShoe",        "GCD",          "G10",          "GI",
        "vtab1",         "vtab3",        "vtab5",        "VTab9",        "VTABD",
        "VTabI",         "SSBonus",      "cmdsys",       "cmddefine",    "cmddt",
        "cmdSC",         "cmdClear",     "cmdInf",       "cmdMultP",     "cmdCopy",
        "SSAttBet",      "cmddefinebet", "Command3D3",   "cmdMultB",     "cmdSCB",
        "cmdCustTC",     "ChkIt",        "SSInd",        "SSShow",       "cmdFA",
        "SSCommand1",    "SSCommand2",   "SSCommand3",   "SSCommand4",   "SSCommand5",
        "SSCommand6",    "SSCommand7",   "SSCommand9",   "SSSTSetup",    "cmdHC",
        "testsuit",      "cmdcardv",     "cmdDB",
    };
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<std::size_t>(Ctl::cmdDB) + 1,
                  "every control array has a name");
    return std::string(names[static_cast<std::size_t>(id.array)]) + "(" + std::to_string(id.index) + ")";
}

// Builds the states directly, not through the setters, so neither the observer nor the handler
// hears of the starting values.
FormControls::FormControls(const std::vector<ControlDesign>& catalogue) {
    for (const ControlDesign& design : catalogue) {
        ControlState s;
        s.kind = design.kind;
        s.visible = !design.hidden;
        s.enabled = !design.disabled;
        s.caption = design.caption;
        s.text = design.text;
        s.value = design.start;
        s.minimum = design.minimum;
        s.maximum = design.maximum;
        s.maxLength = design.maxLength;
        if (design.kind == ControlKind::Tabs) {
            s.items = design.items;
            s.itemColours.assign(s.items.size(), kBlack);
        } else {
            s.items = design.items;
        }
        if (design.kind == ControlKind::Grid) {
            s.rows = design.rows;
            s.columns = design.columns;
            s.cells = design.cells;
            // The catalogue may give fewer cells than the grid holds; the rest become empty texts.
            // Colours and checks are then sized from the cells, so that one index serves all three
            // lists.
            s.cells.resize(static_cast<std::size_t>(design.rows * design.columns));
            s.backColours.assign(s.cells.size(), kNoColour);
            s.cellChecks.assign(s.cells.size(), 1);
        }
        // Remembers which indexes belong to one option array, in catalogue order; select and
        // clearOption walk this list to reach the sibling buttons.
        if (design.kind == ControlKind::Option) optionArrays_[design.id.array].push_back(design.id.index);
        states_[design.id] = std::move(s);
    }
}

const ControlState& FormControls::state(ControlId id) const {
    auto it = states_.find(id);
    if (it == states_.end()) throw std::out_of_range("the set-up pages have no control " + controlName(id));
    return it->second;
}

// Shared body of the plain property setters. The result says whether the control exists, not
// whether anything changed; an equal value is left alone without telling the observer. No event is
// raised, so the handler never runs because of a caption, colour or visibility.
template <class T>
bool FormControls::setMember(ControlId id, T ControlState::*member, const T& value) {
    ControlState* s = find(id);
    if (!s) return false;
    if (s->*member != value) {
        s->*member = value;
        changed(id);
    }
    return true;
}

ControlState* FormControls::find(ControlId id) {
    auto it = states_.find(id);
    return it == states_.end() ? nullptr : &it->second;
}

void FormControls::changed(ControlId id) {
    if (observer_) observer_(id);
}

// An event refused because its control is already being handled is dropped, not queued. The new
// value is already stored and the observer told by then, so only the second handler call is
// missing.
void FormControls::raise(const RaisedEvent& event) {
    if (!handler_) return;
    // A control whose handling is under way is not handled again from inside
    // that handling: a rule that changes the control it serves (directly or
    // through other controls) settles in one pass instead of looping.
    if (!handling_.insert(event.id).second) return;
    // The destructor takes the id out again on every way out, including an exception from the
    // handler; otherwise that control would stay marked and raise no more events.
    struct Done {
        std::set<ControlId>& handling;
        ControlId id;
        ~Done() { handling.erase(id); }
    } done{handling_, event.id};
    handler_(event);
}

bool FormControls::setChecked(ControlId id, bool ticked) {
    return setValue(id, ticked ? -1 : 0);
}

// Brings the value into the form its kind allows, then stores, notifies and raises, in that order.
// Setting the value a control already has succeeds without an event. Kinds without a settable
// value, such as grids and texts, are refused.
bool FormControls::setValue(ControlId id, int value) {
    ControlState* s = find(id);
    if (!s) return false;
    switch (s->kind) {
        case ControlKind::Check:
            // Ticked is held as -1, so 1 and -1 count as the same value in the comparison below
            // and do not raise a second Click.
            value = value != 0 ? -1 : 0;
            break;
        case ControlKind::Option:
            // Switching on goes through select, which also clears the siblings. Switching off
            // touches this button alone and raises no event, so an array can end with none chosen.
            if (value != 0) return select(id);
            if (s->value == 0) return true;
            s->value = 0;
            changed(id);
            return true;
        case ControlKind::Spin:
            // std::clamp needs a lower limit no greater than the upper one. If the limits are
            // crossed, the minimum wins: with minimum 5 and maximum 3, a value of 4 becomes 5.
            value = std::clamp(value, s->minimum, std::max(s->minimum, s->maximum));
            break;
        case ControlKind::List:
            // -1 stands for no entry chosen. A number past the last entry is refused rather than
            // clamped, and the old choice stays.
            if (value < -1 || value >= static_cast<int>(s->items.size())) return false;
            break;
        case ControlKind::Tabs:
            if (value < 0) return false;
            break;
        default:
            return false;
    }
    if (s->value == value) return true;
    s->value = value;
    changed(id);
    switch (s->kind) {
        case ControlKind::Check:
        case ControlKind::List:
            raise({id, ControlEvent::Click});
            break;
        case ControlKind::Spin:
            raise({id, ControlEvent::Change});
            break;
        // Only tabs arrive here, as options and the unsupported kinds have returned above.
        default:
            raise({id, ControlEvent::TabChange});
            break;
    }
    return true;
}

// With button 1 on, selecting button 2 sets 1 to 0, then 2 to -1, and raises a single Click, for
// button 2. The siblings are cleared first, so the handler finds only the chosen one on; they
// reach the observer but raise nothing. Selecting a button that is already on does nothing and
// answers true.
bool FormControls::select(ControlId option) {
    ControlState* s = find(option);
    if (!s || s->kind != ControlKind::Option) return false;
    if (s->value != 0) return true;
    for (int other : optionArrays_[option.array]) {
        const ControlId otherId{option.array, other};
        ControlState& o = states_[otherId];
        if (other != option.index && o.value != 0) {
            o.value = 0;
            changed(otherId);
        }
    }
    s->value = -1;
    changed(option);
    raise({option, ControlEvent::Click});
    return true;
}

// Leaves the whole array without a choice and raises no events, since setValue clears an option
// silently. selectedOption then answers -1.
void FormControls::clearOption(Ctl array) {
    for (int index : optionArrays_[array])
        setValue({array, index}, 0);
}

bool FormControls::setText(ControlId id, const std::string& text) {
    ControlState* s = find(id);
    if (!s || s->kind != ControlKind::Text) return false;
    if (s->text == text) return true;
    s->text = text;
    changed(id);
    raise({id, ControlEvent::Change});
    return true;
}

// Changes no state: it checks that the cell exists and passes its row and column to the handler.
bool FormControls::clickCell(ControlId grid, int row, int column) {
    ControlState* s = find(grid);
    if (!s || s->kind != ControlKind::Grid || cellIndex(*s, row, column) < 0) return false;
    raise({grid, ControlEvent::CellClick, row, column});
    return true;
}

bool FormControls::click(ControlId button) {
    ControlState* s = find(button);
    if (!s || s->kind != ControlKind::Button) return false;
    raise({button, ControlEvent::Click});
    return true;
}

// Any value other than 0 counts as ticked. Like the readers below, it throws through state when
// the control does not exist.
bool FormControls::ticked(ControlId id) const {
    return state(id).value != 0;
}
int FormControls::value(ControlId id) const {
    return state(id).value;
}
const std::string& FormControls::text(ControlId id) const {
    return state(id).text;
}
const std::string& FormControls::caption(ControlId id) const {
    return state(id).caption;
}

int FormControls::selectedOption(Ctl array) const {
    auto it = optionArrays_.find(array);
    if (it == optionArrays_.end()) return -1;
    // Buttons are tested in ascending index order.
    std::vector<int> indexes = it->second;
    // The list is in catalogue order, so a copy is sorted. Should the catalogue start two buttons
    // as on, the lower index is the answer.
    std::sort(indexes.begin(), indexes.end());
    for (int index : indexes)
        if (state({array, index}).value != 0) return index;
    return -1;
}

bool FormControls::setVisible(ControlId id, bool visible) {
    return setMember(id, &ControlState::visible, visible);
}

bool FormControls::setEnabled(ControlId id, bool enabled) {
    return setMember(id, &ControlState::enabled, enabled);
}

bool FormControls::setCaption(ControlId id, const std::string& caption) {
    return setMember(id, &ControlState::caption, caption);
}

bool FormControls::setColour(ControlId id, std::uint32_t colour) {
    return setMember(id, &ControlState::colour, colour);
}

bool FormControls::setStyle(ControlId id, int style) {
    return setMember(id, &ControlState::style, style);
}

bool FormControls::setMaxLength(ControlId id, int maxLength) {
    return setMember(id, &ControlState::maxLength, maxLength);
}

// Raising the minimum above the current value moves the value with it. With value 2, a new minimum
// of 4 tells the observer twice, for the limit and the value, and raises one Change.
bool FormControls::setMinimum(ControlId id, int minimum) {
    ControlState* s = find(id);
    if (!s || s->kind != ControlKind::Spin) return false;
    if (s->minimum != minimum) {
        s->minimum = minimum;
        changed(id);
    }
    // The new limit must be stored by now, because setValue clamps against the stored limits.
    if (s->value < minimum) setValue(id, minimum);
    return true;
}

bool FormControls::setMaximum(ControlId id, int maximum) {
    ControlState* s = find(id);
    if (!s || s->kind != ControlKind::Spin) return false;
    if (s->maximum != maximum) {
        s->maximum = maximum;
        changed(id);
    }
    // Goes through setValue, so a minimum above the new maximum still holds: with minimum 5 and
    // value 8, a maximum of 3 leaves the value at 5.
    if (s->value > maximum) setValue(id, maximum);
    return true;
}

bool FormControls::setTabCaptions(ControlId tabs, const std::string& joined) {
    ControlState* s = find(tabs);
    if (!s || s->kind != ControlKind::Tabs) return false;
    std::vector<std::string> captions = splitCaptions(joined);
    if (captions != s->items) {
        s->items = std::move(captions);
        // Colours go by position: tabs that remain keep theirs, added ones start black, and the
        // list stays as long as the captions, which setTabColour relies on for its index.
        s->itemColours.resize(s->items.size(), kBlack);
        changed(tabs);
    }
    return true;
}

bool FormControls::setTabColour(ControlId tabs, int tab, std::uint32_t colour) {
    ControlState* s = find(tabs);
    if (!s || s->kind != ControlKind::Tabs || tab < 0 || tab >= static_cast<int>(s->items.size()))
        return false;
    if (s->itemColours[static_cast<std::size_t>(tab)] != colour) {
        s->itemColours[static_cast<std::size_t>(tab)] = colour;
        changed(tabs);
    }
    return true;
}

bool FormControls::setTabsPerRow(ControlId tabs, int perRow) {
    ControlState* s = find(tabs);
    if (!s || s->kind != ControlKind::Tabs) return false;
    if (s->tabsPerRow != perRow) {
        s->tabsPerRow = perRow;
        changed(tabs);
    }
    return true;
}

int FormControls::tabCount(ControlId tabs) const {
    return static_cast<int>(state(tabs).items.size());
}

// Cells lie row by row, so with 5 columns row 2, column 3 is 2 * 5 + 3 = 13. The answer is -1 for
// a control that is not a grid and for a place outside it, which lets the cell methods use it as
// their only test.
int FormControls::cellIndex(const ControlState& grid, int row, int column) {
    if (grid.kind != ControlKind::Grid || row < 0 || column < 0 || row >= grid.rows || column >= grid.columns)
        return -1;
    return row * grid.columns + column;
}

bool FormControls::setGridSize(ControlId grid, int rows, int columns) {
    ControlState* s = find(grid);
    if (!s || s->kind != ControlKind::Grid || rows < 0 || columns < 0) return false;
    if (s->rows == rows && s->columns == columns) return true;
    // Cells keep their place by row and column.
    std::vector<std::string> cells(static_cast<std::size_t>(rows * columns));
    std::vector<std::uint32_t> colours(cells.size(), kNoColour);
    std::vector<int> checks(cells.size(), 1);
    for (int r = 0; r < std::min(rows, s->rows); ++r)
        for (int col = 0; col < std::min(columns, s->columns); ++col) {
            // The source index uses the old width and the target the new one. Going from 3 to 5
            // columns, row 1, column 1 moves from 4 to 6. The grid's own rows and columns may
            // therefore change only after this loop.
            const auto from = static_cast<std::size_t>(r * s->columns + col);
            const auto to = static_cast<std::size_t>(r * columns + col);
            cells[to] = s->cells[from];
            colours[to] = s->backColours[from];
            checks[to] = s->cellChecks[from];
        }
    s->rows = rows;
    s->columns = columns;
    s->cells = std::move(cells);
    s->backColours = std::move(colours);
    s->cellChecks = std::move(checks);
    // One notice covers the new size and the moved cells, sent once the lists and dimensions agree
    // again.
    changed(grid);
    return true;
}

// The program's own way to write a cell: it skips the edit check and raises no event.
bool FormControls::setCell(ControlId grid, int row, int column, const std::string& text) {
    ControlState* s = find(grid);
    if (!s) return false;
    const int i = cellIndex(*s, row, column);
    if (i < 0) return false;
    if (s->cells[static_cast<std::size_t>(i)] != text) {
        s->cells[static_cast<std::size_t>(i)] = text;
        changed(grid);
    }
    return true;
}

bool FormControls::editCell(ControlId grid, int row, int column, std::string text) {
    // The check runs before the position is tested, so it can be asked about a cell outside the
    // grid. Without a check the edit goes straight to setCell; when refused, the cell keeps its
    // old text.
    if (cellEditCheck_ && !cellEditCheck_(grid, row, column, text)) return false;
    return setCell(grid, row, column, text);
}

const std::string& FormControls::cell(ControlId grid, int row, int column) const {
    const ControlState& s = state(grid);
    const int i = cellIndex(s, row, column);
    // The result is a reference, so a place outside the grid needs a string that outlives the
    // call. An unknown grid throws instead.
    return i < 0 ? kEmpty : s.cells[static_cast<std::size_t>(i)];
}

bool FormControls::setCellColour(ControlId grid, int row, int column, std::uint32_t colour) {
    ControlState* s = find(grid);
    if (!s) return false;
    const int i = cellIndex(*s, row, column);
    if (i < 0) return false;
    if (s->backColours[static_cast<std::size_t>(i)] != colour) {
        s->backColours[static_cast<std::size_t>(i)] = colour;
        changed(grid);
    }
    return true;
}

std::uint32_t FormControls::cellColour(ControlId grid, int row, int column) const {
    const ControlState& s = state(grid);
    const int i = cellIndex(s, row, column);
    return i < 0 ? kNoColour : s.backColours[static_cast<std::size_t>(i)];
}

// Any number is stored as given, and only a difference is reported to the observer.
bool FormControls::setCellCheck(ControlId grid, int row, int column, int check) {
    ControlState* s = find(grid);
    if (!s) return false;
    const int i = cellIndex(*s, row, column);
    if (i < 0) return false;
    if (s->cellChecks[static_cast<std::size_t>(i)] != check) {
        s->cellChecks[static_cast<std::size_t>(i)] = check;
        changed(grid);
    }
    return true;
}

int FormControls::cellCheck(ControlId grid, int row, int column) const {
    const ControlState& s = state(grid);
    const int i = cellIndex(s, row, column);
    // Outside the grid the answer is 1, the same check that new cells start with.
    return i < 0 ? 1 : s.cellChecks[static_cast<std::size_t>(i)];
}

}  // namespace zb::setup

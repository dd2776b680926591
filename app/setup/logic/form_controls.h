// The state of every control of the set-up pages, and the events they raise.
//
// Changing a control's value from code raises the control's event exactly as a
// user's change does, before the call returns; giving a control the state it
// already has raises nothing. The pages' interlocks rely on this to cascade,
// and the load relies on it to bring dependent controls into line. Selecting
// an option button clears the other buttons of its array.
//
// Every change of any part of a control's state (value, text, caption,
// visibility, enabled state, range, list, grid, tabs) is also reported to the
// observer, which the window uses to redraw the control.
//
// While a control's event is being handled, a change that comes back to that
// control (directly or through other controls) changes its state but does
// not run its handling again, so interlocks settle in one pass.
//
// A control the pages do not have (an index without an element in its array)
// makes the setters return false and change nothing; that is how a step of the
// load "fails" for a value with no control.
//
// The set-up pages are the one window of this pattern (a form of controls
// driven by SetupForm, whose changes cascade through the pages' interlocks);
// the other editors are a presenter with a plain view struct
// (app/strategy/logic/bet_editor.h).
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/controls.h"

namespace zb::setup {

enum class ControlEvent {
    Click,      // check box, option button, list, button
    Change,     // spin button, text box
    TabChange,  // tab strip
    CellClick,  // grid cell (row and column in the event)
};

struct RaisedEvent {
    ControlId id;
    ControlEvent event;
    int row = 0;
    int column = 0;
};

class FormControls {
public:
    using EventHandler = std::function<void(const RaisedEvent&)>;
    using Observer = std::function<void(ControlId)>;
    // Checks a cell the user has edited, as the edit ends: may correct the
    // text; false refuses the edit.
    using CellEditCheck = std::function<bool(ControlId grid, int row, int column, std::string& text)>;

    explicit FormControls(const std::vector<ControlDesign>& catalogue = setupPageControls());

    void setEventHandler(EventHandler handler) { handler_ = std::move(handler); }
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    void setCellEditCheck(CellEditCheck check) { cellEditCheck_ = std::move(check); }

    bool has(ControlId id) const { return states_.count(id) != 0; }
    // Throws std::out_of_range for a control the pages do not have.
    const ControlState& state(ControlId id) const;
    const std::map<ControlId, ControlState>& all() const { return states_; }

    // --- values, raising the control's event when they change
    bool setChecked(ControlId id, bool ticked);
    bool setValue(ControlId id, int value);  // check (-1 / 0), spin (kept within the range), list, tabs
    bool select(ControlId option);           // option button: selects it, clears its array's others
    // Clears every button of an option array (no events): the group then
    // shows no choice.
    void clearOption(Ctl array);
    bool setText(ControlId id, const std::string& text);
    bool clickCell(ControlId grid, int row, int column);
    bool click(ControlId button);

    // --- reading
    bool ticked(ControlId id) const;  // check box or option button
    int value(ControlId id) const;
    const std::string& text(ControlId id) const;
    const std::string& caption(ControlId id) const;
    // The index of the selected button of an option array, or -1 when none is.
    int selectedOption(Ctl array) const;

    // --- appearance and ranges (no events)
    bool setVisible(ControlId id, bool visible);
    bool setEnabled(ControlId id, bool enabled);
    bool setCaption(ControlId id, const std::string& caption);
    bool setColour(ControlId id, std::uint32_t colour);
    bool setStyle(ControlId id, int style);
    bool setMaxLength(ControlId id, int maxLength);
    // Spin buttons: a value outside the new range is brought within it, with
    // the control's event.
    bool setMinimum(ControlId id, int minimum);
    bool setMaximum(ControlId id, int maximum);

    // --- tab strips: captions joined by "|"; the current tab is kept as it is
    bool setTabCaptions(ControlId tabs, const std::string& joined);
    bool setTabColour(ControlId tabs, int tab, std::uint32_t colour);
    bool setTabsPerRow(ControlId tabs, int perRow);
    int tabCount(ControlId tabs) const;

    // --- grids (no events)
    bool setGridSize(ControlId grid, int rows, int columns);
    bool setCell(ControlId grid, int row, int column, const std::string& text);
    const std::string& cell(ControlId grid, int row, int column) const;
    bool setCellColour(ControlId grid, int row, int column, std::uint32_t colour);
    std::uint32_t cellColour(ControlId grid, int row, int column) const;
    // -1 ticked, 0 unticked, 1 not a check-box cell.
    bool setCellCheck(ControlId grid, int row, int column, int check);
    int cellCheck(ControlId grid, int row, int column) const;
    // The user's edit of a cell, as it ends: the cell takes the text as the
    // cell-edit check leaves it; false when the check refuses it (the cell
    // keeps its text).
    bool editCell(ControlId grid, int row, int column, std::string text);

private:
    ControlState* find(ControlId id);
    // Sets one part of a control's appearance; the observer hears of a change.
    template <class T>
    bool setMember(ControlId id, T ControlState::*member, const T& value);
    void changed(ControlId id);
    void raise(const RaisedEvent& event);
    static int cellIndex(const ControlState& grid, int row, int column);

    std::map<ControlId, ControlState> states_;
    std::map<Ctl, std::vector<int>> optionArrays_;
    std::set<ControlId> handling_;  // controls whose event handling is under way
    EventHandler handler_;
    Observer observer_;
    CellEditCheck cellEditCheck_;
};

}  // namespace zb::setup

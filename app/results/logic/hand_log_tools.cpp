// The hand log viewer's tool bar; see hand_log_tools.h.
#include "app/results/logic/hand_log_tools.h"

namespace zb::results {

namespace {

// Builds the log viewer's tool bar as data: one band whose tools each carry a HandLogCommand. The
// tools appear in the order of the list, and handLogViewerBands hands out one shared set of them.
bands::BandSet makeBands() {
    using C = HandLogCommand;
    bands::Band bar;
    bar.name = "Band1";
    bar.caption = "Band1";
    bar.kind = bands::BandKind::ToolBar;
    bands::Tool suits = bands::button(C::Suits, "suitson", "Suits", "Suits");
    // The window, not the tool bar, decides whether this tool shows its mark.
    suits.check = bands::CheckRule::SetByWindow;
    bands::Tool specials = bands::button(C::Specials, "bonuseson", "Specials", "Specials");
    specials.visible = false;
    // Both labels share the Caption command, so only their names tell them apart.
    const auto caption = [](const char* name, const char* text) {
        bands::Tool label = bands::button(C::Caption, name, text);
        label.kind = bands::ToolKind::Label;
        return label;
    };
    // Makes a drop-down whose name also serves as its text.
    const auto list = [](C command, const char* name, int width) {
        bands::Tool box = bands::button(command, name, name);
        box.kind = bands::ToolKind::DropDown;
        box.width = width;
        return box;
    };
    constexpr int kBonusListWidth = 160;
    bar.tools = {
        bands::button(C::Back, "Back", "&Back", "Back"),
        bands::button(C::Next, "Next", "&Next", "Next"),
        suits,
        specials,
        bands::button(C::Export, "Excel", "Excel", " Export to Excel"),
        bands::button(C::Print, "Print", "&Print", "Print this table"),
        bands::button(C::Exit, "Exit2", "E&xit", "Exit"),
        bands::button(C::Balloons, "Show Balloon Help", "&Balloons", "Show Balloon Help"),
        bands::button(C::Help, "Help", "&Help", "Help for the current screen"),
        caption("SeatCaption", " Seat: "),
        list(C::Seat, "Seat", 0),
        caption("BonusCaption", " View: "),
        list(C::Bonus, "Bonus", kBonusListWidth),
    };
    return {bar};
}

}  // namespace

const bands::BandSet& handLogViewerBands() {
    // Built on the first call and then kept, so the returned reference stays valid and later calls
    // cost nothing.
    static const bands::BandSet bands = makeBands();
    return bands;
}

}  // namespace zb::results

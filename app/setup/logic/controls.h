// The controls of the set-up pages as plain data: who they are, what kind they
// are and the state each one holds (value, text, caption, visibility, enabled
// state, range, list items, grid cells, tab captions and colours).
//
// Controls are named as the set-up window names them: an array name and an
// element index (`optx(80)`, `sp(9)`); a control that is not part of an array
// has index 0. The pages' decisions work on these states only; the windows show
// them and hand the user's changes back (see form_controls.h).
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace zb::setup {

// Control arrays and single controls of the set-up pages.
enum class Ctl : std::uint8_t {
    // Containers that only group controls for the layout (pages, sections, the
    // tabs of the Complex page); their indexes are the layout's own.
    Page,
    Section,
    ComplexTab,
    Caption,  // labels the window does not name
    // Named panels, labels and caption panels.
    Panel3D2,
    Panel3D3,
    Panel3D5,
    Panel3D6,
    Panel3D8,
    Panel3D9,
    SSPanel1,
    SSPanel2,
    SSPanel10,
    SSHalf,
    Label1,
    Label3,
    Label5,
    Label6,
    LBLC,
    pnlbased,
    pnlSC,
    pnlSCB,
    pnlInf,
    pnlbbbased,
    pnlh,
    pnlres,
    pnlHC,
    // Check boxes.
    optx,
    opte,
    optrox,
    optvary,
    OptTenSC,
    optPeekRL,
    optTrueEdge,
    optType,
    optSets,
    optIndOpt,
    optDecInd,
    optCreate,
    OptMRI,
    SessOpt1,
    OptDlrErr,
    OptCSM,
    optTeam,
    HeatOn,
    optPartial,
    OptPartialNC,
    OptNCFirst,
    optParts,
    optWeak,
    optDebugOn,
    OptRebate,
    RSessOpt1,
    optCalc,
    optCustTCOn,
    optRoundCount,
    // Option buttons (each array is one group).
    OptNH,
    optSpeed,
    optCut,
    optP,
    optCall,
    OptHCPeak,
    optWeakAfter,
    optRType,
    optseen,
    opttcd,
    opttde,
    // Spin buttons.
    sp,
    spMRI,
    spKLog,
    spDE,
    spCSM,
    spWeak,
    spDebugCount,
    HCHands,
    HCInsure,
    HCErrRate,
    NCHands,
    NCNextCard,
    NCErrRate,
    // Text boxes.
    Text2,
    Text3,
    Text5,
    sp5,
    TextShuf,
    SessText,
    HeatText,
    SimNotes,
    DCardsC,
    BonusP,
    // Drop-down lists.
    cmbSim,
    cmbPen,
    cmbHDD,
    cmbSDD,
    cmbOther,
    cmbTCR,
    // Grids.
    GShoe,
    GCD,
    G10,
    GI,
    // Tab strips.
    vtab1,
    vtab3,
    vtab5,
    VTab9,
    VTABD,
    VTabI,
    // Buttons.
    SSBonus,
    cmdsys,
    cmddefine,
    cmddt,
    cmdSC,
    cmdClear,
    cmdInf,
    cmdMultP,
    cmdCopy,
    SSAttBet,
    cmddefinebet,
    Command3D3,
    cmdMultB,
    cmdSCB,
    cmdCustTC,
    ChkIt,
    SSInd,
    SSShow,
    cmdFA,
    SSCommand1,
    SSCommand2,
    SSCommand3,
    SSCommand4,
    SSCommand5,
    SSCommand6,
    SSCommand7,
    SSCommand9,
    SSSTSetup,
    cmdHC,
    testsuit,
    cmdcardv,
    cmdDB,
};

struct ControlId {
    Ctl array{};
    int index = 0;
    auto operator<=>(const ControlId&) const = default;
};

// A control as the tables of controls write it, c(Ctl::optx, 80); a file of
// such tables takes it with `using control_tables::c;`.
namespace control_tables {
inline ControlId c(Ctl array, int index = 0) {
    return {array, index};
}
}  // namespace control_tables

// The control's name as the window spells it: "optx(80)", "cmbSim".
std::string controlName(ControlId id);

enum class ControlKind : std::uint8_t {
    Container,  // a page, section or tab that holds other controls
    Label,      // a label or caption panel: shows its caption
    Check,      // a check box: value -1 ticked, 0 unticked
    Option,     // an option button of its array's group: value -1 selected, 0 not
    Spin,       // a spin button: a whole value between its minimum and maximum
    Text,       // a text box
    List,       // a drop-down list: value is the list index, -1 for none
    Grid,       // a grid of text cells with back colours and check-box cells
    Tabs,       // a tab strip: value is the current tab
    Button,     // a command button
};

// Colours as 0x00BBGGRR.
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kGrey = 0xC0C0C0;
inline constexpr std::uint32_t kYellow = 0x00FFFF;
inline constexpr std::uint32_t kOrange = 0x4080FF;  // red 255, green 128, blue 64
inline constexpr std::uint32_t kNoColour = 0xFFFFFFFF;

struct ControlState {
    ControlKind kind = ControlKind::Label;
    bool visible = true;
    bool enabled = true;
    std::string caption;  // as stored: "&&" shows one "&"
    std::string text;     // text boxes
    int value = 0;        // check, option, spin, list index, current tab
    int minimum = 0;
    int maximum = 0;
    int maxLength = 0;                       // text boxes: most characters typed, 0 = no limit
    std::uint32_t colour = kBlack;           // text colour of a label
    int style = 0;                           // buttons: 0 plain, 3 highlighted
    std::vector<std::string> items;          // list entries; tab captions
    std::vector<std::uint32_t> itemColours;  // tab colours
    int tabsPerRow = 0;
    // Grids: rows x columns of text, back colour and check state per cell.
    int rows = 0;
    int columns = 0;
    std::vector<std::string> cells;
    std::vector<std::uint32_t> backColours;
    std::vector<int> cellChecks;  // -1 ticked, 0 unticked, 1 not a check-box cell
};

}  // namespace zb::setup

// The designed controls of the set-up pages, page by page and section by
// section, with the captions, ranges and start states the window opens with.
#include "app/setup/logic/control_catalogue.h"

#include <array>
#include <utility>

#include "app/setup/logic/composition_list_format.h"
#include "app/setup/logic/startup_lists.h"

namespace zb::setup {

namespace {

using control_tables::c;

// Builds the catalogue in layout order; `open` and `close` nest containers.
class Catalogue {
public:
    // Stores a new control and gives it the innermost open container as parent, or a default
    // ControlId when none is open. The returned reference points into designs_, so it holds just
    // until the next control is added, when the vector may move its elements. Callers therefore
    // set extra fields at once, before they add anything else.
    ControlDesign& add(ControlId id, ControlKind kind, std::string caption = {}) {
        ControlDesign design;
        design.id = id;
        design.kind = kind;
        design.parent = parents_.empty() ? ControlId{} : parents_.back();
        design.caption = std::move(caption);
        designs_.push_back(std::move(design));
        return designs_.back();
    }
    // Adds the container first and pushes its id afterwards, so the container's parent is the one
    // around it and not itself. Controls added from here until the matching close() become its
    // children. The `hidden` flag is set on the container alone; its children keep their own
    // flags.
    ControlDesign& open(ControlId id, std::string title, bool hidden = false) {
        ControlDesign& design = add(id, ControlKind::Container, std::move(title));
        design.hidden = hidden;
        parents_.push_back(id);
        return design;
    }
    // Ends the innermost container, so later controls go to the one around it. It takes no id and
    // checks nothing: a missing call would hang the rest of the catalogue under the wrong parent,
    // and one call too many would pop an empty vector, which is undefined.
    void close() { parents_.pop_back(); }

    ControlDesign& label(ControlId id, std::string caption) {
        return add(id, ControlKind::Label, std::move(caption));
    }
    // An unnamed label in front of the next control.
    ControlDesign& note(std::string caption) {
        // Unnamed labels are numbered 1, 2, 3 and so on in the order they are added, through the
        // whole catalogue and not per page. Putting a note in the middle shifts the Caption index
        // of each note after it, so code should not rely on a fixed one.
        return add(c(Ctl::Caption, nextNote_++), ControlKind::Label, std::move(caption));
    }
    ControlDesign& check(ControlId id, std::string caption) {
        return add(id, ControlKind::Check, std::move(caption));
    }
    ControlDesign& option(ControlId id, std::string caption) {
        return add(id, ControlKind::Option, std::move(caption));
    }
    // The start value comes first, then the lowest and the highest. The three are stored as given,
    // without a check that the start lies in the range, so the caller must keep them consistent.
    ControlDesign& spin(ControlId id, int start, int minimum, int maximum) {
        ControlDesign& design = add(id, ControlKind::Spin);
        design.start = start;
        design.minimum = minimum;
        design.maximum = maximum;
        return design;
    }
    ControlDesign& text(ControlId id, std::string start = {}, int maxLength = 0) {
        ControlDesign& design = add(id, ControlKind::Text);
        design.text = std::move(start);
        design.maxLength = maxLength;
        return design;
    }
    // Sets the start to -1 rather than an entry's index. The pages below use the same -1 on check
    // boxes and options to mark the ones that begin set, so the meaning of `start` depends on the
    // kind of control.
    ControlDesign& list(ControlId id, std::vector<std::string> items) {
        ControlDesign& design = add(id, ControlKind::List);
        design.items = std::move(items);
        design.start = -1;
        return design;
    }
    // Records the size and leaves the cells to the caller. Those are a flat list, row after row:
    // in a grid of 10 columns, row 2, column 3 is cell 2 x 10 + 3 = 23. A caller that fills them
    // must supply rows x columns entries.
    ControlDesign& grid(ControlId id, int rows, int columns) {
        ControlDesign& design = add(id, ControlKind::Grid);
        design.rows = rows;
        design.columns = columns;
        return design;
    }
    // The captions go into `items`, the field a list uses for its entries. A tab control is not
    // opened as a container, so the panels or pages added after it are its siblings and not its
    // children.
    ControlDesign& tabs(ControlId id, std::vector<std::string> captions) {
        ControlDesign& design = add(id, ControlKind::Tabs);
        design.items = std::move(captions);
        return design;
    }
    ControlDesign& button(ControlId id, std::string caption) {
        return add(id, ControlKind::Button, std::move(caption));
    }

    // Hands the collected controls over by moving them out, so it belongs at the very end, when
    // nothing more is to be added and the references from earlier calls are no longer used.
    std::vector<ControlDesign> take() { return std::move(designs_); }

private:
    std::vector<ControlDesign> designs_;
    std::vector<ControlId> parents_;
    int nextNote_ = 1;
};

// Wraps the call that adds a control: the argument is evaluated first, so the control is already
// stored when it is flagged. Returning the same reference lets the caller chain one more setting,
// such as `.hidden = true`.
ControlDesign& sameRow(ControlDesign& design) {
    design.sameRow = true;
    return design;
}

// Index 0 is the Ace and index 12 the King; the ten is written "T" at index 9. cardRow relies on
// this order when it adds a card's index to its first box and when it decides which cards to hide.
const std::array<const char*, 13> kCardCaptions = {"A", "2", "3", "4", "5", "6", "7",
                                                   "8", "9", "T", "J", "Q", "K"};

// Opens the page, fills its sections and closes it again. The other page functions follow the same
// pattern, which leaves the builder at top level for the next page.
void setupPage(Catalogue& b) {
    b.open(c(Ctl::Page, kSetupPage), "General Sim Parameters");

    b.open(c(Ctl::Section, 1), "     Define Players");
    b.note(" Simulator");
    sameRow(b.list(c(Ctl::cmbSim), startupListEntries("cmbSim")));
    b.label(c(Ctl::Panel3D5, 0), " Total number of Players");
    sameRow(b.spin(c(Ctl::sp, 9), 1, 1, 7));
    b.label(c(Ctl::Panel3D5, 9), " Players that come and go");
    // The range ends at 6, one below the seven players the total allows, so even at both maxima
    // one player stays for the whole time.
    sameRow(b.spin(c(Ctl::sp, 14), 0, 0, 6));
    b.label(c(Ctl::Panel3D5, 3), " Your Seat");
    sameRow(b.spin(c(Ctl::sp, 82), 1, 1, 7));
    b.check(c(Ctl::opte, 255), "Remove seat effect");
    // A hidden control is still added to the catalogue with its id, caption and start state, so
    // code that looks it up by id finds it. Dropping the line would remove the control, not just
    // its display.
    b.check(c(Ctl::opte, 2), "Define/Track Multiple Players").hidden = true;
    b.close();

    b.open(c(Ctl::Section, 2), "     Define Parameters");
    b.open(c(Ctl::SSPanel2, 10), "");
    b.note(" Rounds (Millions)");
    sameRow(b.text(c(Ctl::Text2), "1", 12));
    b.note(" Rounds per Hour");
    sameRow(b.spin(c(Ctl::sp, 1), 25, 25, 250));
    b.close();
    b.check(c(Ctl::optx, 10), "Run low priority");
    sameRow(b.button(c(Ctl::SSCommand9), "Set Max Threads"));
    b.close();

    // "&&" is the Windows caption convention for one literal ampersand, since a single "&" marks
    // the next letter as the access key, as in "&Set Custom Bonuses" on the payoffs page. New
    // captions holding an ampersand need it doubled too.
    b.open(c(Ctl::SSPanel2, 13), "     Define Shuffling && Dealing");
    b.list(c(Ctl::cmbPen), startupListEntries("cmbPen"));
    sameRow(b.spin(c(Ctl::sp, 21), 1, 0, 52)).hidden = true;
    b.note(" Decks");
    sameRow(b.spin(c(Ctl::sp, 0), 1, 1, 8));
    b.label(c(Ctl::Panel3D3, 0), " Shuffle Point/Cards");
    // The upper limit of 415 is one card short of the largest shoe the Decks control allows: 8
    // decks x 52 cards = 416. It is fixed for that largest shoe and does not follow the number of
    // decks chosen, so a smaller shoe needs its own limit applied elsewhere.
    sameRow(b.spin(c(Ctl::sp, 10), 20, 1, 415));
    b.label(c(Ctl::Panel3D3, 1), " Shuffle Point/%");
    sameRow(b.label(c(Ctl::Panel3D8), ""));
    b.check(c(Ctl::optrox), "Rule of X").hidden = true;
    b.label(c(Ctl::Panel3D6, 7), " Shuffle Point/Decks");
    sameRow(b.label(c(Ctl::Panel3D9), ""));
    b.label(c(Ctl::Panel3D6, 8), " Rounds+Players").hidden = true;
    sameRow(b.spin(c(Ctl::sp, 16), 4, 4, 7)).hidden = true;
    b.label(c(Ctl::Panel3D6, 5), " Rounds/Shoe").hidden = true;
    sameRow(b.spin(c(Ctl::sp, 13), 0, 0, 80)).hidden = true;
    b.note(" Burn Cards");
    sameRow(b.spin(c(Ctl::sp, 12), 0, 0, 5));
    b.check(c(Ctl::optx, 7), "Cards dealt face down");
    b.check(c(Ctl::optx, 8), "Dealer shows burn cards");
    b.check(c(Ctl::optx, 79), "Burn card after each round");
    b.check(c(Ctl::optx, 35), "Dealer must complete hand").hidden = true;
    b.check(c(Ctl::opte, 174), "Bottom card dealt");
    b.close();

    // The hidden copy of "Remove seat effect", outside the sections.
    b.check(c(Ctl::opte, 179), "Remove seat effect").hidden = true;
    // Closes the page itself. The section before it is closed already, which is why the hidden
    // copy above has the page as its parent and not a section.
    b.close();
}

void rulesPage(Catalogue& b) {
    b.open(c(Ctl::Page, kRulesPage), "Common Rules");
    b.open(c(Ctl::Section, 3), "     Standard Rules");

    // This section and the four groups after it are opened while Section 3 is still open, so they
    // are nested in "Standard Rules". That is why the function ends with two closes, one for
    // Section 3 and one for the page.
    b.open(c(Ctl::Section, 4), "Doubling");
    b.note(" Hard DD on ");
    sameRow(b.list(c(Ctl::cmbHDD), startupListEntries("cmbHDD")));
    b.note(" Soft DD on ");
    sameRow(b.list(c(Ctl::cmbSDD), startupListEntries("cmbSDD")));
    b.check(c(Ctl::optx, 0), "Double down after split");
    b.check(c(Ctl::optx, 1), "Soft DD counts as Hard Hand");
    b.note("  Max cards to Double down");
    sameRow(b.spin(c(Ctl::sp, 3), 2, 2, 8));
    b.check(c(Ctl::optx, 205), "Discard Double");
    b.check(c(Ctl::optx, 206), "Redouble").hidden = true;
    b.label(c(Ctl::Label3), "Unit cap:").hidden = true;
    sameRow(b.spin(c(Ctl::sp, 22), 2, 2, 200)).hidden = true;
    b.close();

    b.open(c(Ctl::Section, 5), "Splitting");
    b.note(" Split to how many hands");
    sameRow(b.spin(c(Ctl::sp, 2), 4, 1, 8));
    b.check(c(Ctl::optx, 4), "No Ace splits");
    b.check(c(Ctl::optx, 5), "Resplit Aces");
    b.check(c(Ctl::optx, 13), "Multiple draws after Ace split");
    b.check(c(Ctl::optx, 125), "Ace=11").hidden = true;
    b.check(c(Ctl::optx, 52), "Split tens must be same value");
    b.check(c(Ctl::optx, 204), "Discard Split");
    b.close();

    b.open(c(Ctl::Section, 6), "Dealer");
    b.check(c(Ctl::optx, 6), "Dealer hits soft 17");
    b.check(c(Ctl::optx, 20), "Insurance");
    b.check(c(Ctl::optx, 203), "Insure Blackjack Only");
    b.check(c(Ctl::optx, 23), "No dealer hole card dealt");
    const std::array<const char*, 4> lossRules = {"Blackjack Wins All", "Original Bets && Busted (OBBO)",
                                                  "Original Bets Only (OBO)", "Busted Bets + 1 (BB+1)"};
    // The position in lossRules is also the OptNH index, so reordering the captions would change
    // which rule an index stands for. The four options start disabled, and nothing in the
    // catalogue enables them.
    for (int i = 0; i < 4; ++i)
        b.option(c(Ctl::OptNH, i), lossRules[static_cast<std::size_t>(i)]).disabled = true;
    b.close();

    b.open(c(Ctl::Section, 7), "Surrender");
    b.check(c(Ctl::optx, 2), "Late Surrender ");
    b.check(c(Ctl::optx, 34), "Early Surrender vs. 10");
    b.check(c(Ctl::optx, 202), "Early Surrender vs. Ace");
    b.check(c(Ctl::optx, 200), "Double Down Rescue");
    b.check(c(Ctl::optx, 201), "Multi-Card Surrender");
    b.close();

    b.open(c(Ctl::Panel3D5, 16), "Peeking");
    b.check(c(Ctl::optx, 17), "Dealer peeks on 10");
    b.check(c(Ctl::optx, 18), "Dealer peeks on Ace");
    b.close();

    b.close();
    b.close();
}

void payoffsPage(Catalogue& b) {
    b.open(c(Ctl::Page, kPayoffsPage), "Unusual Rules and Modified Decks");

    // One list serves three sections: entries 0 to 14 are the bonuses, 15 to 22 the payoffs and 23
    // the modified shoe. The position decides the control's id, so a new caption in the middle
    // would shift the ids of the ones behind it.
    const std::array<const char*, 24> captions = {"AJ Blackjack",
                                                  "AJ Spades",
                                                  "AJ Black",
                                                  "AJ Suited",
                                                  "Suited BJ",
                                                  "Spades BJ",
                                                  "Five cards unbusted",
                                                  "Six cards unbusted",
                                                  "Five card 21",
                                                  "Six card 21",
                                                  "777",
                                                  "Suited 777",
                                                  "678",
                                                  "Suited 678",
                                                  "Bonus must win to pay",
                                                  "Blackjack pays",
                                                  "Tied Blackjack Wins",
                                                  "Tied Blackjack Loses",
                                                  "Dealer wins tied 17",
                                                  "Dealer wins tied 18",
                                                  "Dealer wins tied 19",
                                                  "Dealer wins tied 20",
                                                  "Dealer wins tied 21",
                                                  "Use modified shoe"};
    // Turns a caption's position into its check box: k = 15 gives optx 95, "Blackjack pays". The
    // optx numbers 80 to 103 are thereby taken by this page, and k must stay within 0 to 23
    // because the caption is read without a bounds check.
    auto box = [&](int k) -> ControlDesign& {
        return b.check(c(Ctl::optx, 80 + k), captions[static_cast<std::size_t>(k)]);
    };

    b.open(c(Ctl::Section, 8), "     Bonuses");
    // The first fourteen bonuses each get a box, an amount and a ":10" label on one row, the last
    // two disabled at the start. The fifteenth, "Bonus must win to pay", is a condition without an
    // amount and is added after the loop.
    for (int k = 0; k <= 13; ++k) {
        box(k);
        sameRow(b.text(c(Ctl::BonusP, k), "0", 6)).disabled = true;
        sameRow(b.label(c(Ctl::SSHalf, k), ":10")).disabled = true;
    }
    box(14);
    b.close();

    b.open(c(Ctl::Section, 9), "     Payoffs");
    box(15);
    // The amount and its label have different indexes here. BonusP follows the caption's number,
    // 15, and so skips 14, which has no amount; SSHalf is numbered without a gap and continues
    // from 13 to 14. Together they start as 15:10, that is 3 to 2, and unlike the bonus amounts
    // they start enabled.
    sameRow(b.text(c(Ctl::BonusP, 15), "15", 6));
    sameRow(b.label(c(Ctl::SSHalf, 14), ":10"));
    for (int k = 16; k <= 22; ++k)
        box(k);
    b.button(c(Ctl::SSBonus), "&Set Custom Bonuses");
    b.close();

    b.open(c(Ctl::Section, 10), "     Shoe Contents");
    box(23);
    // The reference stays good to the end of the section because no control is added after the
    // grid; close() touches just the list of parents. A control added between here and the loop
    // could leave it dangling.
    ControlDesign& shoe = b.grid(c(Ctl::GShoe), 3, 10);
    // Row 0: one caption; row 1: the ranks; row 2: a standard deck.
    shoe.cells.assign(30, "");
    shoe.cells[0] = kShoeContentsCaption;
    // Fills two rows at once: with 10 columns, row 1 starts at cell 10 and row 2 at cell 20. The
    // headers may number ten at most, since an eleventh would write its count to cell 30, one past
    // the end.
    for (std::size_t rank = 0; rank < shoeContentsHeaders().size(); ++rank) {
        shoe.cells[10 + rank] = shoeContentsHeaders()[rank];
        // The last rank stands for the four ten-valued cards, 10, J, Q and K, so one deck holds 4
        // x 4 = 16 of them. The other nine ranks have 4 each, and 9 x 4 + 16 gives the full 52.
        shoe.cells[20 + rank] = rank == 9 ? "16" : "4";
    }
    b.close();

    b.close();
}

void playingPage(Catalogue& b) {
    b.open(c(Ctl::Page, kPlayingPage), "     Playing Strategies");
    // The two tabs have no panel of their own in the catalogue: the panels below are added once,
    // as children of the page, and would have to serve both tabs.
    b.tabs(c(Ctl::vtab3), {"Sim Player", "Other Players"});
    // The cmdCopy buttons share one index range across pages: 0 and 3 are here, 1 is on the
    // betting page and 2 on the true count page. A handler must go by the index, since three of
    // them carry the same caption.
    b.button(c(Ctl::cmdCopy, 0), "&Copy").hidden = true;
    b.button(c(Ctl::cmdCopy, 3), "Copy to All Seats");
    b.open(c(Ctl::SSPanel2, 11), "Player #1 Playing Strategies");
    b.note("Primary Strategy:");
    sameRow(b.label(c(Ctl::pnlbased), ""));
    sameRow(b.button(c(Ctl::cmdsys), "Attach a Strategy"));
    sameRow(b.button(c(Ctl::cmddefine), "Define/Edit Strategies"));
    sameRow(b.button(c(Ctl::cmddt), "Modify Strategy"));
    b.label(c(Ctl::Label1, 0), "Side Count Strategy:");
    sameRow(b.label(c(Ctl::pnlSC), ""));
    sameRow(b.button(c(Ctl::cmdSC), "Attach a SC Strategy"));
    // Index 0 clears the side count strategy, 1 the inference tables below, and 2 sits on the
    // betting page beside its side counts. A further "Clear" button needs a number not used on
    // either page.
    sameRow(b.button(c(Ctl::cmdClear, 0), "Clear"));
    b.note("Counting by Inference:");
    sameRow(b.label(c(Ctl::pnlInf), ""));
    sameRow(b.button(c(Ctl::cmdInf), "Attach Inference Tables"));
    sameRow(b.button(c(Ctl::cmdClear, 1), "Clear"));
    b.button(c(Ctl::cmdMultP), "Assemble Multi-Strategy");
    b.label(c(Ctl::pnlres), "").hidden = true;
    b.list(c(Ctl::cmbOther), startupListEntries("cmbOther")).hidden = true;
    b.close();

    b.open(c(Ctl::SSPanel2, 0), "");
    b.label(c(Ctl::Panel3D6, 3), " Playing Errors per Hour:");
    sameRow(b.spin(c(Ctl::sp, 7), 0, 0, 25));
    b.check(c(Ctl::OptTenSC), "Insurance Side Count");
    b.check(c(Ctl::optvary), "Use specified tables even if not correct for rules");
    b.check(c(Ctl::optPeekRL, 0), "Peek to the left");
    b.check(c(Ctl::optPeekRL, 1), "Peek to the right");
    b.close();
    b.close();
}

void bettingPage(Catalogue& b) {
    b.open(c(Ctl::Page, kBettingPage), "     Betting Strategies");
    b.tabs(c(Ctl::vtab5), {"Sim Player", "Other Players"});
    b.button(c(Ctl::cmdCopy, 1), "Copy to All Seats");
    b.open(c(Ctl::SSPanel2, 15), "Player #1 Betting Strategy");
    b.label(c(Ctl::Label1, 6), "Primary Strategy:");
    sameRow(b.label(c(Ctl::pnlbbbased), ""));
    sameRow(b.button(c(Ctl::SSAttBet), "Attach a Strategy"));
    b.note("Side Count Strategy:");
    sameRow(b.label(c(Ctl::pnlSCB), ""));
    sameRow(b.button(c(Ctl::cmdSCB), "Betting Side Counts"));
    sameRow(b.button(c(Ctl::cmdClear, 2), "Clear"));
    b.close();
    b.label(c(Ctl::Panel3D2, 1),
            "Attach a betting strategy to the seat, or define and edit betting strategies.");
    b.open(c(Ctl::SSPanel1, 0), "");
    b.button(c(Ctl::cmddefinebet), "Define/Edit Strategies");
    sameRow(b.button(c(Ctl::Command3D3, 0), "Modify Current Strategy"));
    sameRow(b.button(c(Ctl::Command3D3, 1), "Display Current Strategy"));
    sameRow(b.button(c(Ctl::cmdMultB), "Assemble Multi-Strategy"));
    b.close();
    b.open(c(Ctl::Section, 11), "");
    b.label(c(Ctl::Panel3D5, 1), " Unit Size ($):");
    sameRow(b.text(c(Ctl::sp5), "1", 5));
    b.label(c(Ctl::Panel3D6, 2), " Betting Errors per Hour:");
    sameRow(b.spin(c(Ctl::sp, 6), 0, 0, 25));
    b.label(c(Ctl::Panel3D6, 6), " Maximum Hands in Strategy:");
    // A label and not an input, so the user cannot type here; the "1" is just the text it opens
    // with.
    sameRow(b.label(c(Ctl::pnlh), "1"));
    b.note(" Ace Side Count Adjustment:");
    sameRow(b.spin(c(Ctl::sp, 15), 0, 0, 67));
    b.check(c(Ctl::optTrueEdge), "Half True Count Betting");
    b.close();
    b.close();
}

void tcCalcPage(Catalogue& b) {
    b.open(c(Ctl::Page, kTcCalcPage), "     True Count Calculations");
    b.tabs(c(Ctl::VTab9), {"Sim Player", "Other Players"});
    b.button(c(Ctl::cmdCopy, 2), "Copy to All Seats");

    b.open(c(Ctl::SSPanel2, 6), "Count Recalculations");
    // A start of -1 marks the box as set when the window opens; the other three boxes keep the
    // default start. Boxes are independent of each other, so several recalculation points can be
    // chosen together.
    b.check(c(Ctl::optCalc, 0), "Before betting").start = -1;
    b.check(c(Ctl::optCalc, 1), "Before Insurance");
    b.check(c(Ctl::optCalc, 2), "Before first decision");
    b.check(c(Ctl::optCalc, 3), "Before every close decision");
    b.close();

    b.open(c(Ctl::SSPanel2, 5), "Cards Counted");
    // In each of the next three option groups, exactly one option is given the start -1, so every
    // group opens with a choice made. Each group has its own container, which keeps the groups
    // apart; a second -1 in one group would give it two choices at the start.
    b.option(c(Ctl::optseen, 0), "Cards seen").start = -1;
    b.option(c(Ctl::optseen, 1), "Cards in tray");
    b.option(c(Ctl::optseen, 2), "Cards dealt");
    b.close();

    b.open(c(Ctl::Section, 12), "True Count Division");
    b.option(c(Ctl::opttcd, 0), "Round").start = -1;
    b.option(c(Ctl::opttcd, 1), "Truncate");
    b.option(c(Ctl::opttcd, 2), "Floor");
    b.option(c(Ctl::opttcd, 3), "Stat. Round");
    b.close();

    b.open(c(Ctl::Section, 13), "Deck Estimate");
    b.option(c(Ctl::opttde, 0), "Round").start = -1;
    b.option(c(Ctl::opttde, 1), "Truncate");
    b.option(c(Ctl::opttde, 2), "95th percentile");
    b.close();

    // Fetched once for the three lists below. `list` takes its entries by value, so each list
    // receives its own copy and changing one later does not affect the others.
    const std::vector<std::string>& steps = startupListEntries("cmbTCR");
    b.open(c(Ctl::Section, 14), "Deck Estimation Resolution");
    b.label(c(Ctl::LBLC, 0), "1 -");
    // The two boundaries have ranges shifted by one card, 1 to 415 and 2 to 416, so a second
    // boundary above the first can be found whatever the first is. The designed ranges do not
    // enforce that order between the values themselves. The third step needs no number because it
    // runs to the end of the shoe.
    sameRow(b.spin(c(Ctl::sp, 8), 1, 1, 415));
    sameRow(b.list(c(Ctl::cmbTCR, 0), steps));
    b.label(c(Ctl::LBLC, 1), "2 -");
    sameRow(b.spin(c(Ctl::sp, 4), 2, 2, 416));
    sameRow(b.list(c(Ctl::cmbTCR, 1), steps));
    b.label(c(Ctl::LBLC, 2), "3 - End of Shoe");
    sameRow(b.list(c(Ctl::cmbTCR, 2), steps));
    b.close();

    b.open(c(Ctl::SSPanel2, 17), "Custom TC Calc");
    b.check(c(Ctl::optCustTCOn), "Custom TC On");
    sameRow(b.button(c(Ctl::cmdCustTC), "Set Custom"));
    b.close();
    b.check(c(Ctl::optRoundCount), "Count by Round").hidden = true;
    b.close();
}

void indexesPage(Catalogue& b) {
    b.open(c(Ctl::Page, kIndexesPage), "     ZbIndex Index Generator");

    b.open(c(Ctl::Panel3D5, 19), "Index Selection Tables");
    // The page shows "Hard H/S" first.
    b.check(c(Ctl::optType, 6), "Hard H/S");
    const std::array<const char*, 5> types = {"Hard DD", "Soft DD", "Split", "Soft H/S", "Surrender"};
    // Adds boxes 1 to 5 behind box 6 on the same row; the caption index is one less than the
    // control's, so k = 1 takes "Hard DD". The display order is 6, 1, 2, 3, 4, 5, which means code
    // must use the index and not the position on the row.
    for (int k = 1; k <= 5; ++k)
        sameRow(b.check(c(Ctl::optType, k), types[static_cast<std::size_t>(k - 1)]));
    // Opens without captions, and the grid after it without cell texts, so both are blank until
    // something outside the catalogue fills them.
    b.tabs(c(Ctl::VTabI), {});
    b.grid(c(Ctl::GI), 1, 11);
    b.button(c(Ctl::ChkIt, 0), "Select All");
    sameRow(b.button(c(Ctl::ChkIt, 1), "Clear All"));
    b.close();

    b.open(c(Ctl::Panel3D5, 21), "Composition Dependent Indexes", true);
    b.note("Number:");
    sameRow(b.spin(c(Ctl::sp, 11), 1, 1, 17));
    // The eight cells are two rows of four: the headings first, then one empty row for an entry.
    // The cells are assigned through the returned reference in the same statement, before the next
    // note is added.
    b.grid(c(Ctl::GCD), 2, 4).cells = {"Dlr", "Player", "Decision", "S", "", "", "", ""};
    b.note(kCdPlayerFormat);
    b.note(kDecisionCodes);
    b.button(c(Ctl::ChkIt, 2), "Clear List");
    b.close();

    b.open(c(Ctl::Panel3D5, 22), "Indexes");
    // The optIndOpt indexes 0 to 9 are spread over three panels: 3 and 4 here, 1, 2, 7, 8 and 9
    // under "Options", and 0, 5 and 6 under "Risk Aversion". Each is used once, so the panel
    // cannot be told from the number alone.
    b.check(c(Ctl::optIndOpt, 4), "All");
    b.check(c(Ctl::optIndOpt, 3), "Add Ins.");
    b.check(c(Ctl::optDecInd), "Decimal Insurance");
    // The buttons are laid out as 5, 4, 0 and then 1, 2, 3, so their place on the panel does not
    // match their SSInd index. Keep the index with its caption when moving a button.
    b.button(c(Ctl::SSInd, 5), "Everything");
    sameRow(b.button(c(Ctl::SSInd, 4), "Big 63"));
    sameRow(b.button(c(Ctl::SSInd, 0), "Catch 20"));
    b.button(c(Ctl::SSInd, 1), "Illustrious 18");
    sameRow(b.button(c(Ctl::SSInd, 2), "Sweet 16"));
    sameRow(b.button(c(Ctl::SSInd, 3), "Add Fab 4"));
    b.close();

    b.open(c(Ctl::Panel3D5, 24), "Options");
    b.check(c(Ctl::optIndOpt, 9), "Erase old indexes");
    b.check(c(Ctl::optIndOpt, 2), "Full Report");
    b.check(c(Ctl::optIndOpt, 7), "Auto Sim");
    b.check(c(Ctl::optIndOpt, 1), "Comp-Dependent");
    b.note("Start Card:");
    sameRow(b.spin(c(Ctl::sp, 19), 1, 1, 400));
    b.check(c(Ctl::optIndOpt, 8), "MP").hidden = true;
    sameRow(b.spin(c(Ctl::sp, 23), 1, 1, 9)).hidden = true;
    b.close();

    b.open(c(Ctl::Panel3D5, 20), "New Strategy");
    b.check(c(Ctl::optCreate), "Create");
    // The name box and "Show" appear with "Create" ticked, in a place kept for them.
    ControlDesign& name = sameRow(b.text(c(Ctl::Text3), "", 30));
    // Must come before the "Show" button is added, because that add may move the stored controls
    // and leave `name` pointing at freed memory. The same applies to `show` and whatever follows
    // it.
    name.hidden = name.keepsPlace = true;
    ControlDesign& show = sameRow(b.button(c(Ctl::SSShow), "Show"));
    show.hidden = show.keepsPlace = true;
    b.close();

    b.open(c(Ctl::Panel3D5, 26), "Risk Aversion");
    b.check(c(Ctl::optIndOpt, 0), "RA Indices");
    b.check(c(Ctl::optIndOpt, 5), "Skip RA PreSim");
    b.check(c(Ctl::optIndOpt, 6), "Multi-Pass (iRA)");
    b.note("Ratio:");
    sameRow(b.text(c(Ctl::Text5), "1.0", 8));
    b.note("Max bet @");
    sameRow(b.spin(c(Ctl::sp, 20), 4, 1, 30));
    b.close();

    b.open(c(Ctl::Panel3D5, 28), "Speed/Accuracy");
    b.option(c(Ctl::optSpeed, 0), "Quick && Dirty");
    b.option(c(Ctl::optSpeed, 1), "Standard").start = -1;
    b.option(c(Ctl::optSpeed, 2), "Greater Accuracy");
    // The index jumps from 2 to 5, so the optSpeed numbers are not the positions in the group.
    // Code that loops over the options has to expect the gap at 3 and 4.
    b.option(c(Ctl::optSpeed, 5), "Beat to Death");
    b.close();

    b.open(c(Ctl::Panel3D5, 29), "Table Sets");
    b.check(c(Ctl::optSets, 0), "S17 && H17");
    b.check(c(Ctl::optSets, 1), "SD && Shoe").hidden = true;
    b.check(c(Ctl::optSets, 2), "Add DAS");
    b.check(c(Ctl::optSets, 3), "Add ENH").hidden = true;
    b.close();

    b.close();
}

// Like the other tab functions, this one expects the complex page to be open, because the tab
// container takes its parent from the builder. Called outside complexPage, it would become a
// top-level container.
void dataTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabData), "Data");
    b.open(c(Ctl::Section, 20), "Notes");
    b.text(c(Ctl::SimNotes), "", 80);
    b.close();

    b.open(c(Ctl::Section, 21), "MRI Slice");
    b.label(c(Ctl::Label6), "MRI Off");
    const std::array<const char*, 7> kinds = {
        "True Count MRI",    "Running Count MRI", "Depth (Hands) MRI",    "Units Bet MRI",
        "Depth (Cards) MRI", "Dealer Upcard MRI", "Player First Card MRI"};
    // Lowest and highest value for each spMRI index. Entries 0 to 9 are pairs for the first five
    // kinds, a "from" and a "to"; 10 and 11 belong to the last two kinds, which take a single
    // value. The first entry spells out std::pair because a bare brace there would be taken for
    // the array's inner storage and would not compile.
    const std::array<std::pair<int, int>, 12> ranges = {
        std::pair{-40, 40}, {-40, 40}, {-70, 70}, {-70, 70}, {1, 70}, {1, 79}, {0, 50}, {0, 50},
        {1, 416},           {1, 416},  {1, 10},   {1, 10}};
    // Adds the spin for index i on the current row and starts it at its lowest value. Both ends of
    // a from-to pair therefore open at the low end: the true count pair begins as -40 and -40.
    auto mriSpin = [&](int i) {
        const auto [low, high] = ranges[static_cast<std::size_t>(i)];
        sameRow(b.spin(c(Ctl::spMRI, i), low, low, high));
    };
    // Kind k has its caption at k - 1 and its spins at 2(k - 1) and 2(k - 1) + 1. For k = 3,
    // "Depth (Hands) MRI", those are spins 4 and 5, with the ranges 1 to 70 and 1 to 79.
    for (int k = 1; k <= 5; ++k) {
        b.check(c(Ctl::OptMRI, k), kinds[static_cast<std::size_t>(k - 1)]);
        mriSpin(2 * (k - 1));
        mriSpin(2 * (k - 1) + 1);
    }
    // The upcard and first card kinds select one card and not a span, so they have one spin each
    // and leave the two-per-kind pattern of the loop.
    b.check(c(Ctl::OptMRI, 6), kinds[5]);
    mriSpin(10);
    b.check(c(Ctl::OptMRI, 7), kinds[6]);
    mriSpin(11);
    b.close();

    b.open(c(Ctl::Section, 22), "Define Data Captured");
    // The opte numbers continue an array that the setup page uses as well, where 2, 174, 179 and
    // 255 are taken. A new check box has to avoid the numbers of both places.
    b.check(c(Ctl::opte, 1), "Massive Data");
    b.check(c(Ctl::opte, 5), "Session Data");
    b.check(c(Ctl::opte, 0), "Inference Data");
    b.check(c(Ctl::opte, 188), "Keep a log");
    sameRow(b.spin(c(Ctl::spKLog), 10, 1, 32767));
    b.check(c(Ctl::opte, 3), "Shoe Depth");
    b.check(c(Ctl::opte, 4), "Insurance Counts");
    b.button(c(Ctl::cmdFA), "Set Up Floating Advantage");
    b.close();
    b.close();
}

void sessionsTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabSessions), "Sessions");
    b.note(
        "Session data is only kept if the Massive Data option is selected on the Setup page.  Set your "
        "starting "
        "bankroll in units below. The session ends when you hit your target, hit your maximum session "
        "length, or "
        "go bankrupt. Then, the bankroll is reset and another session begins.");
    b.note(
        "Note: Shuffle Forcing && skipped rounds options do not apply to Multi-Tracking && Shuffling sims");

    b.open(c(Ctl::Section, 23), "Session Barriers (Specify in units)");
    // Adds a caption and its digits-only field with a common hidden flag, since the two are
    // separate controls and hiding one would leave the other on screen. The label's flag is set
    // before the text is added, as `lbl` may dangle after that.
    auto box = [&](int i, const char* caption, int maxLength, bool hidden) {
        ControlDesign& lbl = b.note(caption);
        lbl.hidden = hidden;
        ControlDesign& t = sameRow(b.text(c(Ctl::SessText, i), "0", maxLength));
        t.digitsOnly = true;
        t.hidden = hidden;
    };
    // The index passed is the field's SessText number and not its place in the panel, hence 0, 1,
    // 2 and then 7. Numbers 3 and 8 belong to the rebates tab, so they are not free for another
    // barrier.
    box(0, "Session Bankroll", 8, false);
    box(1, "Session Target", 9, false);
    box(2, "Max Session Length", 14, false);
    box(7, "Min Session Length", 9, false);
    // The second barrier panel lies behind the first; nothing loads or saves it.
    box(4, "", 9, true);
    box(5, "", 9, true);
    box(6, "", 9, true);
    b.close();

    b.open(c(Ctl::Section, 24), "Session Options (no affect on sim results)");
    b.check(c(Ctl::SessOpt1, 0), "No Session Target");
    b.check(c(Ctl::SessOpt1, 1), "No Maximum Session Length");
    b.check(c(Ctl::SessOpt1, 2), "Count skipped rounds");
    b.close();

    b.open(c(Ctl::Section, 25), "Session Options (affect overall sim results)");
    // The SessOpt1 numbering runs on from the section above, 0 to 2 there and 3 to 7 here. The
    // split between the sections is by effect on the results, so an option moved across should
    // keep its number.
    b.check(c(Ctl::SessOpt1, 3), "Shuffle after bankruptcy");
    b.check(c(Ctl::SessOpt1, 4), "Shuffle at Max session length");
    b.check(c(Ctl::SessOpt1, 5), "Shuffle after target hit");
    b.check(c(Ctl::SessOpt1, 6), "Disallow big bet with low bankroll");
    b.check(c(Ctl::SessOpt1, 7), "Extend if count at least:");
    sameRow(b.spin(c(Ctl::sp, 24), 2, -99, 200));
    b.close();
    b.close();
}

void dealerErrorsTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabDealerErrors), "Dlr Errs");
    const std::array<const char*, 7> errors = {
        "Pay Pushes",  "Push Losing Hands",  "Pay Early Bets",      "Bust on Long Hand 21",
        "Lose Pushes", "Push Winning Hands", "No Bust on Dealer 22"};
    // One error per row: the box, its rate and the closing words. The same i picks the caption,
    // the box and the spin, so the three stay matched as long as the captions keep their order.
    // The rate starts at 1 and ends at 1000, the whole of "out of 1000".
    auto row = [&](int i) {
        b.check(c(Ctl::OptDlrErr, i), errors[static_cast<std::size_t>(i)]);
        sameRow(b.spin(c(Ctl::spDE, i), 1, 1, 1000));
        sameRow(b.note("out of 1000"));
    };
    b.open(c(Ctl::Section, 26), "Favors the Player");
    // Errors 0 to 3 favor the player and 4 to 6, below, the dealer. The grouping rests on the
    // order of the captions alone: a new player error put before "Lose Pushes" means moving both
    // loop limits.
    for (int i = 0; i <= 3; ++i)
        row(i);
    b.close();
    b.open(c(Ctl::Section, 27), "Favors the Dealer");
    for (int i = 4; i <= 6; ++i)
        row(i);
    b.close();
    b.close();
}

void shufflingTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabShuffling), "Shuffling");

    b.open(c(Ctl::SSPanel2, 41), "CSM Options");
    b.check(c(Ctl::OptCSM, 0), "One2six Machine");
    b.check(c(Ctl::OptCSM, 1), "").hidden = true;
    const std::array<const char*, 5> csm = {"Looping Depth (cards)", "Slots", "Slot Size", "Min Slot Cards",
                                            "Rounds"};
    for (int i = 0; i < 5; ++i) {
        // Leaves just "Slots" and "Slot Size", indexes 1 and 2, in view. The other spins are still
        // created, so the spCSM indexes stay 0 to 4 without gaps, and the label and its spin
        // receive the same flag.
        const bool hidden = i == 0 || i == 3 || i == 4;
        b.note(csm[static_cast<std::size_t>(i)]).hidden = hidden;
        sameRow(b.spin(c(Ctl::spCSM, i), 0, 0, 416)).hidden = hidden;
    }
    b.close();

    b.note("Shuffles before new decks");
    sameRow(b.text(c(Ctl::TextShuf), "50", 9)).disabled = true;

    b.open(c(Ctl::SSPanel2, 3), "Cut");
    // The options of this group start disabled, but the percentage spin beside "Cut at %:" does
    // not. Code that enables the group must treat the options one by one and not assume that the
    // panel has one common state.
    b.option(c(Ctl::optCut, 0), "Random Cut").disabled = true;
    b.option(c(Ctl::optCut, 1), "No Cut").disabled = true;
    b.option(c(Ctl::optCut, 2), "Cut at %:").disabled = true;
    sameRow(b.spin(c(Ctl::sp, 18), 4, 0, 100));
    b.option(c(Ctl::optCut, 3), "Cut to First Ace").disabled = true;
    b.option(c(Ctl::optCut, 4), "Use ST Setup >>>>>").disabled = true;
    b.close();

    // Shown top to bottom as 2, 0, 1.
    b.open(c(Ctl::Section, 28), "Shuffle Precision");
    b.option(c(Ctl::optP, 2), "Exact").disabled = true;
    b.option(c(Ctl::optP, 0), "as Defined").disabled = true;
    b.option(c(Ctl::optP, 1), "Sloppy").disabled = true;
    b.close();

    b.open(c(Ctl::SSPanel1, 3), "Current Shuffle");
    b.label(c(Ctl::SSPanel2, 2), "");
    b.button(c(Ctl::SSCommand3), "Shuffle Defaults");
    b.button(c(Ctl::SSCommand4), "Create/Open Shuffle");
    b.button(c(Ctl::SSCommand1), "Shuffle Editor");
    b.button(c(Ctl::SSCommand2), "Shuffle Fine-Tuning");
    b.close();
    b.button(c(Ctl::SSSTSetup), "Shuffle Tracking Setup");
    b.close();
}

void teamsTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabTeams), "Teams");
    b.check(c(Ctl::optTeam), "Team Play On");
    b.open(c(Ctl::Section, 29), "When to call over");
    b.option(c(Ctl::optCall, 0), "After all hands played");
    b.option(c(Ctl::optCall, 1), "After any hand played");
    b.option(c(Ctl::optCall, 2), "After first two cards dealt");
    b.close();
    b.open(c(Ctl::Section, 30), "Number of rounds to entry");
    // Two rows of six: the round numbers with "X" as the last column, and below them the
    // percentages 20, 50, 10, 0 and 20, which add up to 100. Changing one default means adjusting
    // another to keep that sum.
    b.grid(c(Ctl::G10), 2, 6).cells = {"", "0", "1", "2", "3", "X", "Percent", "20", "50", "10", "0", "20"};
    b.close();
    b.open(c(Ctl::Section, 46), "Big Player");
    b.button(c(Ctl::SSCommand5), "Set BP Entry Points");
    b.close();
    b.close();
}

void heatTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabHeat), "Heat");
    b.note(
        "Two levels of casino Heat are provided. You can set the time periods Heat will exist and the "
        "strategies "
        "that you will use during these time periods.");
    b.note("Note: Heat options do not apply to Multi-Tracking && Shuffling sims");
    // Builds the two heat panels alike and derives their ids from the level: sections 31 and 32,
    // HeatOn 0 and 1. A third level would collide with Section 33 and HeatOn 2, which the hole
    // card tab uses.
    for (int level = 0; level < 2; ++level) {
        b.open(c(Ctl::Section, 31 + level), level == 0 ? "Level 1 Heat" : "Level 2 Heat");
        b.check(c(Ctl::HeatOn, level), "Enabled");
        for (int k = 0; k < 2; ++k) {
            b.note(k == 0 ? "Every x Hands" : "For y Hands");
            // Two fields per level, numbered 2 x level + k: level 1 has HeatText 2 for "Every x
            // Hands" and 3 for "For y Hands".
            sameRow(b.text(c(Ctl::HeatText, 2 * level + k), "0", 14)).digitsOnly = true;
        }
        b.note("Playing Strategy:");
        // Even indexes are playing strategies and odd ones betting strategies, for the label and
        // its button alike. A click on SSCommand6 number 3 thus belongs to level 1 (3 / 2) and
        // betting (3 % 2), and its result goes to SSPanel10 number 3.
        sameRow(b.label(c(Ctl::SSPanel10, 2 * level), ""));
        sameRow(b.button(c(Ctl::SSCommand6, 2 * level), "Attach a Strategy"));
        b.note("Betting Strategy:");
        sameRow(b.label(c(Ctl::SSPanel10, 2 * level + 1), ""));
        sameRow(b.button(c(Ctl::SSCommand6, 2 * level + 1), "Attach a Strategy"));
        b.close();
    }
    b.close();
}

// Adds thirteen boxes, numbered firstBox to firstBox + 12, as one row. The callers share optParts
// and must pass starts that do not overlap: 0 for hole card generation, 13 for next card
// generation, and 26, 39 and 52 for the three simulation rows, which end at 64.
void cardRow(Catalogue& b, int firstBox, bool fullRow) {
    for (int card = 0; card < 13; ++card) {
        ControlDesign& box =
            b.check(c(Ctl::optParts, firstBox + card), kCardCaptions[static_cast<std::size_t>(card)]);
        // The Ace's box is left unflagged so that it begins a new row; the twelve others follow
        // it.
        if (card > 0) box.sameRow = true;
        // The first simulation row shows only the Ace and the ten-valued cards.
        if (!fullRow && card >= 1 && card <= 8) box.hidden = true;
    }
}

void holeCardTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabHoleCard), "HoleCard");
    b.note("Note: Hole-Carding options do not apply to Multi-Tracking && Shuffling sims");
    b.open(c(Ctl::Section, 33), "Options");
    b.check(c(Ctl::HeatOn, 2), "Hole-Carding Enabled");
    b.check(c(Ctl::optPartial), "Partial HC");
    b.label(c(Ctl::Panel3D6, 23), "HC Seen Percentage");
    sameRow(b.spin(c(Ctl::HCHands), 0, 0, 100));
    b.label(c(Ctl::Panel3D6, 24), "Win Insurance Percentage");
    sameRow(b.spin(c(Ctl::HCInsure), 0, 0, 100));
    b.label(c(Ctl::Panel3D6, 28), "Error Rate/100");
    sameRow(b.spin(c(Ctl::HCErrRate), 0, 0, 100));
    b.close();

    b.open(c(Ctl::Section, 34), "Peek");
    b.option(c(Ctl::OptHCPeak, 0), "Always Peek");
    b.option(c(Ctl::OptHCPeak, 1), "Peek when Ace or Ten upcard");
    b.option(c(Ctl::OptHCPeak, 2), "Peek when Ace upcard only");
    b.close();

    b.open(c(Ctl::Section, 35), "Hole Carding Strategies");
    b.note("HC High Strategy:");
    sameRow(b.label(c(Ctl::pnlHC, 0), ""));
    sameRow(b.button(c(Ctl::cmdHC, 0), "Attach Strategy"));
    b.note("HC Low Strategy:");
    sameRow(b.label(c(Ctl::pnlHC, 1), ""));
    sameRow(b.button(c(Ctl::cmdHC, 1), "Attach Strategy"));
    b.close();

    // The panel opens hidden as a whole, while the boxes inside keep their own flags. When the
    // panel is shown, the cards 2 to 9 of its first row must stay hidden, so showing it should not
    // clear the flags of its children.
    b.open(c(Ctl::SSPanel2, 12), "Partial Information Hole Carding Simulation", true);
    for (int row = 0; row < 3; ++row) {
        // The rows start at boxes 26, 39 and 52, thirteen apart. The test `row > 0` is false for
        // the first row, which is what limits it to the Ace and the ten-valued cards.
        cardRow(b, 26 + 13 * row, row > 0);
        // Rows 0 to 2 use the strategy slots 3 to 5 of pnlHC and cmdHC. Slots 0 and 1 are the high
        // and low strategies above, and slot 2 is the next card strategy on its own tab.
        sameRow(b.label(c(Ctl::pnlHC, 3 + row), ""));
        sameRow(b.button(c(Ctl::cmdHC, 3 + row), "Attach Strategy"));
    }
    b.close();

    b.open(c(Ctl::SSPanel2, 32), "Partial Information Hole Carding Strategy Generation", true);
    b.label(c(Ctl::Label5), "A    2    3    4    5    6    7    8    9    T    J    Q    K");
    cardRow(b, 0, true);
    b.close();
    b.close();
}

void easyCountTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabEasyCount), "EasyCount");
    b.open(c(Ctl::Section, 36), "Running Count Adjustments");
    b.check(c(Ctl::optWeak, 0), "Reset count after bet");
    b.check(c(Ctl::optWeak, 1), "Stop counting at card:");
    sameRow(b.spin(c(Ctl::spWeak, 0), 0, 0, 416));
    b.check(c(Ctl::optWeak, 2), "Subtract number of players");
    b.check(c(Ctl::optWeak, 3), "Subtract number of Splits");
    b.check(c(Ctl::optWeak, 4), "Subtract              ");
    sameRow(b.spin(c(Ctl::spWeak, 1), 0, -99, 99));
    b.close();
    b.open(c(Ctl::Section, 37), "Running Count Round Changes");
    // This box and the next have the same caption and differ by index alone. Each takes two spins,
    // first the amount to add, which may be negative, and then the card: spWeak 2 and 3 here, 4
    // and 5 for the second.
    b.check(c(Ctl::optWeak, 5), "Add                    at card ");
    sameRow(b.spin(c(Ctl::spWeak, 2), 0, -99, 99));
    sameRow(b.spin(c(Ctl::spWeak, 3), 0, 0, 416));
    b.check(c(Ctl::optWeak, 6), "Add                    at card ");
    sameRow(b.spin(c(Ctl::spWeak, 4), 0, -99, 99));
    sameRow(b.spin(c(Ctl::spWeak, 5), 0, 0, 416));
    b.option(c(Ctl::optWeakAfter, 0), "After Bet");
    b.option(c(Ctl::optWeakAfter, 1), "End of Round");
    b.close();
    b.close();
}

void debugTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabDebug), "Debug");
    b.check(c(Ctl::optDebugOn), "Debug On");
    b.note("Running Count:");
    sameRow(b.spin(c(Ctl::spDebugCount), 0, -999, 999));
    b.open(c(Ctl::Section, 38), "Cards");
    b.text(c(Ctl::DCardsC), "", 240);
    b.close();
    b.open(c(Ctl::Section, 47), "");
    const std::array<const char*, 4> suits = {"Spades", "Clubs", "Hearts", "Diamonds"};
    for (int k = 0; k < 4; ++k) {
        ControlDesign& suit = b.button(c(Ctl::testsuit, k), suits[static_cast<std::size_t>(k)]);
        if (k > 0) suit.sameRow = true;
    }
    // A list of its own because these buttons write the ten as "10", while kCardCaptions has "T".
    // The order is the same, Ace at 0 and King at 12, so a cmdcardv index means the same rank as a
    // place in a card row.
    const std::array<const char*, 13> faces = {"A", "2", "3",  "4", "5", "6", "7",
                                               "8", "9", "10", "J", "Q", "K"};
    for (int i = 0; i < 13; ++i) {
        ControlDesign& card = b.button(c(Ctl::cmdcardv, i), faces[static_cast<std::size_t>(i)]);
        if (i > 0) card.sameRow = true;
    }
    b.button(c(Ctl::cmdDB, 0), "Erase");
    sameRow(b.button(c(Ctl::cmdDB, 1), "Back"));
    b.close();
    b.close();
}

void nextCardTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabNextCard), "NextCard");
    b.note("Three next-carding situations are handled: first seat, last seat and no hole-card.");
    b.note("Note: Next-Carding options do not apply to Multi-Tracking && Shuffling sims");
    b.open(c(Ctl::Section, 39), "Next Carding Strategies");
    b.note("NC Strategy:");
    sameRow(b.label(c(Ctl::pnlHC, 2), ""));
    sameRow(b.button(c(Ctl::cmdHC, 2), "Attach Strategy"));
    b.close();

    b.open(c(Ctl::Section, 40), "Options");
    // HeatOn goes on from the other tabs: 0 and 1 are the heat levels, 2 turns on hole-carding, 3
    // next-carding, and 4, below, is the last seat. Despite the shared array, these are separate
    // settings.
    b.check(c(Ctl::HeatOn, 3), "Next-Carding Enabled");
    b.check(c(Ctl::OptPartialNC), "Partial NC");
    b.label(c(Ctl::Panel3D6, 25), "NC Seen Percentage");
    // Starts at 100, the top of its range, whereas the hole card tab's percentage starts at 0.
    sameRow(b.spin(c(Ctl::NCHands), 100, 0, 100));
    b.label(c(Ctl::Panel3D6, 26), "Next Card");
    sameRow(b.spin(c(Ctl::NCNextCard), 0, 0, 255));
    b.close();

    // Has the same title as the section before it, so the two can be told apart by their Section
    // number alone.
    b.open(c(Ctl::Section, 41), "Options");
    b.check(c(Ctl::HeatOn, 4), "Last Seat");
    b.check(c(Ctl::OptNCFirst), "First Card in Hand Only");
    b.label(c(Ctl::Panel3D6, 27), "Error Rate/100");
    sameRow(b.spin(c(Ctl::NCErrRate), 0, 0, 100));
    b.close();

    b.open(c(Ctl::Section, 42), "Partial Information Next Carding Strategy Generation", true);
    cardRow(b, 13, true);
    b.close();
    b.close();
}

void rebatesTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabRebates), "Rebates");
    b.check(c(Ctl::OptRebate), "Rebate On");
    b.open(c(Ctl::Section, 43), "Rebate Type");
    b.option(c(Ctl::optRType, 0), "Paid at bankroll loss");
    // The index goes from 0 to 2, so optRType 1 has no control here. Code that reads the choice
    // must not take the position in the group for the rebate type.
    b.option(c(Ctl::optRType, 2), "Discounted non-negotiable chips");
    b.option(c(Ctl::optRType, 3), "Discounted action chips");
    b.close();
    b.open(c(Ctl::Section, 44), "Rebate Options");
    b.note("Rebate Percentage");
    // The percentage is SessText 3, from the array whose other visible fields are on the sessions
    // tab. Code that runs through SessText as a whole therefore touches both tabs.
    sameRow(b.text(c(Ctl::SessText, 3), "0", 9)).digitsOnly = true;
    b.check(c(Ctl::RSessOpt1, 1), "Bonus chips (not discounted)");
    b.check(c(Ctl::RSessOpt1, 2), "Ins/DD/Surr only with real chips");
    b.note("Action Required").hidden = true;
    ControlDesign& action = sameRow(b.text(c(Ctl::SessText, 8), "0", 14));
    action.digitsOnly = true;
    // The field is hidden together with the "Action Required" note before it. They are separate
    // controls, so showing one means showing the other as well.
    action.hidden = true;
    b.close();
    b.close();
}

void otherStuffTab(Catalogue& b) {
    b.open(c(Ctl::ComplexTab, kTabOtherStuff), "Other Stuff");
    b.open(c(Ctl::Section, 45), "Odd Rules");
    b.check(c(Ctl::optx, 9), "Zombie");
    b.check(c(Ctl::optx, 3), "Push 22");
    b.check(c(Ctl::optx, 11), "Down Under ");
    b.close();
    b.close();
}

void complexPage(Catalogue& b) {
    b.open(c(Ctl::Page, kComplexPage), "     Complex Settings");
    b.note(
        "Click on the tabs below for additional settings. If a tab is Orange, it will affect the sim "
        "results.");
    // The captions repeat the titles of the tab containers by hand, in the order of the calls
    // below. A new tab needs an entry here and a call there, in the same place, or the strip and
    // the containers no longer agree.
    b.tabs(c(Ctl::VTABD), {"Data", "Sessions", "Dlr Errs", "Shuffling", "Teams", "Heat", "HoleCard",
                           "EasyCount", "Debug", "NextCard", "Rebates", "Other Stuff"});
    dataTab(b);
    sessionsTab(b);
    dealerErrorsTab(b);
    shufflingTab(b);
    teamsTab(b);
    heatTab(b);
    holeCardTab(b);
    easyCountTab(b);
    debugTab(b);
    nextCardTab(b);
    rebatesTab(b);
    otherStuffTab(b);
    b.close();
}

// The "Sim Configurator" page: the window's start page shows these beside
// its own buttons.
void startPage(Catalogue& b) {
    b.open(c(Ctl::Page, kStartPage), "     Sim Configurator");
    b.button(c(Ctl::SSCommand7, 0), "Users Guide (PDF)");
    sameRow(b.button(c(Ctl::SSCommand7, 1), "Reference Manual (PDF)"));
    b.close();
}

// Runs one builder through all the pages, so the order of the calls is the order of the result and
// also fixes the numbers of the unnamed labels. The tab strip comes first, while no container is
// open, so it has no parent, and neither have the pages.
std::vector<ControlDesign> buildCatalogue() {
    Catalogue b;
    b.tabs(c(Ctl::vtab1), {"Config.", "Rules", "Payoffs", "Playing Strat", "Bet Strat", "History", "Startup",
                           "New/Open", "??", "count", "index", "Shuf"});
    setupPage(b);
    rulesPage(b);
    payoffsPage(b);
    playingPage(b);
    bettingPage(b);
    tcCalcPage(b);
    indexesPage(b);
    complexPage(b);
    startPage(b);
    return b.take();
}

}  // namespace

// Builds the catalogue on the first call and returns the same list from then on; the language
// makes that first build happen once even when threads call together. The reference stays good
// until the program ends. The start-up lists are read during the first call, so later changes to
// them do not show up here.
const std::vector<ControlDesign>& setupPageControls() {
    static const std::vector<ControlDesign> catalogue = buildCatalogue();
    return catalogue;
}

// The three exact matches come first, because the general rules below would otherwise give those
// pages another topic. What remains is either 56, for pages beyond the archive page except the
// true count page, or 50 plus the page number: a page 3 that no test catches gives 53. The number
// is not checked, so an unknown page still gets a topic.
int pageHelpTopic(int page) {
    if (page == kArchivePage) return 87;
    if (page == kIndexesPage) return 134;
    if (page == kComplexPage) return 218;
    if (page > kArchivePage && page != kTcCalcPage) return 56;
    return 50 + page;
}

// Accepts two spans of page numbers, both ends included, and refuses whatever lies between the
// betting and the true count page. It relies on the numeric order of the page constants: a new
// page numbered inside either span counts as a set-up page without a change here.
bool isSetupPage(int page) {
    return (page >= kSetupPage && page <= kBettingPage) || (page >= kTcCalcPage && page <= kComplexPage);
}

}  // namespace zb::setup

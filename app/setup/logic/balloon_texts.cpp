// Balloon help; see balloon_texts.h.
#include "app/setup/logic/balloon_texts.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>

#include "common/records/field_text.h"

namespace zb::setup {

namespace {

// Keys sharing one text, in the order of the table.
struct Entry {
    // The list only points at a temporary array and owns nothing, so an Entry is good for use
    // inside the makeTable call it is passed to. Keeping one longer would leave the keys dangling;
    // the table copies what it needs instead.
    std::initializer_list<const char*> keys;
    // Must not be null, because a std::string is built from it for every key of the row. An empty
    // text is allowed and has a meaning of its own: the key is found, but BalloonLookup shows no
    // balloon for it.
    const char* text;
};

using Table = std::map<std::string, std::string>;  // lower-case key -> text

// Flattens the rows into one map entry per key, copying the text for each. The row with
// "optCall(0)", "optCall(1)" and "optCall(2)" becomes three entries with equal texts. Keys go
// through foldCase here and again in find, so the rows may spell a control's name in whatever
// letter case they like.
Table makeTable(std::initializer_list<Entry> entries) {
    Table table;
    // emplace leaves an existing entry alone, so when a key turns up twice the first row wins and
    // the later text is dropped without a sign. Two spellings that differ only in letter case
    // count as the same key.
    for (const Entry& e : entries)
        for (const char* key : e.keys)
            table.emplace(foldCase(key), e.text);
    return table;
}

// The key with its index range, "optx(80)" to "optx(93)".
std::vector<std::string> range(const char* name, int first, int last) {
    // Both ends are included: 80 to 93 gives 14 keys, and 0 to 13 gives 14 as well. If first is
    // greater than last, the loop does not run and the list stays empty.
    std::vector<std::string> keys;
    // The form must match the names given to BalloonLookup character for character apart from
    // letter case: the index in plain decimal between parentheses, with no blanks and no leading
    // zeros. For the name "ppb" and i = 6 the key is "ppb(6)".
    for (int i = first; i <= last; ++i)
        keys.push_back(std::string(name) + "(" + std::to_string(i) + ")");
    return keys;
}

// Adds one text under many generated keys. It is meant to run after makeTable, while the table can
// still be changed, and a key that already has a row keeps its own text.
void addRange(Table& table, const std::vector<std::string>& keys, const char* text) {
    // The same folding as in makeTable and find. Stored unfolded, a key such as "BonusP(0)" would
    // keep its capitals, and the folded name in find would not match it.
    for (const std::string& key : keys)
        table.emplace(foldCase(key), text);
}

// The texts for the set-up window, and the first layer for the batch window, where quillamTable
// may replace them. Since both windows read this table, changing a text here changes it in both
// unless the batch window has its own row for that key.
const Table& sharedTable() {
    // Built once, on the first call, and kept until the program ends; the language makes this
    // first initialization safe between threads. The lambda lets the ranges be added before the
    // table becomes const. Because nothing changes the map afterwards, the pointers that find
    // hands out stay valid between calls.
    static const Table table = [] {
        // Long texts are split into adjacent literals, which the compiler joins without adding
        // anything. Each piece therefore has to carry its own blank at the break: "for 50 "
        // followed by "million to 300 " reads correctly only because of the trailing blanks.
        Table t = makeTable({
            {{"cmdPref"},
             "Set the preferences of the program: sounds, colors, page transitions and the Sim Assistant."},
            {{"cmdDo(0)"}, "Create a new sim configuration with your own set of parameters"},
            {{"cmdDo(2)"}, "Open an existing sim configuration to view or change its parameters."},
            {{"cmdDo(3)"}, "Reopen the sim configuration you worked on last."},
            {{"cmdDo(1)"}, "Open the sim configuration used last."},
            {{"Text2"},
             "The number of rounds (in millions) to be simulated can be set from 50 to 300,000 for 50 "
             "million to 300 "
             "billion rounds."},
            {{"sp(13)"},
             "The number of rounds dealt from each shoe. Set it to zero to shuffle at the shuffle point "
             "instead."},
            {{"XP(10)"},
             "Normally data is not collected for counts below -1. You can change the number here. This is "
             "not "
             "normally needed for balanced strategies."},
            {{"opt357"}, "Run sims for 3, 5 and 7 decks instead of 2, 4 and 6."},
            {{"OptHU"}, "Simulate heads-up play: you alone against the dealer."},
            {{"OptAuto"},
             "When this option is set, ZbQm will select the best lowest count for you. This option is "
             "normally used "
             "for unbalanced counts."},
            {{"OptExtend"}, "Add more rounds to the sim that was run last instead of starting a new one."},
            {{"sp(12)"}, "The number of cards burned after each shuffle."},
            {{"sp(10)"},
             "Selects the point at which the cards are shuffled if Rounds/Shoe is set to zero. The value is "
             "the cards "
             "left in the shoe."},
            {{"cmdgo"}, "Start the sim with the settings on this page."},
            {{"sp(0)"}, "You may have from one to eight decks."},
            {{"Command3D3(0)"}, "Change the betting strategy of this player."},
            {{"Command3D3(1)"}, "Display the betting strategy of this player."},
            {{"sp(1)"},
             "The number of rounds dealt per hour. Hourly win rates and deviations are based on it."},
            {{"sp(2)"}, "How many hands can you split to? For example, 2 means you can split once."},
            {{"cmdSC"}, "Choose a side-count strategy for this player."},
            {{"cmdInf"}, "Choose the counting-by-inference tables for this player."},
            {{"optx(4)"}, "When set, Aces may not be split."},
            {{"optx(94)"}, "When set, the bonuses are paid only on winning hands."},
            {{"optx(103)"}, "Turn this bonus on and set its payoff to include it in the sim."},
            {{"GShoe"},
             "The number of each card in the shoe. Change these numbers to simulate a modified deck."},
            {{"sspanel2(4)"},
             "Most people do not use the same accuracy in estimating deck depth throughout the shoe. You can "
             "set "
             "three separate depth ranges and a resolution for each range here."},
            {{"optx(97)"}, "When set, the player loses when player and dealer both have Blackjack."},
            {{"optx(96)"}, "When set, the player wins when player and dealer both have Blackjack."},
            {{"cmbHDD"}, "The hard hands that may be doubled down."},
            {{"cmbSDD"}, "The soft hands that may be doubled down."},
            {{"sp(9)"},
             "One to seven players can be simulated. If any of the betting strategies call for betting "
             "multiple "
             "hands, then the number of players allowed is reduced."},
            {{"sp(16)"},
             "The sum of the number of players and rounds. For example, if there are two players, and a six "
             "is set "
             "here, there will be four rounds per shuffle."},
            {{"optx(7)"},
             "When set, the players' cards are dealt face down and are seen only when they are turned up."},
            {{"optx(8)"}, "When set, the dealer shows the burn cards, so that they can be counted."},
            {{"optx(5)"}, "When set, Aces may be split again after an Ace split."},
            {{"optTrueEdge"}, "Bet by half true counts instead of whole true counts."},
            {{"opte(174)"}, "Set when the bottom card of the shoe is dealt and seen."},
            {{"cmdsim"}, "Start the sim with the current configuration."},
            {{"optx(20)"}, "When set, the dealer offers insurance when the up-card is an Ace."},
            {{"optx(2)"},
             "Late surrender: a hand may be surrendered after the dealer has checked for Blackjack."},
            {{"optx(34)"},
             "Early surrender against a ten: a hand may be surrendered before the dealer checks for "
             "Blackjack."},
            {{"optx(202)"},
             "Early surrender against an Ace: a hand may be surrendered before the dealer checks for "
             "Blackjack."},
            {{"optx(203)"}, "Insurance is offered only when the player has a Blackjack (even money)."},
            {{"optx(79)"}, "When set, a card is burned after each round."},
            {{"optx(35)"}, "When set, the dealer completes the hand even when every player has busted."},
            {{"optx(13)"}, "When set, a split Ace may draw more than one card."},
            {{"cmbOther"}, "How the other players at the table play their hands."},
            {{"optx(52)"}, "When set, only tens of the same value (for example two Kings) may be split."},
            {{"optx(17)"}, "When set, the dealer peeks for Blackjack under a ten up-card."},
            {{"optx(18)"}, "When set, the dealer peeks for Blackjack under an Ace up-card."},
            {{"optx(0)"}, "When set, a hand may be doubled down after a split."},
            {{"optx(1)"}, "With this lousy rule, an Ace in a hand to be doubled always counts as eleven."},
            {{"sp(3)"},
             "The most cards a hand may hold and still be doubled down. 2 means the first two cards only."},
            {{"optx(6)"}, "When set, the dealer hits soft 17; otherwise the dealer stands on every 17."},
            {{"optx(23)"},
             "The dealer takes no hole card until the players have finished: the European rule."},
            {{"optx(9)"}, "Play the Zombie variation of the game."},
            {{"pnlbased", "pnlbbbased"},
             "The primary strategy of this player. Click Attach a Strategy to change it."},
            {{"cmdsys"},
             "This button is used to enter the strategy selection screen. Any Zb pre-defined or user "
             "strategy can be "
             "selected."},
            {{"Panel3D8"}, "The playing strategies attached to this player."},
            {{"Panel3D9"}, "The betting strategies attached to this player."},
            {{"cmdMultP"},
             "Assemble up to six playing strategies into one, each taking effect at its start card."},
            {{"cmdMultB"},
             "Assemble up to six betting strategies into one, each taking effect at its start card."},
            {{"OptTenSC"}, "Keep an insurance side count and use it for the insurance decision."},
            {{"cmddefine"}, "Open the playing-strategy editor to define a new strategy or edit one."},
            {{"cmddt"}, "Display the decision tables of this player's playing strategy."},
            {{"optvary"},
             "Use the strategy's tables as specified even when they do not match the simulated rules."},
            {{"sp(15)"},
             "Added to the betting count for each Ace above its expected share when Aces are side counted."},
            {{"sp(14)"}, "The number of players that come and go at the table."},
            {{"sp(7)"}, "The number of playing errors made per hour."},
            {{"sp(82)"}, "Your seat at the table. Seat 1 plays first."},
            {{"opte(1)"},
             "If set, all 53 tables of data will be created. If not set, the standard set of data will be "
             "generated."},
            {{"opte(188)"},
             "Generate a log of hands played. You can adjust the length of the log in units of 10,000."},
            {{"opte(5)"},
             "Collect the results of sessions of the length and bankroll set on the Sessions tab."},
            {{"opte(0)"}, "Collect the data of the counting-by-inference tables."},
            {{"cmdFA"}, "Set up the floating-advantage tables."},
            {{"opttcd(0)"}, "After the True Count calculation, round fractions."},
            {{"opttcd(1)"}, "For positive numbers, round down and for negative numbers round up."},
            {{"opttcd(2)"}, "Always rounds the number down."},
            {{"opttcd(3)"}, "Round to nearest even integer if exactly halfway between integers."},
            {{"SSPanel2(6)"}, "The method used to count the cards that have been played."},
            {{"optseen(0)"}, "The actual number of cards seen by the player is used."},
            {{"optseen(1)"},
             "The number of cards in the discard tray is used. This is the most common method for shoe "
             "games."},
            {{"optseen(2)"},
             "The number of cards dealt is used. This is the most common method used by simulators because "
             "it is "
             "easy to program."},
            {{"opttde(0)"},
             "Assuming Full Deck Resolution, If this option is set, 0-25 cards removed is considered a full "
             "shoe and "
             "26-77 cards is considered one deck removed. Half Deck and Quarter Deck resolutions are also "
             "rounded "
             "accordingly."},
            {{"opttde(1)"},
             "Assuming Full Deck Resolution, If this option is set, 0-51 cards removed is considered a full "
             "shoe and "
             "52-103 cards is considered one deck removed. Half Deck and Quarter Deck resolutions are also "
             "rounded "
             "accordingly."},
            {{"opttde(2)"},
             "Assuming Full Deck Resolution, If this option is set, 0-49 cards removed is considered a full "
             "shoe and "
             "50-99 cards is considered one deck removed. Half Deck and Quarter Deck resolutions are also "
             "rounded "
             "accordingly."},
            {{"SSAttBet"}, "Attach a betting strategy to this player."},
            {{"cmdSCB"}, "Set the betting side count of this player."},
            {{"sp(6)"}, "The number of betting errors made per hour."},
            {{"pnlh"}, "The player whose strategies are shown on this page."},
            {{"cmddelete"},
             "Click on a row in the table and press this button to remove a sim. About 140KB of disk space "
             "is used "
             "for each sim."},
            {{"cmddeleteall"}, "Remove every sim listed in the table."},
            {{"cmddefinebet"},
             "Open the betting-strategy editor to define a new betting strategy or edit one."},
            {{"cmdload"}, "Load the selected sim and display its results."},
            {{"cmdst"}, "Display the statistics of the selected sim."},
            {{"cmdext"}, "Add more rounds to the selected sim."},
            {{"cmdexpimp(0)"}, "Export the selected sim to a file that you can send to another user."},
            {{"cmdexpimp(1)"}, "Import a sim file received from another user."},
            {{"cmdexit"}, "Click to leave the simulator."},
            {{"cmdball"}, "Click to turn Help Balloons off."},
            {{"cmdhelp"}, "Click for additional help."},
            {{"optrox"}, "Rule of X: the rounds per shuffle are X less the number of players."},
            {{"opttype(6)"}, "Generate the hard hit/stand indexes."},
            {{"opttype(1)"}, "Generate the hard doubling indexes."},
            {{"opttype(4)"}, "Generate the soft hit/stand indexes."},
            {{"opttype(2)"}, "Generate the soft doubling indexes."},
            {{"opttype(3)"}, "Generate the pair splitting indexes."},
            {{"opttype(5)"}, "Generate the surrender indexes."},
            {{"ChkIt(0)"}, "Include this set of cells in the index generation."},
            {{"ChkIt(1)"}, "Include this set of cells in the index generation."},
            {{"ChkIt(2)"}, "Include this set of cells in the index generation."},
            {{"optCreate"}, "Create a new playing strategy that holds the generated indexes."},
            {{"Text3"}, "The name of the new playing strategy, up to 30 characters."},
            {{"SSShow"}, "Show the new playing strategy with the generated indexes."},
            {{"OptIndOpt(0)"}, "Generate risk-averse indexes instead of the usual ones."},
            {{"OptIndOpt(1)"}, "Generate composition-dependent indexes for the number of hands set below."},
            {{"OptIndOpt(2)"}, "Write a full report of the simulation behind each index."},
            {{"OptIndOpt(3)"}, "Add the insurance index to the generated strategy."},
            {{"OptIndOpt(4)"}, "Click this option to add Insurance Indexes for 1, 2, 4, 6, and 8 decks."},
            {{"OptIndOpt(5)"}, "Skip the first simulation that risk-averse indexes normally start with."},
            {{"OptIndOpt(6)"},
             "Generate the risk-averse indexes in several passes, each starting from the last."},
            {{"OptIndOpt(7)"}, "Run a simulation with the new indexes as soon as they are generated."},
            {{"OptIndOpt(8)"}, "Generate the indexes for a strategy that keeps a side count."},
            {{"OptSpeed(0)"}, "The fewest rounds per index: quick, but the least accurate."},
            {{"OptSpeed(1)"}, "The standard number of rounds per index."},
            {{"OptSpeed(2)"}, "More rounds per index for greater accuracy; generation takes longer."},
            {{"sp(11)"}, "The number of composition-dependent indexes to generate."},
            {{"OptSets(0)"},
             "Generate index tables for a dealer who stands on soft 17 and for one who hits it."},
            {{"OptSets(1)"}, "Generate index tables for a single deck and for a shoe."},
            {{"OptSets(2)"}, "Add index tables for double down after split."},
            {{"OptSets(3)"}, "Add index tables for the European no-hole-card rule."},
            {{"OptNH(0)"},
             "This lousy option means that all split hands and DD bets will be lost if the dealer has "
             "Blackjack."},
            {{"OptNH(1)"},
             "OBBO means that if you split, the original bet will always be lost and the split hand will be "
             "lost if "
             "it busts. Double-Down bets are not lost."},
            {{"OptNH(2)"}, "The best version. Only your first bet is lost. DD and Split bets are returned."},
            {{"OptNH(3)"},
             "This Australian rule means that you will lose all busted bets, plus one other bet if it "
             "exists."},
            {{"optx(200)"}, "Double Down Rescue: a doubled hand may be given up for the original bet."},
            {{"optx(201)"}, "Multi-card surrender: a hand of more than two cards may be surrendered."},
            {{"SSBonus"}, "Set up custom bonuses and side bets."},
            {{"TextShuf"}, "The number of shuffles before new decks are brought in."},
            {{"SSCommand3"}, "Set the default parameters of a hand shuffle."},
            {{"SSCommand4"}, "Create a new shuffle or open one that is defined."},
            {{"SSCommand1"},
             "This invokes an interactive editor that allows you to graphically create a shuffle or animate "
             "a "
             "currently defined shuffle."},
            {{"SSCommand2"}, "Use to edit individual parameters in individual steps of a shuffle."},
            {{"OptDlrErr(0)"}, "The dealer mistakenly pays a hand that pushed."},
            {{"OptDlrErr(1)"}, "The dealer mistakenly pushes a hand that lost."},
            {{"OptDlrErr(2)"}, "The dealer mistakenly pays a bet before the hand is finished."},
            {{"OptDlrErr(3)"}, "The dealer mistakenly busts on a long hand of 21."},
            {{"OptDlrErr(4)"}, "The dealer mistakenly takes a hand that pushed."},
            {{"OptDlrErr(5)"}, "The dealer mistakenly pushes a hand that won."},
            {{"OptDlrErr(6)"}, "The dealer mistakenly does not bust on 22."},
            {{"optTeam"}, "Turn on team play with a Big Player."},
            {{"SSCommand5"}, "Set the counts at which the Big Player enters the game."},
            {{"G10"}, "The percentage of shoes in which the Big Player enters after each number of rounds."},
            {{"opte(3)"}, "Collect data by depth in the shoe."},
            {{"opte(4)"}, "Collect the data of the insurance counts."},
            {{"SSPanel2(29)"}, "The Big Player's settings for this configuration."},
            {{"SSPanel2(13)"}, "The dealer error rates for this configuration."},
            {{"sp(21)"}, "For variable penetration, the penetration varies by + or - this number."},
            {{"optx(204)"},
             "Discard Split: a split hand may discard its card for a new one. This is an unusual rule."},
            {{"optx(205)"},
             "Discard Double: a doubled hand may discard its card for a new one. This is an unusual rule."},
            {{"optx(206)"},
             "Allows you to double after a double up to four doubles. This is a Spanish 21 rule not usually "
             "available."},
            {{"sp(22)"}, "Max number of units allowed bet on a redouble bet."},
            {{"SimNotes", "SSPanel2(34)"}, "Notes on this configuration, up to 80 characters."},
            {{"optCall(0)", "optCall(1)", "optCall(2)"},
             "When the call-over is made: after all hands are played, after any hand, or after the first two "
             "cards."},
            {{"optCut(0)", "optCut(1)", "optCut(2)", "optCut(3)"},
             "How the shuffled cards are cut: at random, not at all, at a set percentage, or to the first "
             "Ace."},
            {{"optp(0)", "optp(1)", "optp(2)"},
             "How precisely the shuffle is carried out: as defined, sloppy or exact."},
            {{"cmdCustTC", "optCustTCOn"},
             "Calculate the true count from a custom table instead of the usual division."},
            {{"SSInd(0)", "SSInd(1)", "SSInd(2)", "SSInd(3)", "SSInd(4)"},
             "Choose the index tables and the cells of each table to generate."},
            {{"Panel3D5(25)", "sp(19)"},
             "The card of the shoe at which the index generation starts its counting."},
            {{"Panel3D5(30)", "sp(20)"}, "The maximum bet used when risk-averse indexes are generated."},
            {{"Label2", "Text5"},
             "1.0 indicates that playing and betting strategies operate under the same risk. 2.0 would "
             "indicate "
             "betting at half-Kelly."},
            {{"vtab3", "vtab5"}, "Click on a tab to set the strategies of each player."},
            {{"optPeekRL(0)", "optPeekRL(1)"},
             "The hole-carder sees the cards of the player to the left or to the right."},
            {{"optx(98)", "optx(99)", "optx(100)", "optx(101)", "optx(102)"},
             "With these options, you lose your bet on a tied hand. These awful options sometimes are added "
             "to "
             "counteract another unusual option that heavily favors the player."},
            {{"BonusP(15)", "optx(95)"}, "Set the BlackJack payoff. This is normally set to 15:10."},
            {{"cmdClear(0)", "cmdClear(1)", "cmdClear(2)"},
             "Remove the side count or tables beside this button from the player."},
            {{"optrules(0)", "optrules(1)", "optrules(2)", "optrules(3)", "optrules(4)", "optrules(5)",
              "optrules(6)", "optrules(7)"},
             "Choose the sets of rules to simulate."},
            {{"cmbTCR(0)", "cmbTCR(1)", "cmbTCR(2)"},
             "How precisely the remaining decks are estimated: by full, half or quarter decks, or exactly."},
            {{"cmbSim", "Panel3D5(18)"},
             "Which simulator to use. Standard indicates that data is gathered for only one of the players. "
             "Multi-Tracking provides the ability to assign different strategies for each player and collect "
             "data "
             "for each. ZbIndex is the index generator. ZbQm is a separate product."},
        });
        // One text for two series of controls. Every entry gets its own copy in the table, so
        // editing the text here changes the balloons of both series together.
        const char* bonus =
            "If you wish to include this bonus, turn on the option and set a bonus value. If you set a value "
            "to 15, "
            "the bonus will the 3 times half of your bet. This payoff is in addition to any normal payoff.";
        // Stops at 13 because "BonusP(15)" has a row above with a different text, about the
        // BlackJack payoff, which it shares with "optx(95)". Together with the next call this adds
        // 28 entries, 14 for each name.
        addRange(t, range("BonusP", 0, 13), bonus);
        // The neighbours "optx(79)" and "optx(94)" to "optx(103)" have rows of their own. Widening
        // this range would not replace their texts, because emplace keeps what is already there,
        // but it would give the bonus text to an index without a row.
        addRange(t, range("optx", 80, 93), bonus);
        return t;
    }();
    return table;
}

// Texts laid over the shared ones in the batch window. Some keys stand in both tables with
// different meanings: "cmdDo(2)" opens an existing configuration in the shared text and creates a
// sim in this one. The row for "SSPanel2(4)" has an empty text on purpose of effect: it hides the
// shared text about depth ranges. Deleting that row would not silence the control but bring the
// shared balloon back.
const Table& quillamTable() {
    // Needs no lambda, since no range is added after the rows. The players and decks controls are
    // listed one by one because their indexes 1, 2, 4, 6 and 8 have gaps that range would fill.
    static const Table table = makeTable({
        {{"cmdDo(0)"},
         "Click to view the archived Sims. These are sims included with ZbQm, downloaded from the Internet "
         "or "
         "created by you."},
        {{"cmdDo(2)"}, "Create your own sim."},
        {{"cmdDo(3)"}, "Enter the Risk of Ruin, Bankroll Calculator"},
        {{"cmdDo(1)"}, "Open the last sim group opened."},
        {{"Text3"}, "Enter a name to be used for later identification."},
        {{"cmdMarrick"}, "Set up parameters for depth-based optimal betting."},
        {{"cmdWong"}, "Set up Wonging parameters."},
        {{"CmdInit"}, "Load and display the selected file"},
        {{"CmdWeb"}, "Launch a browser window and navigate to the on-line sim library"},
        {{"CmdNote"}, "Add a note to the selected sim to further identify its contents"},
        {{"CmdDel"},
         "Remove one or more files. You can select multiple files by using ctrl-click or a range of files "
         "using "
         "shift-click"},
        {{"CmdImp(0)"}, "Import a file downloaded from the web or from another user"},
        {{"CmdImp(1)"}, "Export a file to be sent to another user"},
        {{"cmdAbort"}, "Terminate the current sim and throw out the results."},
        {{"cmdExit2"}, "Back to the main page"},
        {{"Text2"},
         "The number of rounds (in millions) to be simulated can be set from 50 to 300,000 for 50 million to "
         "300 "
         "billion rounds. Vosk used 2000."},
        {{"SSPanel2(4)"}, ""},
        {{"cmdhelp(0)", "cmdhelp(1)", "cmdhelp(2)"}, "Launch the Help Window for this page."},
        {{"xp(1)", "xp(2)", "xp(4)", "xp(6)", "xp(8)"},
         "Set the total number of players at the table for each desired set of sims."},
        {{"OptDecks(1)", "OptDecks(2)", "OptDecks(4)", "OptDecks(6)", "OptDecks(8)"},
         "Check off each set of sims that you want."},
    });
    return table;
}

// The texts for the results window, apart from "g1" and "g2", which BalloonLookup answers itself
// from the help texts of the data tables. This window does not fall back on sharedTable, so a
// control without a key here gets no balloon.
const Table& resultsTable() {
    // As in sharedTable, the lambda finishes the map before it becomes const, and it runs only on
    // the first call.
    static const Table table = [] {
        // "ppb(7)" and "ppb(8)" get rows of their own because these two buttons change how data is
        // summed, while "ppb(0)" to "ppb(6)" select a seat or player and share the text added
        // below.
        Table t = makeTable({
            {{"ppb(8)"},
             "If the \"+\" button is down, data for a multi-hand player is summed. If it is up, data is "
             "shown by seat"},
            {{"ppb(7)"},
             "If the \"T\" button is down, all data is summed for all seats. Click on 1-7 to reverse this "
             "action"},
            {{"optsort(0)", "optsort(1)"},
             "Here you can control the order of reports. Reports can be ordered by seat or by data set "
             "type."},
            {{"optland(0)", "optland(1)"}, "Reports can be printed in landscape or portrait modes."},
            {{"optfont"}, "You may wish to reduce the font size when printing."},
            {{"optdoc"},
             "When this option is set, a paragraph will be included with each table briefly describing the "
             "data."},
            {{"cmdprint2(0)"},
             "Click on the Print button to send the report to the printer. You will be prompted for a "
             "printer "
             "location."},
            {{"cmdprint2(1)"},
             "If you wish, you can create the report in HTML format. HTML is the language of the "
             "WorldWideWeb. This "
             "provides the ability to post the report on an Internet Web Site."},
            {{"cmdprint2(3)"},
             "You can copy the data into Microsoft Word if you wish. A formatted report will be created "
             "within a MS "
             "Word document."},
            {{"cmdexit2"}, "Click to return to the data display."},
        });
        // Seven keys, 0 to 6. The range ends just before the two buttons that already have rows.
        addRange(t, range("ppb", 0, 6),
                 "Click on a button to display the data for the appropriate seat or player.");
        // Sixteen keys, "optrep(0)" to "optrep(15)", with one text. A further control of this
        // series needs the upper bound raised, or the lookup finds nothing for it.
        addRange(t, range("optrep", 0, 15),
                 "There are 24 sets of data that can be included in a report. You can select any number of "
                 "these data "
                 "sets.");
        // Shared by two series: the next two calls add 2 keys for "optps" and 8 for "optnn", so
        // ten controls show this text.
        const char* groups =
            "You can report on any group of seats, any group of players, and/or the total of all seats. For "
            "each seat "
            "or player, each set of data selected above will be printed.";
        addRange(t, range("optps", 0, 1), groups);
        addRange(t, range("optnn", 0, 7), groups);
        return t;
    }();
    return table;
}

// The texts for the viewer window, looked up on their own without the shared table. The windows
// need separate tables because they reuse control names: "XP(10)" is the lowest count to collect
// in the shared table but the Risk of Ruin here, and "xp(8)" is a number of players in the batch
// window but a True Count limit here.
const Table& viewerTable() {
    // Where several controls show the same value, one row lists them together, as with "txtRisk"
    // and "XP(10)" or "txtBankroll" and "XP(9)", so that their balloons cannot drift apart.
    static const Table table = makeTable({
        {{"optRounds"}, "You can specify a fixed number of rounds instead of penetration by cut card."},
        {{"optFreeze"},
         "When this option is set, the Custom Bets will not change when you change other settings."},
        {{"optHalf"}, "This option will allow bet changes by half counts."},
        {{"OptAuto(0)"},
         "If you wish, you can turn this option on and manually adjust the unit size to the right."},
        {{"OptSimp(3)"}, "Use common betting amounts."},
        {{"OptSimp(2)"}, "Only use the Minimum Chip Size at the right for bet simplification."},
        {{"OptSimp(0)"},
         "If '&& Min Bet Multiples' is set, then the Minimum Chip Size is used and also the bets are forced "
         "to exact "
         "multiples of the Minimum Bet Size on the Bankroll Tab."},
        {{"OptSimp(1)"},
         "If '&& Use Simplify Table' is checked, the Simplify Table is used in addition to Minimum Chip "
         "Size."},
        {{"GSimp"},
         "When the Use Simplify Table option is checked, optimal bets are limited to the bets in this table. "
         "See Help "
         "for more info."},
        {{"G11"}, "Additional data. See Help for more information."},
        {{"XP(0)"}, "The cards will be shuffled after this many cards are left in the shoe"},
        {{"XPx"}, "The cards will be shuffled after this many decks have been dealt"},
        {{"XP(13)"}, "The cards will be shuffled after this percentage of the shoe has been dealt"},
        {{"XP(2)"},
         "The number of hands played per hour affects the Win Rates and the DI when backcounting."},
        {{"XP(4)"},
         "This is your minimum bet in dollars and is calculated according to the optimization method on the "
         "Options "
         "Tab."},
        {{"XP(7)"}, "Maximum bet divided by minimum bet."},
        {{"XP(5)"},
         "This is the bet resolution. For example, suppose you are betting from $25 to $100. The optimal "
         "bets might "
         "be $25, $37, $71 and $100. But, this looks suspicious and is difficult to count out. If set to 25, "
         "the only "
         "possible bets are $25, $50, $75 and $100 in this case."},
        {{"OptTable"}, "Set the type of summary that you would like to see."},
        {{"Opt2"}, "Estimate the effect of playing two hands"},
        {{"CmbFiles"},
         "To quickly switch to another sim, select the desired sim file from the dropdown list."},
        {{"cmdhelp(1)", "cmdhelp(2)"}, "Click for screen help"},
        {{"cmdBack(0)", "cmdBack(1)"}, "Back to the general information page"},
        {{"CmdPrint(0)", "CmdPrint(1)"}, "Print the current table. This can take thirty seconds to format."},
        {{"XP(1)", "XP(6)", "xp(8)"},
         "Hands below this True Count will be skipped if the Back-Counting option is selected."},
        {{"optBC", "optBC2", "optBC3"}, "Check to indicate that hands with low True Counts will be skipped"},
        {{"optDecks", "optDecks2", "optDecks3"}, "Set the number of decks in play"},
        {{"Combo1", "optrules3"}, "Set the Rules"},
        {{"txtBankroll", "XP(9)"}, "This is your bankroll in dollars."},
        {{"txtRisk", "XP(10)"},
         "Here you can specify the desired Risk of Ruin. This is an advanced option specified on the Options "
         "Tab."},
        {{"txtKelly", "XP(11)"},
         "Here you can specify the desired Kelly Factor. This is an advanced option specified on the Options "
         "Tab."},
    });
    return table;
}

// Returns a pointer into the table, not a copy, so a caller can tell a missing key from a key with
// an empty text. The pointer lives as long as the table, which for the static tables here means
// the rest of the run.
const std::string* find(const Table& table, const std::string& name) {
    // Folds the name itself, so callers pass it as they received it. Every key was folded when it
    // was stored, which is why "CMDGO" and "cmdgo" reach the same entry.
    auto it = table.find(foldCase(name));
    // A null pointer means that the key is absent. A found key with an empty text gives a valid
    // pointer to an empty string, and BalloonLookup treats that as a match that can replace an
    // earlier answer.
    return it == table.end() ? nullptr : &it->second;
}

// Picks the help text of a data table by its number, which is used directly as the index into the
// caller's list. A number outside the list gives an empty text instead of reading past the end.
std::string tableHelp(const std::vector<std::string>& texts, int table) {
    // With 120 texts the numbers 0 to 119 are accepted, while -1 and 120 give an empty string. The
    // negative test comes before the cast so that the unsigned comparison sees only real indexes.
    if (table < 0 || static_cast<std::size_t>(table) >= texts.size()) return {};
    return texts[static_cast<std::size_t>(table)];
}

}  // namespace

// Finds the balloon for the control `name` of the window that is attached. The window chooses
// which tables are searched; letter case does not matter. `currentTable` and `tableHelpTexts`
// count only in the results window, for "g1" and "g2". Callers should test `show` before using the
// text: an unknown control, an empty text and BalloonWindow::None all end without a balloon. The
// function keeps no state between calls beyond the tables, which are built the first time they are
// needed.
BalloonAnswer BalloonLookup(BalloonWindow attached, const std::string& name, int currentTable,
                            const std::vector<std::string>& tableHelpTexts) {
    // Stays as constructed when no branch finds a text. Its text is then empty, and the test at
    // the end makes sure that nothing is shown.
    BalloonAnswer answer;
    // The folded form is for the direct comparisons below, so the literals compared with it must
    // be in lower case: "G1" written there would never match. The calls to find take the unfolded
    // name, since find does its own folding.
    const std::string key = foldCase(name);
    switch (attached) {
        case BalloonWindow::Main:
        // Both windows share this branch: the set-up window takes only step 1, the batch window
        // steps 1 and 2. For "cmdDo(2)" the set-up window answers with the text about opening a
        // configuration; the batch window first gets the same answer and then overwrites it with
        // "Create your own sim."
        case BalloonWindow::Quillam: {
            // 1. The shared table; the shuffle editors' buttons only in the
            //    set-up window.
            if (const std::string* text = find(sharedTable(), name)) {
                // Only these two of the "SSCommand" buttons are held back. "SSCommand3",
                // "SSCommand4" and "SSCommand5" keep their shared texts in the batch window too.
                const bool shuffleButton = key == "sscommand1" || key == "sscommand2";
                // The braces fill the answer by position, so the order of BalloonAnswer's members
                // matters here and in the other table lookups. In the batch window a shuffle
                // button skips the assignment, and as quillamTable has no key for it, it ends
                // without a balloon.
                if (!shuffleButton || attached == BalloonWindow::Main) answer = {true, *text, 3};
            }
            // 2. The batch window's own texts replace the shared ones.
            if (attached == BalloonWindow::Quillam)
                if (const std::string* text = find(quillamTable(), name)) answer = {true, *text, 3};
            break;
        }
        case BalloonWindow::Results:
            // "g1" and "g2" are tested before the table because their texts depend on the caller's
            // data and cannot stand in a fixed map.
            if (key == "g1") {
                // The answers built from the data tables' help carry 2 in this field, while those
                // from the fixed tables carry 3. The value is set even if the text turns out empty
                // and no balloon is shown.
                answer.displaySetting2 = 2;
                // Fetched before the prefixes below are added. If the number is outside the list
                // this is empty, and for a table without a prefix, such as number 24, that means
                // no balloon.
                std::string text = tableHelp(tableHelpTexts, currentTable);
                // Cumulative tables get an introduction in front of their own help: 18 to 21 the
                // one about changing direction, and 22, 23, 116 and 117 the one about rows that
                // include the row before. For 19 the result is the direction text followed by
                // tableHelpTexts[19]. If one of these tables has no help text, the introduction
                // alone remains and is still shown.
                if (currentTable >= 18 && currentTable <= 21)
                    text =
                        "This is a Cumulative table. Click on the arrow in the upper left to change the "
                        "direction "
                        "of acumulation. " +
                        text;
                else if (currentTable == 22 || currentTable == 23 || currentTable == 116 ||
                         currentTable == 117)
                    text =
                        "This is a Cumulative table. Each row includes the data in the row before. " + text;
                // Contains the introduction, where there was one, followed by the table's own
                // help.
                answer.text = text;
                // Set without looking at the text, since the test after the switch withdraws it
                // when the text is empty.
                answer.show = true;
            } else if (key == "g2") {
                answer.displaySetting2 = 2;
                // Uses entry 0 whatever table is current, so "g2" shows the same help while
                // `currentTable` changes. An empty list gives an empty text and no balloon.
                answer.text = tableHelp(tableHelpTexts, 0);
                answer.show = true;
            } else if (const std::string* text = find(resultsTable(), name)) {
                answer = {true, *text, 3};
            }
            break;
        case BalloonWindow::Viewer:
            // Only the viewer's own table is asked. A name known just to the shared table, such as
            // "cmdgo", is not found here.
            if (const std::string* text = find(viewerTable(), name)) answer = {true, *text, 3};
            break;
        // With no window attached there is nothing to search, and the untouched answer goes on to
        // the test below.
        case BalloonWindow::None:
            break;
    }
    // An empty text gives no balloon.
    if (answer.text.empty()) answer.show = false;
    return answer;
}

// Counts keys, not rows: a row with three keys adds three, the ranges are included, and a key
// entered twice counts once. The first call builds the table if no lookup has done so yet.
std::size_t sharedBalloonKeys() {
    return sharedTable().size();
}
// Counts the batch window's own table alone. Keys that also stand in the shared table are
// included, and so is "SSPanel2(4)", although it shows no balloon.
std::size_t quillamBalloonKeys() {
    return quillamTable().size();
}
// The rows give 12 keys and the ranges 7 + 16 + 2 + 8 = 33, so the result is 45. "g1" and "g2" are
// not among them, because they are handled in BalloonLookup and have no entry.
std::size_t resultsBalloonKeys() {
    return resultsTable().size();
}
// Controls that share a text count separately here as well: the row with "optBC", "optBC2" and
// "optBC3" adds three.
std::size_t viewerBalloonKeys() {
    return viewerTable().size();
}

}  // namespace zb::setup

// The descriptions of the results tables; see table_descriptions.h. The texts
// are kept exactly as the program has always shown them.
#include "app/results/logic/table_descriptions.h"

#include <utility>

namespace zb::results {
namespace {

// Fills the list in two passes whose order matters: the first writes the texts held in `own`, the
// second copies some of them to further numbers by reading back what the first has stored. To give
// a table a new text, add a pair to `own`; to let it share one, add a pair to `copies`. A number
// above 270 also needs a larger kTableDescriptionCount, because neither pass checks its indexes. A
// long text is split into adjacent literals, which the compiler joins with nothing between them,
// so each piece has to carry its own space at the break.
std::vector<std::string> buildDescriptions() {
    // The list gets its full size here, 271 empty strings, so both passes can assign by index in
    // whatever order their pairs stand and no later step has to append. Numbers that neither pass
    // names, such as 29 or 208, simply stay as they are created here.
    std::vector<std::string> d(kTableDescriptionCount);
    // 1. The tables with a text of their own.
    const std::pair<int, const char*> own[] = {
        {0,
         "Here a summary by seat or player is displayed. Hands skipped indicates hands not played due to "
         "\"Wonging.\" Action is Total $ bet per hour and Win Rate is $ won per hour. IBA is advantage "
         "related "
         "to the Initial Bet (before double downs.) Std. Devs. are always by player and DI is Desirability "
         "Index as defined by Vosk."},
        {6,
         "The number of hands generated for each player for each first two cards vs. the dealer up card is "
         "shown."},
        {7,
         "The number of units won or lost  is shown for each player first two cards vs. the dealer up card."},
        {205,
         "The Initial advantage for each player for each first two cards vs. the dealer up card is shown."},
        {8,
         "The total player advantage for each player for each first two cards vs. the dealer up card is "
         "shown."},
        {9,
         "The average number of units bet is shown for each player first two cards vs. the dealer up card."},
        {206,
         "The total bet divided by the initial bet for each first two cards vs. the dealer up card is "
         "shown."},
        {10,
         "The total of units bet is shown for each player first two cards vs. the dealer up card is shown."},
        {11,
         "The percentage of all hands dealt is shown for each player first two cards vs. the dealer up "
         "card."},
        {25,
         "The dollars won per hour is shown for each player first two cards vs. the dealer up card is "
         "shown."},
        {26,
         "The units won per hand is shown for each player first two cards vs. the dealer up card is shown."},
        {200,
         "The portion of hands won for each player for each first two cards vs. the dealer up card is "
         "shown."},
        {201,
         "The portion of hands lost for each player for each first two cards vs. the dealer up card is "
         "shown."},
        {202,
         "The portion of hands pushed for each player for each first two cards vs. the dealer up card is "
         "shown."},
        {203,
         "The portion of hands won (excluding pushes) for each player for each first two cards vs. the "
         "dealer up card is shown."},
        {204,
         "The portion of hands lost (excluding pushes) for each player for each first two cards vs. the "
         "dealer up card is shown."},
        {14,
         "This table shows win, loss and tie percentages grouped by True Count at the start of the hand. The "
         "total amount bet, and average total and initial bets are also provided. The average bet should "
         "increase at higher TC's when using an effective system. The Distribution Percentages show the "
         "percentage of hands played by type at each count."},
        {15,
         "This table shows win, loss and tie percentages grouped by Running Count at the start of the hand. "
         "The total amount bet, and average total and initial bets are also provided. The Distribution "
         "Percentages show the percentage of hands played by type at each count."},
        {110, "By True Count, we see the Distributions of hands and amounts bet."},
        {111, "By Running Count, we see the Distributions of hands and amounts bet."},
        {4,
         "This table shows win, loss and tie percentages grouped by hand number. The Distribution Percent "
         "shows the percentage of hands played at each level. This will be even unless you are \"Wonging\" "
         "or "
         "playing multiple hands. Distribution Bets shows the percentage of units bet at each depth. The "
         "advantage and the std. dev. of the advantage are provided. When using an effective strategy, the "
         "advantage should increase as the depth increases."},
        {2,
         "Results by type of hand are provided including win/loss/tie distributions, percentages for each "
         "hand type, action and win rates."},
        {122,
         "This table shows win, loss and tie percentages grouped by units bet. The distribution columns "
         "show the percentage of bets made at each level and the percentage of units bet at each level. "
         "Action is Total dollars bet per hour and Win Rate is dollars won per hour."},
        {12,
         "Here, results are grouped by True Count at the start of the hand. The hands won, lost, tied and "
         "total hands played are provided for each TC.  IBA is advantage related to the Initial Bet (before "
         "double downs,) and TBA is Total Bet Advantage. Std. Err. and Variance are also provided."},
        {13,
         "Here, results are grouped by Running Count at the start of the hand. The hands won, lost, tied and "
         "total hands played are provided for each TC.  IBA is advantage related to the Initial Bet (before "
         "double downs,) and TBA is Total Bet Advantage. Std. Err. and Variance are also provided."},
        {112,
         "Here we see the amount bet, won, Win Rate and Total Bet Advantage for Insurance, Double Downs and "
         "Splits by True Count."},
        {113,
         "Here we see the amount bet, won, Win Rate and Total Bet Advantage for Insurance, Double Downs and "
         "Splits by Running Count. Units bet and won are provided. Advantage is Total Bet Advantage."},
        {3,
         "Here, results are grouped by hand number. The average depth of each hand in a round is shown by "
         "cards and percentage of the shoe. Hands won, lost and tied is provided for each level as well as "
         "the total units bet, average bet and total won or lost. When using an effective strategy, the "
         "amount bet and won should increase as the depth increases. Action is Total dollars bet per hour "
         "and Win Rate is dollars won per hour."},
        {1,
         "Results by type of hand are provided. The first four columns of data display the number of bets "
         "made, won, lost and tied. Units bet and won are provided. Advantage is Total Bet Advantage."},
        {121,
         "This table shows the results of bets grouped by bet size and is used to show the effectiveness of "
         "the betting strategy. The first four columns of data display the number of bets made, won, lost "
         "and tied.  Action is Total $ bet per hour and Win Rate is $ won per hour. IBA is advantage "
         "related to the Initial Bet (before double downs.)"},
        {101,
         "One of two Floating Advantage tables. These tables provide data by True Count by section of the "
         "deck and are used to show the changes in the effects of True Count as you travel more deeply "
         "into the shoe. You can define the deck sections from the Setup Page of the Configuration."},
        {103,
         "Counting by Inference refers to the method of estimating the count of cards in face down hands. "
         "This table contains the average count of unseen hands to your right for the count and rules "
         "specified by hand length. Also provided are the distribution of such hands and the distribution "
         "of units bet."},
        {104,
         "Counting by Inference refers to the method of estimating the count of cards in face down hands. "
         "This table contains the average count of unseen hands to your right for the count and rules "
         "specified when exactly one card is drawn. Also provided are the distribution of such hands and "
         "the distribution of units bet."},
        {27,
         "This table provides standard deviations by Hand, 100 hands, shoe and hour. True and normalized "
         "standard deviations are provided. The normalized numbers ignore the current betting levels and are "
         "used to calculate the optimal betting levels. The effects of cover betting have been removed from "
         "the normalized numbers."},
        {28,
         "This table provides variances by Hand, 100 hands, shoe and hour. True and normalized variances are "
         "provided. The normalized numbers ignore the current betting levels and are used to calculate the "
         "optimal betting levels. The effects of cover betting have been removed from the normalized "
         "numbers."},
        {126, "For all Bonuses, the number won, amount won and win rates are provided."},
        {127,
         "For the Custom Bonuses, the number won, the improvement in Initial Betting Advantage and Win Rate "
         "are provided."},
        {129,
         "For the Custom Side Bets, the number won, the Advantage and Win Rate are provided for each True "
         "Count."},
        {132, "Here we counts of the final hands of the dealer by dealer up card."},
        {133, "Here we percentages of the final hands of the dealer by dealer up card."},
        {128,
         "The Session Data is controlled on the Nuances-Sessions screen and provides data by playing "
         "sessions."},
        {5,
         "This table shows the selected player's various winning and losing streaks. If a tied hand (push) "
         "occurs, the current winning or losing streak is not terminated. Also, as a streak is in progress, "
         "the hands that it passes through are not incremented. For example, if a player wins three hands in "
         "a row and then loses the fourth hand, only the hand number three win streak counter will be "
         "incremented. The hand one and hand two counters will not be incremented."},
        {30,
         "This is the same as the Streak Hands in a Row table, but in Hours. That is, a winning streak of "
         "five hours means that you have won anything in each of five consecutive hours."},
        {24,
         "This table shows the number of times that you have experienced a winning or losing streak of a "
         "number of units per hour. That is, a 4,000 in the 0 row would indicate that 4,000 times you "
         "neither "
         "won nor lost any money in an hour of play. The cumulative stats indicate the percentage of time "
         "that you have made at least the corresponding number of units per hour."},
        {16,
         "This table shows the maximum negative excursions your bankroll reaches during the sim. The "
         "bankroll deltas reflect how far your bankroll dips from your previous units high win."},
        {134, "These are miscellaneous counters."},
        {17,
         "Here, Bonuses and streaks are summarized. The counts for a bonus are only shown if the appropriate "
         "bonus feature is turned on. The longest streaks are also provided."},
    };
    // The number in the pair is the index, not the pair's position, which is why 205 can stand
    // between 7 and 8 in the list above. Were a number listed twice, the later text would replace
    // the earlier one without any message. The subscript does no range check: each number has to
    // lie in 0..270, and a negative one would turn into a huge index in the cast.
    for (const auto& [number, text] : own)
        d[static_cast<std::size_t>(number)] = text;
    // 2. The tables that repeat the text of another.
    const std::pair<int, int> copies[] = {{18, 12},   {19, 13},   {20, 110},  {21, 111},
                                          {22, 3},    {23, 4},    {102, 101}, {116, 112},
                                          {117, 113}, {130, 129}, {131, 129}, {207, 128}};
    // Each pair reads {number to fill, number to take the text from}: {18, 12} gives table 18 the
    // text of table 12, and 129 serves both 130 and 131. The source must already hold its text,
    // otherwise an empty string is copied. No source here is itself filled by this pass, so the
    // order of the pairs is free; a chain of copies would make it matter. The string is copied by
    // value, and a text that `own` had given to the number being filled would be overwritten.
    for (const auto& [number, from] : copies)
        d[static_cast<std::size_t>(number)] = d[static_cast<std::size_t>(from)];
    // 3. Every other number keeps the empty text.
    return d;
}

}  // namespace

// Hands out the one shared list by const reference. Callers can read and index it but not change
// it, and indexing it directly skips the range check that tableDescription makes, so a caller with
// an unchecked table number should go through that function instead.
const std::vector<std::string>& TableDescriptions() {
    // A function-local static is built when control first reaches this line, not at program start,
    // so code that runs during the initialisation of other globals can already ask for a
    // description. The language lets one thread build it while others arriving at the same time
    // wait. If the building throws, for instance for want of memory, the static counts as not
    // built and the next call tries again.
    static const std::vector<std::string> descriptions = buildDescriptions();
    // No copy of the 271 strings is made. As the list is const and never resized after it is
    // built, references to its elements stay valid until statics are destroyed at program exit.
    return descriptions;
}

// Checks the number first and only then looks it up in the shared list. For example 18 gives the
// text copied from 12, 29 is in range but gives an empty text, and -1 or 271 gives the empty
// string kept in this function. A caller therefore cannot tell from the result whether a number is
// out of range or merely has no text.
const std::string& tableDescription(int tableNumber) {
    // Static because the function returns a reference: an ordinary local string would be gone by
    // the time the caller read it. Every out-of-range call shares this one object.
    static const std::string none;
    // Both ends need testing. The count itself is already one too far, since the last index is
    // 270, hence >= and not >. A negative number has to be caught while it is still an int,
    // because the cast below would make it a very large unsigned index. Returning here also means
    // that an out-of-range number does not cause the list to be built.
    if (tableNumber < 0 || tableNumber >= kTableDescriptionCount) return none;
    // The cast and the unchecked subscript rely on the test above, which leaves only 0..270. What
    // is returned refers to the string inside the shared list, so it can be kept without copying,
    // and the first valid request is what builds the list if nothing else has done so yet.
    return TableDescriptions()[static_cast<std::size_t>(tableNumber)];
}

}  // namespace zb::results

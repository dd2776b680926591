// The Sim Assistant; see sim_assistant.h.
#include "common/services/sim_assistant.h"

#include <cmath>
#include <stdexcept>

namespace zb {

namespace {

using Kind = AssistantAction::Kind;

// Turns a screen identifier into a list of steps and performs them on the character.
// assistantScript only builds the list, so what is said can be checked without a character;
// AssistantGreet decides whether to greet, records the screen as seen and then carries the steps
// out through the agent and the optional callbacks. AssistantRecall and AssistantResetScreens work
// by changing the seen flags and the recall flag that AssistantGreet reads.
void speak(std::vector<AssistantAction>& s, const char* text) { s.push_back({Kind::Speak, text, 0}); }
void play(std::vector<AssistantAction>& s, const char* animation) { s.push_back({Kind::Play, animation, 0}); }
// Leaves the text empty; the value is a position code, not pixels, and moveTarget turns it into
// pixels when the step is performed.
void moveTo(std::vector<AssistantAction>& s, int position) { s.push_back({Kind::MoveTo, {}, position}); }
// The text field carries the window's name here and the value its interval, so one AssistantAction
// shape serves all five kinds.
void setTimer(std::vector<AssistantAction>& s, const char* window, int ms) { s.push_back({Kind::SetTimer, window, ms}); }
void markSeen(std::vector<AssistantAction>& s, int screen) { s.push_back({Kind::MarkSeen, {}, screen}); }

}  // namespace

// Builds the steps without touching any assistant state, so calling it twice with the same
// arguments gives the same list. The order in the list is the order in which AssistantGreet
// performs them.
std::vector<AssistantAction> assistantScript(int id, bool companionMode) {
    std::vector<AssistantAction> s;
    switch (id) {
        case 0:
            // The move comes first so that the gestures and speech that follow happen at the new
            // place. Only screens 0, 7 and 50 move the character; this one uses position 0, the
            // other two position 1.
            moveTo(s, 0);
            speak(s, "Here we have the first of seven screens in the Sim Configurator. ");
            play(s, "GestureRight");
            speak(s, "Use the Tool Bar to switch between the six screens: Setup, Rules, Payoffs, Playing, Betting and TC Calculation.");
            play(s, "GestureDown");
            speak(s, "Use this screen to set the basic parameters. The most important is the first. If you want stats and different strategies for every player, set the Simulator to Multi-Track. Most of the time you will only care about one player and will use the Standard Simulator.");
            break;
        case 1:
            speak(s, "Here you can set the casino rules. When complete, move on to the Payoffs page.");
            break;
        case 2:
            speak(s, "Bonus rules and payoffs are set on this page. Most important is the Blackjack payoff. This is nearly always checked and set for a 3 to 2 payoff.");
            play(s, "GestureDown");
            speak(s, "You can also modify the contents of the deck if you wish.");
            // The common ending below adds another "RestPose", so this script finishes with two in
            // a row.
            play(s, "RestPose");
            break;
        case 3:
            speak(s, "Now the Playing Strategies should be set. At least one is required. Many side-strategies can also be added. Click on Attach a Strategy to set the primary strategy. If you are tracking multiple players, use the tabs to set each player.");
            break;
        case 4:
            speak(s, "Betting strategies come next. Again, click on Attach a Strategy to select the primary strategy.");
            break;
        case 5:
            speak(s, "When you run a sim, the output is saved. You can retrieve the sim here. The list of sims is displayed below. You can select multiple sims by using Control click or a range of sims using Shift click.");
            break;
        case 6:
        // Two identifiers share this welcome but have separate seen flags, so greeting 6 does not
        // stop 40 from being greeted later.
        case 40:
            // Queued ahead of the greeting, so the window's timer callback is called before the
            // first animation or sentence is handed to the character.
            setTimer(s, "frmsim", 23000);
            play(s, "Greet");
            speak(s, "Welcome. I am the Sim Assistant. If you require assistance, just click the 'Assist' icon on the Tool Bar. If you wish to dismiss me, simply right-click on me and select Hide.");
            play(s, "RestPose");
            speak(s, "I will appear only the first time you visit each screen. You can further control me by selecting File - Preferences from the menu.");
            play(s, "GestureRight");
            speak(s, "You are now in the Sim Configurator. Click on New to create a new configuration or Open to open an old one. You can also select File then Previous to open the last opened sim config.");
            break;
        case 7:
            // Screen 60 has no text of its own in this switch. Marking it seen makes a later
            // AssistantGreet for 60 return early; otherwise that call would stop the character,
            // cutting this speech short, just to play "RestPose".
            markSeen(s, 60);
            moveTo(s, 1);
            play(s, "GestureRight");
            speak(s, "You are now in the New Sim screen. Enter a new name and hit Init to create a new configuration. If you wish, you may click on an existing configuration first to copy its contents to the new configuration.");
            break;
        case 9:
            speak(s, "There are many methods of calculating the true count. Set the options on this page to match your style. If you wish, you can set the accuracy of your remaining deck estimates differently for different deck depths.");
            break;
        case 10:
            speak(s, "Here you specify the options for generating indexes.");
            break;
        case 11:
            speak(s, "More advanced options are on this page. You will need to click on the Help button for additional information.");
            break;
        case 22:
            speak(s, "You are now in the New playing strategy screen. Select an existing strategy, enter a new name and hit Init to create a new strategy. Playing strategies are always based on existing strategies.");
            break;
        case 23:
            speak(s, "Most counts start at zero. Use the top grid to enter starting counts for unbalanced strategies. The bottom grid is used for the point count values.");
            break;
        case 24:
            speak(s, "Normally, your insurance count value will be set according to the number of decks. Enter the values in the grid below. For complex insurance cover, you can use the bottom grid to vary the insurance count according to your hand.");
            break;
        case 25:
            // The only place where companionMode matters; for every other identifier both modes
            // give the same steps.
            if (companionMode)
                speak(s, "Most simulations only require one set of tables. However, a Quillam It sim can run many different rules and decks at once. If you wish to have different index tables for different rules, you may want to add additional tables. In this case, select Advanced and click on the options that require extra tables.");
            else
                speak(s, "A simulation only requires one set of tables. However, if you wish to run different sims with different rules without setting up separate strategies, you may want to add tables for the different rules. In this case, select Advanced and click on the options that require extra tables.");
            break;
        case 30:
            // Two Speak steps in a row, with no animation between them, reach the character as two
            // separate calls.
            speak(s, "Most betting strategies require only this screen. Click Advanced for highly complex strategies. The Sit Out button is used for Wonging.");
            speak(s, "To start, set the range of counts at the top of the screen. Then, fill in the units bet in the table on the left and the cover options on the right. Far more complex cover is available on the Advanced page.");
            break;
        case 32:
            speak(s, "This page is too complicated for me. Click on Help for more info.");
            break;
        case 33:
            speak(s, "You are now in the New betting strategy screen. Select an existing strategy, enter a new name and hit Init to create a new strategy. Betting strategies are always based on existing strategies.");
            break;
        case 35:
            speak(s, "You can set the controls on this page to limit play to specified hands or counts.");
            break;
        case 41:
            speak(s, "The Betting Strategy Configurator is used to maintain betting strategies. Click on New to create a strategy or Open to modify an existing strategy.");
            break;
        case 43:
        // As with 6 and 40, the text is shared but each identifier is marked seen on its own.
        case 44:
            speak(s, "You can assemble up to six strategies into one with this page. Use the Start Card spinners to indicate when a strategy is to take effect and the Attach buttons to select each strategy.");
            break;
        case 45:
            speak(s, "There are 53 tables that can be selected using the data bar. The Tools bar provides many tools for manipulating and displaying the data.");
            break;
        case 48:
            speak(s, "Click on the strategy that you wish to attach and Exit. You can easily limit a strategy to specified index sets or ranges without modifying the strategy.");
            break;
        case 49:
            speak(s, "Click on the strategy that you wish to attach and hit Attach.");
            break;
        case 50:
            // Marks screen 60 for the same reason as screen 7 does, so whichever of the two is
            // greeted first covers it.
            markSeen(s, 60);
            moveTo(s, 1);
            play(s, "GestureRight");
            speak(s, "You are now in the Open Sim screen. Click on a configuration and then Open to modify it.");
            break;
        case 52:
            speak(s, "You are now in the Open playing strategy screen. Click on a strategy and then Open to modify it.");
            break;
        case 53:
            speak(s, "The Playing Strategy Configurator is used to maintain playing strategies. Click on New to create a strategy or Open to modify an existing strategy.");
            break;
        case 54:
            speak(s, "Each red button represents an index table. Click on each to modify the associated table.");
            break;
        case 56:
            speak(s, "Click on a color in the lower left corner to select the value that you would like to place in each cell. Then, click on the cells to paint them. To set an index value, click on the light blue, then on a cell and enter a number.");
            break;
        case 57:
            speak(s, "You are now in the Open betting strategy screen. Click on a strategy and then Open to modify it.");
            break;
        case 101:
            speak(s, "Sims can be retrieved here. You will see a list of sims that have been included with the application, sims that you have downloaded from the Web and sims that you have run. Click on a file name and click View to display the contents. Click on Web to download more files.");
            break;
        case 102:
            speak(s, "To run your own sim, enter a name and the rounds of Blackjack in millions. Click on the desired sims and hit Go.");
            break;
        case 103:
            speak(s, "Enter the rules for your own sim. When you are finished, hit Sim Page. You can create your own playing strategies by clicking on Define Edit Strategies.");
            break;
        case 110:
            // The same kind of welcome as screens 6 and 40, but it names the other window and uses
            // 18 seconds instead of 23.
            setTimer(s, "frmQuillam", 18000);
            play(s, "Greet");
            speak(s, "Welcome. I am the Sim Assistant. If you require assistance, just click the 'Sim Assistant' button. If you wish to dismiss me, simply right-click on me and select Hide.");
            play(s, "RestPose");
            speak(s, "I will appear only the first time you visit each screen.");
            play(s, "GestureRight");
            speak(s, "You are now on the main page. Click on Open an Archived sim to view a standard set of tables or Create a Sim to create your own custom tables.");
            break;
        case 120:
            play(s, "GestureRight");
            speak(s, "The Viewer allows interactive display of a file. As you change the parameters at the top and bets in the middle of the page, the desired tables are dynamically displayed. In this manner, over one million tables can be displayed per file.");
            break;
        case 121:
            speak(s, "The Summary pages are modeled after those in Vosk Quillam. Change the settings at the top of the page to display different summaries.");
            break;
        case 122:
            speak(s, "Many calculations can be performed by the risk calculator. Click on the question mark for details.");
            break;
        case 125:
            speak(s, "Additional data and options can be found on this page. You can also view details of the sim by clicking on Simulation Parameters. See Help for more information.");
            break;
        case 127:
            speak(s, "Here the optimal bets will be displayed for every available penetration for the currently displayed number of decks and rules. You may alter the decks, rules or back-counting to display a new summary.");
            break;
        case 132:
            speak(s, "If you are a subscriber, you can set the rules directly from the Internet.");
            break;
        // An identifier without a case is not an error here; the range check is made in
        // AssistantGreet. It falls through to the closing pose alone.
        default: break;
    }
    // Added after the switch so that each script, the empty one included, leaves the character in
    // its resting pose; a new case need not add it.
    play(s, "RestPose");
    return s;
}

namespace {

// The character's vertical position (pixels) for a greeting that moves it.
int moveTarget(const SimAssistant& a, int position) {
    // Without a callback the window counts as having top 0 and height 0. The place is asked for
    // when the move is performed, so it reflects where the window stands at that moment.
    const AssistantWindowPlace place = a.setupWindowPlace ? a.setupWindowPlace() : AssistantWindowPlace{};
    // Zero or a negative scale falls back to 15, which keeps the divisions below from dividing by
    // zero. Holding it as a double avoids integer division.
    const double tpp = a.TwipsPerPixel > 0 ? a.TwipsPerPixel : 15;
    // The height is in pixels while the window's place is in screen units, so it is multiplied by
    // tpp below before the two are combined.
    const double h = a.AssistantCharacter->Height();
    // With top 1500, height 9000, tpp 15 and a character 100 pixels high, position 0 gives (1500 +
    // 1500 - 135) / 15 = 191. Any other position gives (1500 + 9000 - 1500) / 15 = 600, which puts
    // the character's lower edge at the window's bottom, pixel 700.
    const double y = position == 0 ? (place.top + tpp * h - 9 * tpp) / tpp  // just below the window's top
                                   : (place.top + place.height - tpp * h) / tpp;  // standing on its bottom edge
    // Rounds to the nearest pixel; under the default rounding mode a half goes to the even
    // neighbour, so 190.5 becomes 190.
    return static_cast<int>(std::nearbyint(y));
}

}  // namespace

void AssistantGreet(SimAssistant& a, int id) {
    // Must come before the range check and the array access, because 100 lies inside 0 to 160 and
    // would otherwise be greeted like a screen without a text.
    if (id == kNoAssistantScreen) return;
    if (id < 0 || id > kLastAssistantScreen)
        throw std::out_of_range("assistant screen " + std::to_string(id) + " lies outside 0 to 160");
    // The range check above makes this index valid. The null test also has to stand before the
    // Visible call on the next line.
    if (a.AssistantScreensSeen[static_cast<std::size_t>(id)] || a.AssistantOff || !a.AssistantCharacter) return;
    // A hidden character stays quiet unless the user called it back. The screen is not marked seen
    // in that case, so it can still be greeted once the character is visible.
    if (!a.AssistantRecalled && !a.AssistantCharacter->Visible()) return;
    // A recall is good for one greeting. The early returns above leave the flag set, so it then
    // applies to the next greeting that gets this far.
    a.AssistantRecalled = false;

    // Marked before any step runs, so if the character or a callback leads back here for the same
    // screen, the inner call returns at once instead of greeting again.
    a.AssistantScreensSeen[static_cast<std::size_t>(id)] = true;
    // Cancels what is left of the previous screen's greeting, so that its text does not run on
    // into this one.
    a.AssistantCharacter->Stop();
    // The callbacks are optional, and calling an empty std::function throws
    // std::bad_function_call, hence the test here and before setTimer.
    if (a.saveSettings) a.saveSettings();

    // The loop does not wait between steps. A character whose Speak or Play returns before it has
    // finished must line the calls up itself, or later steps would overrun earlier ones.
    for (const AssistantAction& step : assistantScript(id, a.QmMode)) {
        switch (step.kind) {
            case Kind::Speak: a.AssistantCharacter->Speak(step.text); break;
            case Kind::Play: a.AssistantCharacter->Play(step.text); break;
            // The horizontal position is taken from the stored place as it is; only the vertical
            // one is worked out from the window.
            case Kind::MoveTo: a.AssistantCharacter->MoveTo(a.AssistantPlace[0], moveTarget(a, step.value)); break;
            case Kind::SetTimer:
                if (a.setTimer) a.setTimer(step.text, step.value);
                break;
            case Kind::MarkSeen:
                // AssistantOff was false on entry, so this test matters only if something called
                // by an earlier step switched the assistant off. The index is not range-checked;
                // scripts must use values from 0 to 160, as 60 is.
                if (!a.AssistantOff) a.AssistantScreensSeen[static_cast<std::size_t>(step.value)] = true;
                break;
        }
    }
}

// Sets the recall flag to get past the visibility test and clears the seen flag to get past the
// other one. It does not override AssistantOff or a missing character.
void AssistantRecall(SimAssistant& a, int id) {
    a.AssistantRecalled = true;
    // Guards the array only; an identifier out of range still reaches AssistantGreet, which
    // throws. For 100 nothing is greeted and the recall flag stays set for the next screen.
    if (id >= 0 && id <= kLastAssistantScreen) a.AssistantScreensSeen[static_cast<std::size_t>(id)] = false;
    AssistantGreet(a, id);
}

// Clears the marks set by MarkSeen steps too, such as the one for 60. It greets nothing itself and
// does not save the settings.
void AssistantResetScreens(SimAssistant& a) { a.AssistantScreensSeen.fill(false); }

}  // namespace zb

// The buttons of the set-up pages: what each click does, the strategies of
// the heat, hole-carding, next-carding and inference features, the shuffle
// tools, the custom tables and bonuses, the viewer of the strategy index
// generation writes into, the stacked debug deck, and the edit check of the
// Big Player entry grid.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/setup/logic/main_toolbar.h"
#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"
#include "common/records/count_inference_record.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"

namespace zb::setup {

namespace {

// Carries out the clicks on the set-up pages' buttons: buttonClick picks the action by the
// control's array and passes the index on where it matters. The attach methods build a request
// from the current set-up, open a window and, unless the user cancelled, put the chosen strategy
// into the set-up and its name on the panel. The playing and inference ones also make their
// strategy the current one in the shared settings before the window opens. The stacked debug deck
// is held twice, as shown text and as a list of numbers, and code that changes one must change the
// other.
constexpr std::size_t kHeatNameLength = 50;
constexpr std::size_t kCardingNameLength = 42;
// showIndexStrategy looks only at strategies numbered within these limits, both included; the
// upper one still fits the 16-bit setting that receives the number found.
constexpr int kFirstIndexStrategy = 100;
constexpr int kLastIndexStrategy = 19999;

constexpr const char* kShuffleNeedsRodo =
    "To use the shuffle features, click the Setup button on the control bar and change the Simulator option "
    "to "
    "'Rodo Zozired.'";
constexpr const char* kUseStSetup =
    "If you wish to sim Shuffle Tracking, set the Use ST Setup option at the left.";
constexpr const char* kCustomTcOff =
    "Set the Custom TC Calc On option on to use your Custom TC Calculation Table.";

const char* const kSuitLetters[] = {"s", "c", "h", "d"};

std::string cut(const std::string& text, std::size_t length) {
    return cutText(text, length);
}

// The shuffle's name: 50 characters at byte 3880 of its 6,080-byte record.
std::string shuffleName(const std::filesystem::path& dataFolder, int number) {
    // A missing, unreadable or wrongly sized file gives an empty name instead of an error, so the
    // shuffle buttons carry on and the panel is simply blank.
    try {
        const auto file = findFileNoCase(dataFolder, "ush" + std::to_string(number) + ".dat");
        if (!file) return {};
        const Bytes bytes = readExactFile(*file, 6080, true);
        return trimRight(std::string(reinterpret_cast<const char*>(bytes.data() + 3880), 50));
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// An array without a case here is ignored. Values taken from tab strips are clamped before they
// are used as a seat or table index.
void SetupForm::buttonClick(ControlId id) {
    const int i = id.index;
    switch (id.array) {
        case Ctl::cmdsys:
            attachPlayingStrategy();
            break;
        case Ctl::cmddefine:
            definePlayingStrategies();
            break;
        case Ctl::cmddt:
            modifyStrategyOfSeat();
            break;
        case Ctl::SSAttBet:
            attachBettingStrategy();
            break;
        case Ctl::cmddefinebet:
            defineBettingStrategies();
            break;
        case Ctl::Command3D3:
            modifyOrDisplayBettingStrategy(i == 1);
            break;
        case Ctl::cmdSC:
            attachSideCountStrategy();
            break;
        case Ctl::cmdClear:
            clearStrategy(i);
            break;
        case Ctl::cmdSCB:
            editBettingSideCount();
            break;
        case Ctl::cmdMultP:
            playingMultiStrategy(0);
            break;
        case Ctl::cmdMultB:
            bettingMultiStrategy();
            break;
        case Ctl::cmdCopy:
            copyToAllSeats();
            break;
        case Ctl::cmdInf:
            attachInferenceTables();
            break;
        case Ctl::SSCommand6:
            // Buttons 1 and 3 choose a betting strategy and the others a playing strategy, yet
            // both kinds land in the same heat arrays under the button's index. The index alone
            // therefore tells which kind of number a heat slot holds.
            if (i == 1 || i == 3)
                attachHeatBettingStrategy(i);
            else
                attachFeatureStrategy(id);
            break;
        case Ctl::cmdHC:
            attachFeatureStrategy(id);
            break;
        case Ctl::SSCommand1:
        case Ctl::SSCommand2:
        case Ctl::SSCommand3:
        case Ctl::SSCommand4:
        case Ctl::SSSTSetup:
            shuffleButton(id);
            break;
        case Ctl::SSBonus:
            windows_->customBonuses(pair_.sim, pair_.seat, std::clamp(controls_.value({Ctl::vtab5}), 0, 6));
            SaveTcPageToSetup();
            DoBlink1();
            break;
        case Ctl::SSCommand9:
            windows_->threads();
            break;
        case Ctl::SSCommand7:
            if (i == 0) windows_->openManual(kUsersGuide);
            if (i == 1) windows_->openManual(kReferenceManual);
            break;
        case Ctl::cmdCustTC:
            customTrueCount();
            break;
        case Ctl::SSCommand5:
            windows_->bigPlayerTable(pair_.sim);
            break;
        case Ctl::cmdFA:
            host_.editFloatingAdvantage(pair_.sim);
            break;
        case Ctl::SSShow:
            showIndexStrategy();
            break;
        case Ctl::ChkIt:
            if (i == 2) {
                // Answering no leaves the switch with nothing changed. After yes, the three tables
                // are emptied before DoIndMaskCD runs, and CdCountUpdating is up only for the
                // length of that call.
                if (!host_.askYesNo("Confirm Clear", "Are you sure you want to clear all entries?")) break;
                pair_.sim.CdDealerCard = {};
                pair_.sim.CdPlayerCards = {};
                pair_.sim.CdValue = {};
                CdCountUpdating = true;
                DoIndMaskCD();
                CdCountUpdating = false;
            } else {
                selectOrClearIndexCells(i);
            }
            break;
        case Ctl::SSInd:
            applyIndexPreset(i);
            break;
        case Ctl::testsuit:
            // The suit of the cards the card buttons add; its frame is shown pressed.
            DebugSuitOffset = 13 * i;
            // All four suit buttons are set again, so the one chosen before loses its highlight
            // (style 3).
            for (int k = 0; k < 4; ++k)
                controls_.setStyle({Ctl::testsuit, k}, k == i ? 3 : 0);
            break;
        case Ctl::cmdcardv:
            addDebugCard(i);
            break;
        case Ctl::cmdDB:
            editDebugCards(i);
            break;
        default:
            break;
    }
}

// A card button of the Debug tab: the card goes on both lists of the stacked deck.
void SetupForm::addDebugCard(int index) {
    // The offset is 13 times the suit button's index, so dividing by 13 gives back the suit for
    // its letter: 26 gives 2, "h".
    const int suit = DebugSuitOffset / 13;
    std::string shown = trimBlanks(controls_.text({Ctl::DCardsC}));
    if (!shown.empty()) shown += " ";
    shown += controls_.caption({Ctl::cmdcardv, index}) + kSuitLetters[std::clamp(suit, 0, 3)];
    controls_.setText({Ctl::DCardsC}, shown);
    std::string list = trimBlanks(DebugCardList);
    if (!list.empty()) list += ",";
    // Cards are numbered from 1, suit after suit: button 4 with the second suit (offset 13) adds 4
    // + 13 + 1 = 18.
    list += std::to_string(index + DebugSuitOffset + 1);
    DebugCardList = list;
    // Adding a card also switches the debug option on; taking cards off or erasing them does not
    // switch it off.
    controls_.setChecked({Ctl::optDebugOn}, true);
}

// "Erase" (0) empties the stacked deck; "Back" (1) takes its last card off.
void SetupForm::editDebugCards(int index) {
    if (index == 0) {
        controls_.setText({Ctl::DCardsC}, "");
        DebugCardList.clear();
        return;
    }
    // Strips characters back to the last separator and then the separator itself: "1,14,27"
    // becomes "1,14," and then "1,14". A single entry has no separator and runs down to empty,
    // which is why the last pop_back is guarded: on an empty string it is undefined behaviour.
    auto dropLast = [](std::string text, char separator) {
        text = trimBlanks(text);
        while (!text.empty() && text.back() != separator)
            text.pop_back();
        if (!text.empty()) text.pop_back();
        return text;
    };
    // Each added card puts one entry on both lists, so dropping the last of each keeps them in
    // step.
    controls_.setText({Ctl::DCardsC}, dropLast(controls_.text({Ctl::DCardsC}), ' '));
    DebugCardList = dropLast(DebugCardList, ',');
}

// Only G10 is checked; other grids accept the text as it is. The text is rewritten in place when
// accepted: "-12.7%" loses its percent sign, is cut to -12 and comes back as "12". An empty cell
// is allowed and stays empty, and a refused text is left untouched.
bool SetupForm::validateCellEdit(ControlId grid, int row, int column, std::string& text) {
    if (grid.array != Ctl::G10) return true;
    (void)row, (void)column;
    if (text.empty()) return true;
    std::string digits;
    for (char ch : text)
        if (ch != '%') digits += ch;
    const auto number = parseNumber(digits);
    if (!number) {
        host_.showMessage("Non-numeric character");
        return false;
    }
    // The whole part, without its sign.
    text = std::to_string(std::llabs(static_cast<long long>(std::trunc(*number))));
    return true;
}

// The playing strategy of a heat level, a hole-carding strategy or the next-carding strategy.
void SetupForm::attachFeatureStrategy(ControlId button) {
    SimSetupRecord& r = pair_.sim;
    const bool heat = button.array == Ctl::SSCommand6;
    const bool nextCard = button.array == Ctl::cmdHC && button.index == 2;
    const auto slot = static_cast<std::size_t>(button.index);
    // Remembered because the settings are pointed at the slot's strategy while the chooser is
    // open; it is put back at the end whether or not the user cancelled.
    const int kept = settings_.CurrentPlayStrategy;
    SetupWindows::AttachRequest request;
    request.mode = SetupWindows::AttachMode::Playing;
    request.seat = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    // Any deck setting other than 6 is requested as 1.
    request.decks = settings_.TableDecks == 6 ? 6 : 1;
    request.strategy = heat ? static_cast<int>(r.HeatStrategyNumbers[slot])
                            : (nextCard ? r.NcStrategyNumber : r.HcStrategyNumbers[slot]);
    // Only a heat level takes over the index set of the seat on the current tab; the carding
    // strategies pass 0.
    request.indexLimit = heat ? pair_.seat.SeatIndexSet[static_cast<std::size_t>(request.seat)] : 0;
    request.indexHigh = kNoIndexRange;
    request.indexLow = -kNoIndexRange;
    // The settings get the same strategy and the same wide-open index range as the request. Only
    // the strategy number is restored afterwards; the range stays as set here.
    changeSettings([&request](SettingsRecord& s) {
        s.CurrentPlayStrategy = static_cast<std::int16_t>(request.strategy);
        s.TableIndexHigh = kNoIndexRange;
        s.TableIndexLow = -kNoIndexRange;
    });
    const SetupWindows::AttachResult result = windows_->attachPlayingStrategy(request);
    // Cancelling skips the panel and the record, but not the restoring of the settings below.
    if (!result.cancelled) {
        // The panel shows the whole name; the slot keeps as much as it holds.
        const ControlId panel =
            heat ? ControlId{Ctl::SSPanel10, button.index} : ControlId{Ctl::pnlHC, button.index};
        controls_.setCaption(panel, literalCaption(result.name));
        if (heat) {
            r.HeatStrategyNames[slot] = cut(result.name, kHeatNameLength);
            r.HeatStrategyNumbers[slot] = result.strategy;
        } else if (nextCard) {
            r.NcStrategyName = cut(result.name, kCardingNameLength);
            r.NcStrategyNumber = static_cast<std::int16_t>(result.strategy);
        } else {
            r.HcStrategyNames[slot] = cut(result.name, kCardingNameLength);
            r.HcStrategyNumbers[slot] = static_cast<std::int16_t>(result.strategy);
        }
    }
    // The chooser's strategy goes back to what it was.
    changeSettings([kept](SettingsRecord& s) { s.CurrentPlayStrategy = static_cast<std::int16_t>(kept); });
    // This runs for a heat level after a cancelled chooser too; the carding strategies are not
    // saved from here.
    if (heat) SaveTcPageToSetup();
}

// The betting strategy of a heat level (no save follows).
void SetupForm::attachHeatBettingStrategy(int slot) {
    SimSetupRecord& r = pair_.sim;
    const auto e = static_cast<std::size_t>(slot);
    SetupWindows::BetRequest request;
    request.strategy = static_cast<int>(r.HeatStrategyNumbers[e]);
    request.attach = true;
    const SetupWindows::BetResult result = windows_->betStrategyEditor(request);
    // Closing the editor without attaching counts like cancelling: the slot keeps its number and
    // name, and the panel its caption.
    if (result.cancelled || !result.attached) return;
    r.HeatStrategyNumbers[e] = result.strategy;
    r.HeatStrategyNames[e] = cut(result.name, kHeatNameLength);
    controls_.setCaption({Ctl::SSPanel10, slot}, literalCaption(result.name));
}

// "Attach Inference Tables": the seat's counting-by-inference strategy.
void SetupForm::attachInferenceTables() {
    const int s = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    const auto e = static_cast<std::size_t>(s);
    SetupWindows::AttachRequest request;
    request.mode = SetupWindows::AttachMode::Inference;
    request.seat = s;
    // The deck count comes from the seat's own multi-deck flag here, not from the settings as in
    // attachFeatureStrategy.
    request.decks = pair_.seat.SeatTablesMultiDeck[e] != 0 ? 6 : 1;
    request.strategy = pair_.seat.SeatInferenceNumber[e];
    // Set before the window opens and not put back on cancel, so the seat's deck count and
    // inference strategy then remain the current ones.
    changeSettings([&request](SettingsRecord& s) {
        s.TableDecks = static_cast<std::int16_t>(request.decks);
        s.CurrentPlayStrategy = static_cast<std::int16_t>(request.strategy);
    });
    const SetupWindows::AttachResult result = windows_->attachPlayingStrategy(request);
    if (result.cancelled) return;
    const int n = result.strategy;
    std::string name;
    // Strategy 0 stands for no tables: nothing is read, the panel's caption is cleared and 0 is
    // stored for the seat.
    if (n != 0) {
        // The name is read before anything is stored, so a failed read returns with the seat's
        // number and the panel unchanged.
        try {
            name = trimRight(readCountInference(dataFolder_, n).Name);
        } catch (const std::exception& error) {
            host_.showMessage(std::string(error.what()) + " The seat keeps its inference tables.");
            return;
        }
    }
    controls_.setCaption({Ctl::pnlInf}, name);
    pair_.seat.SeatInferenceNumber[e] = static_cast<std::int16_t>(n);
    changeSettings([n](SettingsRecord& s) { s.CurrentPlayStrategy = static_cast<std::int16_t>(n); });
    SaveTcPageToSetup();
}

// The shuffle tools serve the real shuffles of Rodo Zozired only.
void SetupForm::shuffleButton(ControlId button) {
    // Whether the first optCut button is enabled serves as the test for the right simulator, so
    // the code that enables those buttons also decides whether the shuffle tools open.
    if (!controls_.state({Ctl::optCut, 0}).enabled) {
        host_.showMessage(kShuffleNeedsRodo);
        return;
    }
    // Looks up the current shuffle number at the moment of the call, so it has to be called after
    // the window that may have changed the shuffle.
    auto showShuffleName = [this] {
        controls_.setCaption({Ctl::SSPanel2, 2},
                             literalCaption(shuffleName(dataFolder_, settings_.CurrentShuffle)));
    };
    switch (button.array) {
        case Ctl::SSCommand1:
            windows_->shuffleEditor();
            break;
        case Ctl::SSCommand3:
            windows_->shuffleDefaults();
            break;
        case Ctl::SSCommand4:
            // The name is refreshed twice: once so that the panel shows the chosen shuffle while
            // fine tuning is open, and again for whatever fine tuning changed.
            windows_->chooseShuffle();
            showShuffleName();
            windows_->shuffleFineTuning();
            showShuffleName();
            break;
        case Ctl::SSCommand2:
            windows_->shuffleFineTuning();
            showShuffleName();
            break;
        case Ctl::SSSTSetup:
            windows_->shuffleTracking(pair_.sim);
            SaveFormToSetup();
            // The shuffle tracking set-up is kept in any case; the message only reminds the user
            // that another cut option is selected.
            if (controls_.selectedOption(Ctl::optCut) != 4) host_.showMessage(kUseStSetup);
            break;
        default:
            break;
    }
}

void SetupForm::customTrueCount() {
    const int t = std::clamp(controls_.value({Ctl::VTab9}), 0, 6);
    // The table can be edited while the option is off; the message comes afterwards and blocks
    // nothing.
    windows_->customTrueCount(pair_.sim, t);
    if (!controls_.ticked({Ctl::optCustTCOn})) host_.showMessage(kCustomTcOff);
}

// "Show": the user strategy index generation writes into, found by its name.
void SetupForm::showIndexStrategy() {
    const std::string sought = trimBlanks(controls_.text({Ctl::Text3}));
    int found = 0;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty loop, and the
    // user sees the "not found" message instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder_, ec)) {
        std::string file = entry.path().filename().string();
        // "USP<n>.dat" only (copies named ".dat2" and the like are passed over).
        if (file.size() < 8 || !startsWithNoCase(file, "usp") || !endsWithNoCase(file, ".dat")) continue;
        // Seven characters are not part of the number, "USP" and ".dat": "USP123.dat" has 10, so 3
        // are taken from position 3. The minimum size of 8 leaves at least one.
        const auto number = parseNumber(file.substr(3, file.size() - 7));
        if (!number || *number != std::trunc(*number)) continue;
        const auto n = static_cast<int>(*number);
        if (n < kFirstIndexStrategy || n > kLastIndexStrategy) continue;
        try {
            // Names are compared without outer blanks but with case. If several strategies share
            // the name, the first one the folder listing yields wins, and that order is not
            // specified.
            if (trimBlanks(trimRight(LoadPlayerRecord(dataFolder_, n).StrategyName)) == sought) {
                found = n;
                break;
            }
        } catch (const std::exception&) {
            // A strategy that cannot be read is not the one sought.
        }
    }
    // Read before the branch because both outcomes end by making this strategy current again.
    const int seatStrategy = pair_.seat.SeatPlayNumber[0];
    if (found == 0) {
        host_.showMessage("Strategy " + sought + " not found.");
    } else {
        // The strategy found becomes the current one before its tables are loaded and opened for
        // changes.
        changeSettings(
            [found](SettingsRecord& s) { s.CurrentPlayStrategy = static_cast<std::int16_t>(found); });
        windows_->loadStrategyTables(found);
        windows_->modifyTables(found);
        // The first seat's primary strategy and its tables are the current
        // ones again.
        windows_->loadStrategyTables(seatStrategy);
    }
    changeSettings([seatStrategy](SettingsRecord& s) {
        s.CurrentPlayStrategy = static_cast<std::int16_t>(seatStrategy);
    });
}

}  // namespace zb::setup

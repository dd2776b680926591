// The windows the set-up pages' buttons open, as the program provides them; see setup_windows_wiring.h.
#include "app/main/setup_windows_wiring.h"

#include <exception>

#include <QThread>

#include "app/context/app_context.h"
#include "app/setup/logic/text_numbers.h"
#include "app/setup/widgets/frmrename.h"
#include "app/setup/widgets/frmwhich.h"
#include "app/shuffle/logic/fine_tuning.h"
#include "app/shuffle/logic/tracking_slots.h"
#include "app/shuffle/widgets/tracking_window.h"
#include "app/shuffle/widgets/frmstd.h"
#include "app/shuffle/widgets/frmstdef.h"
#include "app/shuffle/widgets/frmstsel.h"
#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/widgets/bet_side_count_window.h"
#include "app/strategy/widgets/bet_strategy_editor.h"
#include "app/strategy/widgets/count_table_window.h"
#include "app/strategy/widgets/custom_rule_window.h"
#include "app/strategy/widgets/threads_window.h"
#include "app/strategy/widgets/strategy_windows.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/byte_io.h"
#include "common/records/field_text.h"
#include "common/records/play_strategy_record.h"
#include "common/services/qt/desktop_services.h"

namespace zb {

namespace {

// The tracking window's two strategy slots, through the chooser and the
// betting-strategy editor of the set-up pages.
class TrackingSlots : public shuffle::TrackingStrategyWindows {
public:
    TrackingSlots(AppContext& context, ProgramSetupWindows& windows) : context_(context), windows_(windows) {}

    // The choice travels through the settings: attachPlayingStrategy writes the request there, the
    // chooser works on it, and the result is read back. Hence the number has to be saved first and
    // restored last.
    Picked choosePlayingStrategy(int current) override {
        // The chooser leaves its choice in the shared strategy number, which
        // gets its old value back afterwards.
        const std::int16_t kept = context_.settings.Settings.CurrentPlayStrategy;
        setup::SetupWindows::AttachRequest request;
        request.strategy = current;
        // The deck count in use is handed over unchanged, because attachPlayingStrategy writes the
        // request's decks back into TableDecks.
        request.decks = context_.settings.Settings.TableDecks;
        request.setupDecks = request.decks;
        request.indexHigh = 99;
        request.indexLow = -99;
        const auto result = windows_.attachPlayingStrategy(request);
        // Restored before the result is looked at, so that both ways out below leave the old
        // number in place. The result holds its own copy of the choice and is not affected.
        context_.settings.update([kept](SettingsRecord& s) { s.CurrentPlayStrategy = kept; });
        if (result.cancelled) return {};
        return {true, result.strategy, result.name};
    }

    // A choice counts only when the editor reports it as attached. Closing the editor without
    // attaching gives an empty Picked, just as cancelling does.
    Picked attachBettingStrategy(int current) override {
        setup::SetupWindows::BetRequest request;
        request.strategy = current;
        request.attach = true;
        const auto result = windows_.betStrategyEditor(request);
        if (result.cancelled || !result.attached) return {};
        return {true, result.strategy, result.name};
    }

private:
    AppContext& context_;
    ProgramSetupWindows& windows_;
};

}  // namespace

// The message function captures the constructor's parameter, since the base class is built before
// context_ is set. The owner is kept as a function and asked at each opening, so its window need
// not exist yet when this object is made.
ProgramSetupWindows::ProgramSetupWindows(AppContext& context, strategy::StrategySession& session,
                                         strategy::StrategyWindows& windows, std::function<QWidget*()> owner)
    : UnwiredSetupWindows([&context](const std::string& text) { context.ShowMessage(text); }),
      context_(context),
      session_(session),
      windows_(windows),
      owner_(std::move(owner)) {}

// fineTuning_ turns null by itself when the window is deleted elsewhere, and deleting null does
// nothing, so either order of destruction works.
ProgramSetupWindows::~ProgramSetupWindows() {
    // The fine-tuning window opens the library and the defaults through
    // these windows: it goes with them, if its owner has not deleted it first.
    delete fineTuning_.data();
}

// The request reaches the chooser by two ways: strategy, decks and index range through the
// settings record, the rest through the session and the window request. The answer is then
// collected from the same settings and session.
ProgramSetupWindows::AttachResult ProgramSetupWindows::attachPlayingStrategy(const AttachRequest& request) {
    context_.settings.update([&](SettingsRecord& s) {
        s.CurrentPlayStrategy = static_cast<std::int16_t>(request.strategy);
        s.TableDecks = static_cast<std::int16_t>(request.decks);
        s.TableIndexHigh = static_cast<std::int16_t>(request.indexHigh);
        s.TableIndexLow = static_cast<std::int16_t>(request.indexLow);
    });
    // A reference, not a copy: the reads after the window call must see what the settings hold by
    // then, not what was written above.
    const SettingsRecord& settings = context_.settings.Settings;
    session_.deckCount = request.decks;
    session_.indexLimits = request.indexLimit;
    strategy::AttachWindowRequest window;
    window.attach.seat = request.seat;
    // The mode becomes two separate flags; with a mode other than these two, both stay false.
    window.attach.sideCountAttach = request.mode == AttachMode::SideCount;
    window.attach.inferenceAttach = request.mode == AttachMode::Inference;
    window.useSeatTables = request.useSeatTables;
    window.deckSpinner = request.setupDecks;

    AttachResult result;
    result.defined = windows_.attachPlayingStrategy(owner_(), window);
    result.strategy = settings.CurrentPlayStrategy;
    // The session, not the settings, holds the strategy's name; the blanks around it are trimmed
    // for display.
    result.name = trimBlanks(session_.curStrategyName);
    result.decks = settings.TableDecks;
    result.indexHigh = settings.TableIndexHigh;
    result.indexLow = settings.TableIndexLow;
    result.indexLimit = session_.indexLimits;
    result.doubleAfterSplit = settings.GetOptionFlag(OptionFlag::DoubleAfterSplit) != 0;
    result.hitsSoft17 = settings.GetOptionFlag(OptionFlag::DealerHitsSoft17) != 0;
    result.noHoleCard = settings.GetOptionFlag(OptionFlag::NoHoleCard) != 0;
    return result;
}

// Opens the editor for defining only: with attachOnExit false, leaving it attaches nothing to a
// seat. The editor's return value is passed on as it is.
int ProgramSetupWindows::definePlayingStrategy(int strategy, bool openDirect) {
    strategy::PlayEditorRequest request;
    request.curStrategy = strategy;
    request.directOpen = openDirect;
    request.attachOnExit = false;
    request.defineCalled = true;
    return windows_.definePlayingStrategy(owner_(), request);
}

ProgramSetupWindows::LoadedStrategy ProgramSetupWindows::loadStrategyTables(int strategy) {
    std::optional<std::string> failure;
    context_.settings.update([&](SettingsRecord& s) {
        s.CurrentPlayStrategy = static_cast<std::int16_t>(strategy);
        // Loading runs inside the update because the loader takes the record that already bears
        // the new strategy number. A failure is carried out through the captured variable.
        failure = strategy::loadStrategyTables(session_, s, &context_.CurSimSetup, context_.folders.data);
    });
    // Shown only after the update has ended, so no message window is open while the settings are
    // being changed. After a failure the caller still gets the name and flags the session holds at
    // that moment.
    if (failure) context_.ShowMessage(*failure);
    LoadedStrategy loaded;
    loaded.name = trimBlanks(session_.curStrategyName);
    loaded.halfPoints = session_.strategy.HalfPoints != 0;
    loaded.earlySurrender = session_.strategy.EarlySurrender != 0;
    return loaded;
}

void ProgramSetupWindows::modifyTables(int strategy) {
    // modifyTables takes no strategy argument, so the number must be in the session before the
    // window opens.
    session_.curStrategy = strategy;
    windows_.modifyTables(owner_());
}

ProgramSetupWindows::MultiResult ProgramSetupWindows::playMultiStrategy(int seat, int open) {
    MultiResult result;
    // open serves as both flag and number: 0 gives {false, 0, seat}, while 12 gives {true, 12,
    // seat}. A returned number of 0 or less leaves the name empty.
    result.number = windows_.assemblePlayingMulti(owner_(), {open != 0, open, seat});
    if (result.number > 0) {
        try {
            result.name = trimBlanks(
                LoadPlayerRecord(context_.folders.data, playerFileNumberOf(result.number)).StrategyName);
        } catch (const std::exception&) {
            // The window has told of a strategy it could not save; no name to show.
        }
    }
    return result;
}

// The request is translated for the editor, which works on local copies of the set-up and seat
// records. Only the chosen number, its name and two flags go back to the caller.
ProgramSetupWindows::BetResult ProgramSetupWindows::betStrategyEditor(const BetRequest& request) {
    strategy::BetEditorRequest editor;
    editor.seat = request.seat;
    editor.attachMode = request.attach;
    editor.displayOnly = request.displayOnly;
    editor.betStrategyNumber = request.strategy;
    // In both cases the editor is given the strategy to open, so the number is marked as given.
    if (request.openDirect || request.wongOnly) {
        editor.editRequest = request.strategy;
        editor.givenNumber = true;
        editor.editorCalled = true;
    }
    if (request.wongOnly) {
        // The caller's strategy is the record the window edits.
        editor.wongOnly = true;
        try {
            editor.record = readBetStrategy(context_.folders.data, request.strategy);
        } catch (const std::exception& e) {
            // Without the record there is nothing to edit, so the window is not opened. The caller
            // gets its own number back, marked as cancelled.
            context_.ask().message(std::string("The betting strategy could not be read: ") + e.what() + ".");
            BetResult cancelled;
            cancelled.strategy = request.strategy;
            cancelled.cancelled = true;
            return cancelled;
        }
    }
    // The editor works on copies: the pages store what it chose.
    SimSetupRecord setup = context_.CurSimSetup;
    SeatSetupRecord seats = context_.CurSeatSetup;
    // The copy takes the number from the request, which may differ from the stored one: with
    // strategy 5 for seat 2, element 2 of the copy becomes 5 and CurSeatSetup keeps its value.
    seats.SeatBetNumber.at(static_cast<std::size_t>(request.seat)) =
        static_cast<std::int16_t>(request.strategy);
    // The targets point to the two local copies and are valid only during this call; whatever the
    // editor writes there is dropped on return.
    const strategy::BetEditorResult chosen =
        windows_.editBettingStrategy(owner_(), editor, strategy::BetEditorTargets{&setup, &seats});
    BetResult result;
    result.strategy = chosen.betStrategyNumber;
    result.attached = chosen.attached;
    result.defined = chosen.opened || chosen.defineRequested;
    try {
        // The name on file is preferred; when the file cannot be read, the name in the editor's
        // own record is used.
        result.name = trimBlanks(readBetStrategy(context_.folders.data, result.strategy).BetName);
    } catch (const std::exception&) {
        result.name = trimBlanks(chosen.record.BetName);
    }
    return result;
}

ProgramSetupWindows::MultiResult ProgramSetupWindows::betMultiStrategy(int seat, int open) {
    MultiResult result;
    // Same use of open as in playMultiStrategy, but the number returned is read directly as a
    // betting strategy's number, without playerFileNumberOf.
    result.number = windows_.assembleBettingMulti(owner_(), {open != 0, open, seat});
    if (result.number > 0) {
        try {
            result.name = trimBlanks(readBetStrategy(context_.folders.data, result.number).BetName);
        } catch (const std::exception&) {
            // The window has told of a strategy it could not save; no name to show.
        }
    }
    return result;
}

void ProgramSetupWindows::betSideCount(SeatSetupRecord& seats, int seat) {
    // The window gets the caller's seat record itself, not the context's. exec returns only when
    // the window is closed, so the reference stays valid throughout.
    strategy::BetSideCountWindow window(context_, seats, seat, owner_());
    window.exec();
}

void ProgramSetupWindows::customTrueCount(SimSetupRecord& setup, int seat) {
    strategy::CountTableWindow window(context_, strategy::CountTableWindow::Kind::CustomTrueCount, setup,
                                      seat, owner_());
    window.exec();
}

void ProgramSetupWindows::bigPlayerTable(SimSetupRecord& setup) {
    // The same window class as for the custom true count, told apart by its kind. No seat is given
    // here, so 0 is passed.
    strategy::CountTableWindow window(context_, strategy::CountTableWindow::Kind::BigPlayer, setup, 0,
                                      owner_());
    window.exec();
}

void ProgramSetupWindows::customBonuses(SimSetupRecord& setup, SeatSetupRecord& seats, int bettingSeat) {
    strategy::CustomRuleWindow window(context_, setup, seats, bettingSeat, owner_());
    window.exec();
}

void ProgramSetupWindows::threads() {
    // Qt gives the number of threads the machine can run at once, or 1 when it cannot tell.
    strategy::ThreadsWindow window(context_, strategy::threads::Opener::SetupWindow, QThread::idealThreadCount(),
                                   owner_());
    window.exec();
}

bool ProgramSetupWindows::takeNewStrategy(const std::string& current, const std::string& chosen) {
    return askWhichStrategy(current, chosen, owner_());
}

void ProgramSetupWindows::openManual(const std::string& fileName) {
    OpenPdf(fileName, context_.folders.program, context_.desktop, owner_());
}

void ProgramSetupWindows::shuffleTracking(SimSetupRecord& setup) {
    // Declared before the window that refers to it, so that it is destroyed after that window.
    TrackingSlots strategies(context_, *this);
    shuffle::TrackingWindow window(context_, setup, strategies, owner_());
    window.exec();
}

// The owner is a parameter because the fine-tuning window also reaches the library through
// ShuffleWindowOpener, while chooseShuffle passes the program's own owner window.
void ProgramSetupWindows::openLibrary(QWidget* owner) {
    frmSTSel window(
        context_,
        [this](QWidget* parent, int number) {
            // The rename window belongs to the parent handed in by the library, so it opens above
            // it.
            frmRename rename(context_, 3, std::to_string(number), parent);
            rename.exec();
        },
        owner);
    window.exec();
}

void ProgramSetupWindows::openDefaults(QWidget* owner) {
    frmstd window(context_, owner);
    window.exec();
}

void ProgramSetupWindows::chooseShuffle() {
    // Returns once the library is closed; CurrentShuffle is read only after that, and the shuffle
    // is loaded again whether or not it changed.
    openLibrary(owner_());
    // The set-up page shows the shuffle now in use.
    if (const auto failure =
            context_.shuffles.load(context_.folders.data, context_.settings.Settings.CurrentShuffle))
        context_.ShowMessage(*failure);
}

void ProgramSetupWindows::shuffleDefaults() {
    openDefaults(owner_());
}

void ProgramSetupWindows::shuffleFineTuning() {
    // One window: shown again when it is open, made anew once it was closed.
    if (fineTuning_ && fineTuning_->isVisible()) {
        // Visibility is tested as well as the pointer, because Qt deletes a closed window a little
        // later: until then the pointer is still set though the window is gone from the screen.
        fineTuning_->raise();
        fineTuning_->activateWindow();
        return;
    }
    fineTuning_ = new frmstrip(context_, *this, owner_());
    // Without this a closed window would live on hidden until its owner is deleted, and each
    // reopening would add another.
    fineTuning_->setAttribute(Qt::WA_DeleteOnClose);
    fineTuning_->show();
}

void ProgramSetupWindows::shuffleEditor() {
    // The editor works on the shuffle in use as its file holds it.
    const auto& settings = context_.settings.Settings;
    // A deck count of 0 or less is replaced by 6, while 8 stays 8. If loading fails, the message
    // is shown and the editor is not opened.
    if (const auto failure = shuffle::loadCurrentShuffle(context_.shuffles, context_.folders.data,
                                                         settings.CurrentShuffle,
                                                         settings.TableDecks > 0 ? settings.TableDecks : 6)) {
        context_.ShowMessage(*failure);
        return;
    }
    frmstdef window(context_, owner_());
    window.exec();
}

}  // namespace zb

// The strategy area's windows as the rest of the program opens them; see strategy_windows.h.
#include "app/strategy/widgets/strategy_windows.h"

#include <QThread>

#include "app/context/app_context.h"
#include "app/strategy/widgets/composition_editor.h"
#include "app/strategy/widgets/efficiency_calculator.h"
#include "app/strategy/widgets/import_windows.h"
#include "app/strategy/widgets/quillam_option_windows.h"
#include "app/strategy/widgets/strategy_table_window.h"
#include "app/strategy/widgets/table_set_chooser_window.h"
#include "app/strategy/widgets/threads_window.h"

namespace zb::strategy {

// Opens the strategy area's dialogs one at a time as modal windows and carries their results back
// to the caller. Most methods build a window on the stack, run it and read its outcome before it
// is destroyed. Windows that work on a strategy other than the session's borrow the shared
// session: its members are kept, the other strategy is put in, and the kept values return once the
// window has closed. Settings and the open set-up are changed through their own update and edit
// calls, not directly.
StrategyWindows::StrategyWindows(AppContext& context, StrategySession& session)
    : context_(context), session_(session) {}

void StrategyWindows::loadStrategyTables() {
    std::optional<std::string> failure;
    context_.settings.update([&](SettingsRecord& s) {
        // The free function needs its namespace spelled out because the member of the same name
        // hides it. The failure is carried out of the callback, so the message appears only after
        // the update has ended.
        failure = strategy::loadStrategyTables(session_, s, &context_.CurSimSetup, context_.folders.data);
    });
    if (failure) context_.ShowMessage(*failure);
}

void StrategyWindows::editPlayingStrategy(QWidget* owner, int strategyNumber) {
    PlayEditorRequest request;
    request.curStrategy = strategyNumber;
    definePlayingStrategy(owner, request);
}

void StrategyWindows::modifyStrategyTables(QWidget* owner, int strategyNumber, PlayStrategyRecord& strategy,
                                           PlayStrategyExtension& extension, bool saveChanges) {
    // The chooser works on the session and overwrites its strategy, extension, tables and name, so
    // these are copied first, together with the number and the no-save flag that steer its saving.
    // A member newly changed here needs its own copy and its own line in the restore below.
    const PlayStrategyRecord keptStrategy = session_.strategy;
    const PlayStrategyExtension keptExtension = session_.extension;
    const DecisionTables keptTables = session_.tables;
    const int keptNumber = session_.curStrategy;
    const std::string keptName = session_.curStrategyName;
    const bool keptNoSave = session_.chooserNoSave;
    session_.strategy = strategy;
    session_.extension = extension;
    session_.curStrategy = strategyNumber;
    std::string name = strategy.StrategyName;
    // Trailing blanks and NUL characters are padding: "Zen" followed by five blanks becomes "Zen".
    // A name of padding alone ends up empty, where the first test stops the loop before back() is
    // called on an empty string.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
        name.pop_back();
    session_.curStrategyName = name;
    session_.chooserNoSave = !saveChanges;
    {
        // Declared before the chooser, which takes the states by reference, so that they outlive
        // it.
        ChooserStates states = strategy.TableSetModes;
        TableSetChooserWindow chooser(context_, session_, states, {}, owner);
        chooser.exec();
    }
    // The results must leave the session before the kept values return; the other way round the
    // caller would receive the session's own strategy.
    strategy = session_.strategy;
    extension = session_.extension;
    session_.strategy = keptStrategy;
    session_.extension = keptExtension;
    session_.tables = keptTables;
    session_.curStrategy = keptNumber;
    session_.curStrategyName = keptName;
    session_.chooserNoSave = keptNoSave;
}

int StrategyWindows::editPlayingMultiStrategy(QWidget* owner, int strategyNumber, int seat) {
    return assemblePlayingMulti(owner, {true, strategyNumber, seat});
}

// The callbacks capture this object, so it must outlive the editor that gets them. The inference
// dialog is copied as it is at the call, so it has to be wired before an editor is opened.
PlayEditorLinks StrategyWindows::playEditorLinks() {
    PlayEditorLinks links;
    links.showFileNumbers = context_.ShowFileNumbers;
    links.editCountInference = editCountInference;
    links.openTableChooser = [this](QWidget* owner, PlayEditor& editor) {
        // A counting-by-inference strategy and a negative number get no chooser; number 0 does.
        if (editor.lastWasInference() || editor.curStrategy() < 0) return;
        // The chooser works on the editor's strategy; the session's own
        // strategy and tables are given back afterwards.
        const PlayStrategyRecord keptStrategy = session_.strategy;
        const PlayStrategyExtension keptExtension = session_.extension;
        const DecisionTables keptTables = session_.tables;
        const int keptNumber = session_.curStrategy;
        // The name is kept although it is not set here, because the chooser rewrites it as soon as
        // a table is opened.
        const std::string keptName = session_.curStrategyName;
        session_.strategy = editor.strategy();
        session_.extension = editor.extension();
        session_.curStrategy = editor.curStrategy();
        {
            // The editor's own states are passed, not a copy, so what the chooser changes in them
            // is there for the editor afterwards.
            TableSetChooserWindow chooser(context_, session_, editor.pages().tableSetWork, {}, owner);
            chooser.exec();
        }
        // Copied back while the session still holds the edited strategy; the restore follows.
        editor.strategy() = session_.strategy;
        editor.extension() = session_.extension;
        session_.strategy = keptStrategy;
        session_.extension = keptExtension;
        session_.tables = keptTables;
        session_.curStrategy = keptNumber;
        session_.curStrategyName = keptName;
    };
    links.openCompositionEditor = [this](QWidget* owner, PlayEditor& editor, int cdGroup) {
        CompositionEditor window(context_, editor.strategy(), cdGroup, true, {}, owner);
        window.exec();
    };
    links.openImport = [this](QWidget* owner, bool fromGameProgram) {
        if (fromGameProgram) {
            GameProgramImportWindow window(context_, owner);
            window.exec();
        } else {
            SimulatorImportWindow window(context_, owner);
            window.exec();
        }
    };
    return links;
}

AttachWindowLinks StrategyWindows::attachLinks() {
    AttachWindowLinks links;
    links.openDefine = [this](QWidget* owner, bool adopt) {
        PlayEditorRequest request;
        request.attachOnExit = adopt;
        PlayStrategyEditor editor(context_, request, playEditorLinks(), owner);
        editor.exec();
        // Only an adopting call reports a number: with strategy 7 open the result is 7 when
        // adopting and 0 when not. An inference strategy also gives 0.
        return adopt && !editor.lastWasInference() ? editor.curStrategy() : 0;
    };
    return links;
}

int StrategyWindows::definePlayingStrategy(QWidget* owner, const PlayEditorRequest& request) {
    PlayStrategyEditor editor(context_, request, playEditorLinks(), owner);
    editor.exec();
    return editor.curStrategy();
}

bool StrategyWindows::attachPlayingStrategy(QWidget* owner, const AttachWindowRequest& request) {
    AttachStrategyWindow window(context_, session_, request, attachLinks(), owner);
    window.exec();
    return window.defineUsed();
}

void StrategyWindows::modifyTables(QWidget* owner) {
    // Nothing is kept or restored here: the session's own strategy is the one being edited, so the
    // changes stay in it. Only the states are a local copy.
    ChooserStates states = session_.strategy.TableSetModes;
    TableSetChooserWindow chooser(context_, session_, states, {}, owner);
    chooser.exec();
}

void StrategyWindows::displayTables(QWidget* owner) {
    // The flag lives in the session and the chooser leaves it set after editing a table, so it is
    // cleared before each view-only opening.
    session_.tablesEditable = false;
    StrategyTableWindow window(context_, session_, {}, owner);
    window.exec();
}

BetEditorResult StrategyWindows::editBettingStrategy(QWidget* owner, const BetEditorRequest& request,
                                                     BetEditorTargets targets) {
    BetEditorLinks links;
    links.showFileNumbers = context_.ShowFileNumbers;
    BetStrategyEditor editor(context_, request, targets, links, owner);
    editor.exec();
    return editor.result();
}

void StrategyWindows::showArchivedPlaying(QWidget* owner, const PlayStrategyRecord& play) {
    const PlayStrategyRecord keptStrategy = session_.strategy;
    const DecisionTables keptTables = session_.tables;
    const int keptKind = session_.tableKind;
    // The whole settings record is kept because loading the tables receives it for writing.
    const SettingsRecord keptSettings = context_.settings.Settings;
    session_.strategy = play;
    std::optional<std::string> failure;
    // The archived strategy is already in the session, and the flag asks for the tables to be
    // built from it instead of from the strategy the settings choose.
    context_.settings.update([&](SettingsRecord& s) {
        failure = strategy::loadStrategyTables(session_, s, &context_.CurSimSetup, context_.folders.data,
                                               /*fromMemory=*/true);
    });
    if (failure) {
        context_.ask().message(*failure);
    } else {
        // Set only after a successful load, so the window starts on the hard hit/stand table
        // whatever kind was shown last.
        session_.tableKind = kHardStandKind;
        displayTables(owner);
    }
    // Runs on both paths, since a failed load may already have changed the tables or the settings.
    session_.strategy = keptStrategy;
    session_.tables = keptTables;
    session_.tableKind = keptKind;
    context_.settings.update([&](SettingsRecord& s) { s = keptSettings; });
}

// The archived record travels inside the request and the targets are empty, so unlike the playing
// strategy this needs no borrowing of the session.
void StrategyWindows::showArchivedBetting(QWidget* owner, const BetStrategyRecord& bet) {
    BetEditorRequest request;
    request.editRequest = -10;
    request.editorCalled = true;
    request.displayOnly = true;
    request.record = bet;
    editBettingStrategy(owner, request, BetEditorTargets{});
}

namespace {

// Opens one of the batch window's option windows on a copy of the open
// set-up record; what it leaves is put in place in one edit once it has
// closed (no door is held while the window is open).
template <class Window>
void editOpenSetup(AppContext& context, QWidget* owner) {
    // The window edits this copy, and the whole record is then assigned back whether or not
    // anything was changed. The seat record handed to the edit is left alone.
    SimSetupRecord sim = context.CurSimSetup;
    {
        Window window(context, sim, owner);
        window.exec();
    }
    context.setup.edit([&sim](SimSetupRecord& open, SeatSetupRecord&) { open = sim; });
}

}  // namespace

void StrategyWindows::editTwoHandsBetting(QWidget* owner) {
    editOpenSetup<TwoHandsWindow>(context_, owner);
}

void StrategyWindows::editDepthBetting(QWidget* owner) {
    editOpenSetup<DepthBetWindow>(context_, owner);
}

void StrategyWindows::editFixedBonuses(QWidget* owner) {
    editOpenSetup<FixedBonusWindow>(context_, owner);
}

void StrategyWindows::showBatchThreads(QWidget* owner) {
    ThreadsWindow window(context_, threads::Opener::QuillamWindow, QThread::idealThreadCount(), owner);
    window.exec();
}

void StrategyWindows::maintainPlayingStrategies(QWidget* owner) {
    definePlayingStrategy(owner, PlayEditorRequest{});
}

void StrategyWindows::maintainBettingStrategies(QWidget* owner) {
    editBettingStrategy(owner, BetEditorRequest{}, BetEditorTargets{});
}

void StrategyWindows::showEfficiencyCalculator(QWidget* owner) {
    EfficiencyCalculator calculator(context_, session_.strategy.CardValues, owner);
    calculator.exec();
}

int StrategyWindows::assembleBettingMulti(QWidget* owner, const MultiWindowRequest& request) {
    BetMultiWindow window(context_, request, owner);
    window.exec();
    return window.exchangeNumber();
}

int StrategyWindows::assemblePlayingMulti(QWidget* owner, const MultiWindowRequest& request) {
    PlayMultiWindow window(context_, session_, request, owner);
    // The links are a member, not a constructor argument, so they must be set before the window
    // runs.
    window.attachLinks = attachLinks();
    window.exec();
    return window.exchangeNumber();
}

}  // namespace zb::strategy

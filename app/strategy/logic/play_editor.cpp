// What the playing-strategy editor decides; see play_editor.h.
#include "app/strategy/logic/play_editor.h"

#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/strategy_keys.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb::strategy {
namespace fs = std::filesystem;

namespace {

// Turns tool clicks and Open/Create buttons into page changes, file writes and a choice of
// strategy for the caller. A tool key goes through doFlip, which writes the open strategy back
// before the tool acts, so a failed save stops the action. The New and Open tools set pageMode_,
// which init later reads to decide between copying a base under a fresh number and opening a
// strategy in place. Numbers from zero up are playing strategies, negative ones
// counting-by-inference strategies. The working records, strategyOpen_ and curStrategy_ are shared
// by these steps, and unload hands the last choice to the settings.
constexpr const char* kSelectBeforeDelete = "Select a strategy from the list before hitting DELETE.";
constexpr const char* kSelectBeforeRename = "Select a strategy from the list before hitting Rename.";
constexpr const char* kSelectBeforeRestore = "Select a strategy from the list before hitting RESTORE.";
// Length used for the strategy name when it is typed, renamed or put in the caption; the three
// uses have to agree so that the name shown is the name stored.
constexpr std::size_t kPlayNameLength = 30;

}  // namespace

// The order values rank the pages for transitionEffect; the gaps between them leave room for
// another page. Groups has a null heading, so the previous page's heading stays. The start page is
// not listed.
const std::vector<EditorPageInfo>& editorPages() {
    static const std::vector<EditorPageInfo> pages = {
        {kOpenCreatePage, "    Open/Create a playing strategy", 8, kHelpOpenCreate},
        {kTypePage, "    Determine Type of Strategy", 10, kHelpType},
        {kSideCountPage, "    Set Side Count Cards", 12, kHelpCounts},
        {kCountsPage, "    Specify the Counts", 20, kHelpCounts},
        {kInsurancePage, "    Specify Insurance Rules", 30, kHelpInsurance},
        {kGroupsPage, nullptr, 40, kHelpGroups},
    };
    return pages;
}

// Returns a pointer into the static vector, which stays valid for the life of the program. A page
// that is not listed, such as the start page, gives null, and callers have to test for it.
const EditorPageInfo* editorPageInfo(int page) {
    for (const auto& info : editorPages())
        if (info.page == page) return &info;
    return nullptr;
}

// Equal orders count as going back, so reopening the current page uses the back effect. From Type
// (10) to Counts (20) the result is kEffectForward; from Insurance (30) to Counts (20) it is
// kEffectBack. The initial order 0 makes the first change go forward.
int transitionEffect(int previousOrder, int order) { return previousOrder >= order ? kEffectBack : kEffectForward; }

PlayEditor::PlayEditor(PlayEditorEnvironment environment, PlayEditorUi& ui, const PlayEditorRequest& request)
    : env_(std::move(environment)), ui_(ui), request_(request), curStrategy_(request.curStrategy) {}

// ---------------------------------------------------------------- load

void PlayEditor::load() {
    strategyOpen_ = false;
    pressedTool_.clear();
    ui_.setCaption("Define Playing Strategy");
    openNumber_ = -1;
    // 10. The caller's strategy is shown, not opened: a strategy that has no
    // file, or cannot be read, shows as an empty one.
    try {
        // ReadZeros is used because this strategy is merely displayed; openPlayStrategy uses Fail,
        // since there a missing file must be reported. strategyOpen_ stays false, so nothing read
        // here is written back by a tool.
        readPlayStrategy(env_.dataFolder, playerFileNumberOf(curStrategy_), strategy_, extension_, IfMissing::ReadZeros);
    } catch (const std::exception&) {
        strategy_ = PlayStrategyRecord();
    }
    pages_ = fillCountPages(strategy_);
    ui_.showPages(pages_);
    // 12, 13. The assistant, or the seat's strategy opened at once.
    assistantScreen_ = kEditorStartScreen;
    if (request_.directOpen) {
        // The number comes from the settings and not from request_.curStrategy. The empty name is
        // harmless: directOpen rules out creating, and the name is used just when creating. If the
        // open fails, the user is told and no strategy is open.
        openNumber_ = env_.settings->CurrentPlayStrategy;
        openPlayStrategy(openNumber_, std::string());
    } else {
        ui_.greet(kEditorStartScreen);
    }
}

void PlayEditor::unload() {
    // Zero means no strategy was chosen, and an inference strategy is not attached to the seat,
    // because CurrentPlayStrategy is read back by load as a playing strategy. updateSettings may
    // be unset, and then nothing is handed back.
    if (curStrategy_ != 0 && request_.attachOnExit && !lastWasInference_ && env_.updateSettings) {
        const auto chosen = static_cast<std::int16_t>(curStrategy_);
        env_.updateSettings([chosen](SettingsRecord& s) { s.CurrentPlayStrategy = chosen; });
    }
}

// ---------------------------------------------------------------- tools

const bands::BandSet& playEditorBands() {
    // The second argument of editorTool is the key that doFlip receives and setToolPressed sends.
    // openPlayStrategy presses "Rules" and doTran1 compares with "open" as literal text, so
    // changing a key means changing those places as well.
    static const bands::BandSet bands = {framedEditorToolBar<PlayTool>(
        {PlayTool::Assistant, PlayTool::New, PlayTool::Open, PlayTool::Help, PlayTool::Exit},
        {
            editorTool(PlayTool::ImportSimulator, "Import2", "Import ZBsim", "Import from ZBSIM"),
            editorTool(PlayTool::ImportGame, "Import", "Import ZbBJ", "Import from ZbBJ Version 2.1 or older"),
            editorTool(PlayTool::Type, "Rules", "Type", "Basic or Advanced table set"),
            editorTool(PlayTool::Counts, "Counts", "&Counts", "Counts"),
            editorTool(PlayTool::Insure, "Insure", "I&nsure", "Insurance rules"),
            editorTool(PlayTool::Groups, "Groups", "&Groups", "Specify Indexes by Groups"),
            editorTool(PlayTool::Tables, "Tables", "&Tables", "Index Tables"),
        })};
    return bands;
}

// Translates the tool into its key and takes the same path as a click, so the save before the
// action also happens here. A tool without a name in the band does nothing.
void PlayEditor::doFlip(PlayTool tool) {
    const std::string name = toolNameOf(playEditorBands().front(), tool);
    if (!name.empty()) doFlip(name);
}

void PlayEditor::doFlip(const std::string& key) {
    // 1, 2. The tool is noted and the open strategy written back first; a
    // strategy that cannot be written stays open and nothing else happens.
    editorPage_ = key;
    // With no strategy open this returns true at once, so the tool still runs. On a failed save
    // editorPage_ already holds the new key, but pressedTool_ and the page are unchanged.
    if (!saveCountPagesToFile()) return;
    // 3. The tool's own action.
    if (const auto tool = bands::commandFor<PlayTool>(playEditorBands(), key)) runTool(*tool);
}

void PlayEditor::runTool(PlayTool tool) {
    switch (tool) {
        case PlayTool::ImportSimulator:
        case PlayTool::ImportGame:
            // The open strategy has been written by doFlip before this point, so closing the
            // window after the import opens loses none of the count page edits.
            ui_.openImport(tool == PlayTool::ImportGame);
            ui_.closeWindow();
            return;
        case PlayTool::Help:
            ui_.ask().showHelp(helpTopic_);
            return;
        case PlayTool::New:
        case PlayTool::Open:
            prepareOpenPage(tool == PlayTool::New);
            // The release has to come before the press. If the same tool is used twice,
            // pressedTool_ equals editorPage_, and releasing last would leave the current tool
            // looking unpressed.
            unCheck();
            ui_.setToolPressed(editorPage_, true);
            // The strategy was saved by doFlip and is now let go. Until init opens another one,
            // the page tools answer with kOpenFirstMessage and saveCountPagesToFile has nothing to
            // write.
            strategyOpen_ = false;
            return;
        case PlayTool::Type:
        case PlayTool::Insure:
        case PlayTool::Groups:
        case PlayTool::Counts: {
            int page = kTypePage;
            // The help topic is set before the check for an open strategy, so after a refusal the
            // Help tool still explains the tool that was tried. Counts leads to the side-count
            // page when the strategy has multi-parameter tables, otherwise straight to the counts.
            if (tool == PlayTool::Type) helpTopic_ = kHelpType;
            if (tool == PlayTool::Insure) helpTopic_ = kHelpInsurance, page = kInsurancePage;
            if (tool == PlayTool::Groups) helpTopic_ = kHelpGroups, page = kGroupsPage;
            if (tool == PlayTool::Counts)
                helpTopic_ = kHelpCounts,
                page = strategy_.MultiParameterTables != 0 ? kSideCountPage : kCountsPage;
            if (!strategyOpen_) {
                ui_.ask().message(kOpenFirstMessage);
                return;
            }
            doTran1(page);
            unCheck();
            ui_.setToolPressed(editorPage_, true);
            return;
        }
        case PlayTool::Tables:
            if (!strategyOpen_) {
                ui_.ask().message(kOpenFirstMessage);
                return;
            }
            ui_.openTableChooser();
            return;
        case PlayTool::Assistant:
            // assistantOff blocks just this recall; the greet calls made on page changes reach the
            // window either way, which is left to deal with them.
            if (!env_.assistantOff) ui_.recallAssistant(assistantScreen_);
            return;
        case PlayTool::Exit:
            ui_.hideToolBar();
            ui_.closeWindow();
            return;
    }
}

// Moves the data from controls to pages_, from pages_ to strategy_, and from there to disk with
// the extension record. The file number comes from curStrategy_, so that field must already name
// the strategy held in strategy_. Returns false only when the write threw; strategyOpen_ is left
// set, so the next tool tries the save again.
bool PlayEditor::saveCountPagesToFile() {
    if (!strategyOpen_) return true;
    ui_.collectPages(pages_);
    saveCountPages(pages_, strategy_);
    ui_.showPages(pages_);
    try {
        SavePlayerRecord(env_.dataFolder, playerFileNumberOf(curStrategy_), strategy_, extension_);
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The strategy could not be saved: ") + e.what() +
                          ". It stays open; nothing else was changed.");
        return false;
    }
    return true;
}

void PlayEditor::prepareOpenPage(bool forNew) {
    helpTopic_ = kHelpOpenCreate;
    // Must be set before loadTree, which picks the catalogue view from it, and it stays set so
    // that init knows whether a typed name and a new number are needed.
    pageMode_ = forNew ? PageMode::New : PageMode::Open;
    OpenPageLayout layout;
    layout.forNew = forNew;
    if (forNew) {
        layout.instruction =
            "You must base a new user strategy on an existing included or user strategy. Enter a new name below, "
            "click on the desired strategy at the right and press INIT.";
        layout.initCaption = "Init";
        layout.nameFrame = true;
    } else {
        layout.instruction = "Click on the user strategy that you wish to modify and hit OPEN.";
        layout.initCaption = "Open";
        layout.fileButtons = true;
    }
    ui_.prepareOpenPage(layout);
    loadTree();
    doTran1(kOpenCreatePage);
}

// Shows a page and works out its effect from the order of the page before. An unlisted page keeps
// the old pageOrder_, which then compares as equal and gives the back effect.
void PlayEditor::doTran1(int page) {
    pageNumber_ = page;
    const EditorPageInfo* info = editorPageInfo(page);
    if (info) pageOrder_ = info->order;
    // The Open tool has its own screen; other pages use 20 plus the page number, so Type (5)
    // greets with screen 25, and the same Open/Create page reached through New greets with 22.
    assistantScreen_ = (editorPage_ == "open" && page == kOpenCreatePage) ? kOpenPageScreen : 20 + page;
    ui_.greet(assistantScreen_);
    const int effect = transitionEffect(prevPageOrder_, pageOrder_);
    // Only -1 silences the page sound; 0 or any other value lets it play.
    const bool sound = env_.settings->SuppressSounds != -1;
    ui_.changePage(page, effect, info ? info->heading : nullptr, sound);
    // Updated after the effect has been chosen; done earlier, the two orders would be equal and
    // each change would look like a step back.
    prevPageOrder_ = pageOrder_;
}

// Releases the tool noted last and notes editorPage_ as the pressed one, without pressing it.
// Callers set editorPage_ first and press the tool themselves afterwards.
void PlayEditor::unCheck() {
    if (!pressedTool_.empty()) ui_.setToolPressed(pressedTool_, false);
    pressedTool_ = editorPage_;
}

void PlayEditor::loadTree() {
    EditorTreeOptions options;
    options.view = pageMode_ == PageMode::New    ? CatalogueView::NewPage
                   : pageMode_ == PageMode::Open ? CatalogueView::OpenPage
                                                 : CatalogueView::OtherPage;
    options.showFileNumbers = env_.showFileNumbers;
    tree_ = loadEditorTree(env_.dataFolder, options);
    ui_.showTree(tree_);
}

// ---------------------------------------------------------------- Init / Open

void PlayEditor::init(const TreeSelection& selection, const std::string& nameText) {
    // The focused node can outlive the selection, so an empty selection counts as no choice even
    // when focusedKey names a strategy. A key that yields no number is refused with the same
    // message.
    auto number = selection.selectedKeys.empty() ? std::nullopt : keyNumber(selection.focusedKey);
    if (!number) {
        ui_.ask().message(kSelectFirst);
        return;
    }
    if (pageMode_ == PageMode::New && nameText == kNameBoxInitialText) {
        ui_.ask().message(kFillInName);
        return;
    }
    openNumber_ = *number;
    // The sign selects the kind of strategy: 12 opens playing strategy 12, while -12 opens
    // inference strategy 12, passed on as a positive number.
    if (openNumber_ >= 0) openPlayStrategy(openNumber_, nameText);
    else openInference(-openNumber_, nameText);
}

// Finds a free number in the user range and records it in the settings as the last one used. The
// caller must read the base strategy first, so that a failed read uses up no number. An empty
// result means the user has been told and nothing may be created.
std::optional<int> PlayEditor::takeNewNumber() {
    const std::int16_t last = env_.settings->LastUserStrategy;
    auto number = nextFreeNumber(last, kFirstUserPlayNumber, kLastUserPlayNumber,
                                 [&](int n) { return playNumberTaken(env_.dataFolder, n); });
    if (!number) {
        ui_.ask().message(noFreeNumberMessage(kLastUserPlayNumber));
        return std::nullopt;
    }
    const auto lastNumberTo = [this](std::int16_t taken) {
        return !env_.updateSettings ||
               env_.updateSettings([taken](SettingsRecord& s) { s.LastUserStrategy = taken; });
    };
    if (!lastNumberTo(static_cast<std::int16_t>(*number))) {
        // The save failed, so the old value, copied before the change, is put back; otherwise the
        // settings would name a number no strategy received.
        lastNumberTo(last);
        return std::nullopt;
    }
    return number;
}

bool PlayEditor::openPlayStrategy(int number, const std::string& nameText) {
    const bool creating = pageMode_ == PageMode::New && !request_.directOpen;
    // 1, 3. Both records are read first: a strategy that cannot be read is
    // reported, and neither opened nor given a number.
    PlayStrategyRecord record;
    // Both records are read into locals and moved into the members once nothing can fail any more.
    // A failed read or a missing new number therefore leaves the working strategy and curStrategy_
    // untouched.
    PlayStrategyExtension extension = extension_;
    try {
        readPlayStrategy(env_.dataFolder, playerFileNumberOf(number), record, extension, IfMissing::Fail);
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The strategy could not be opened: ") + e.what() + ".");
        return false;
    }
    // From here on curStrategy_ names the file that saves go to. For a new strategy it is the
    // fresh number while the contents are still the base's, so the base file is not overwritten.
    if (creating) {
        auto newNumber = takeNewNumber();
        if (!newNumber) return false;
        curStrategy_ = *newNumber;
    } else {
        curStrategy_ = number;
    }
    lastWasInference_ = false;
    strategy_ = std::move(record);
    extension_ = std::move(extension);

    // 2, 4. The count pages show the strategy.
    ui_.setInsuranceToolEnabled(strategy_.MultiParameterTables != -1);
    pages_ = fillCountPages(strategy_);
    buildTableSetMap(pages_);
    ui_.showPages(pages_);
    // 5. A new strategy takes the typed name.
    if (creating) strategy_.StrategyName = fieldText(nameText, kPlayNameLength);
    // 6..10. The type page, with the strategy open.
    doTran1(kTypePage);
    // The type page was reached without a tool click, so the tool is noted by hand; unCheck then
    // releases the New or Open button and takes "Rules" as the pressed tool.
    editorPage_ = "Rules";
    pageMode_ = PageMode::None;
    unCheck();
    ui_.setToolPressed("Rules", true);
    helpTopic_ = kHelpType;
    ui_.setCaption((strategy_.MultiParameterTables != 0 ? "Define Multi-Parameter Playing Tables: "
                                                        : "Define Playing Strategy: ") +
                   fieldText(strategy_.StrategyName, kPlayNameLength));
    // Set last, once records, pages and number belong together, because from now on each tool
    // click writes them to disk.
    strategyOpen_ = true;
    return true;
}

// Handles reading, editing and writing in one call, unlike a playing strategy, which stays open
// between tools. It does not set strategyOpen_, so the page tools remain unavailable afterwards,
// and lastWasInference_ keeps unload from attaching the result.
void PlayEditor::openInference(int number, const std::string& nameText) {
    const bool creating = pageMode_ == PageMode::New;
    // 1, 3. The chosen strategy is read; one that cannot be read is
    // reported and takes no number.
    CountInferenceRecord record;
    try {
        record = readCountInference(env_.dataFolder, playerFileNumberOf(number));
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The strategy could not be opened: ") + e.what() + ".");
        return;
    }
    // File to write: the strategy's own number when opened, or the newly taken one when creating,
    // which keeps the base file as it was.
    int target = number;
    if (creating) {
        auto newNumber = takeNewNumber();
        if (!newNumber) return;
        target = *newNumber;
        curStrategy_ = *newNumber;
        // 2. A new strategy takes the typed name.
        record.Name = fieldText(nameText, CountInferenceRecord::kNameLength);
    } else {
        curStrategy_ = -number;
    }
    lastWasInference_ = true;
    inference_ = std::move(record);
    // 4, 5. The tables are edited and written, also when the editor was
    // left without saving (a new strategy is then a copy of its base).
    ui_.editCountInference(inference_);
    try {
        writeCountInference(env_.dataFolder, playerFileNumberOf(target), inference_);
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The strategy could not be saved: ") + e.what() + ".");
    }
    // 6. The tree shows the strategies as they now are.
    loadTree();
}

// ---------------------------------------------------------------- files

void PlayEditor::deleteSelection(const TreeSelection& selection) {
    // Two paths follow: several nodes or a folder are handled through selectedKeys, a single
    // strategy through the focused node. Both ask first and reload the tree after deleting.
    if (selection.selectedKeys.empty()) {
        ui_.ask().message(kSelectBeforeDelete);
        return;
    }
    auto deleteKey = [&](const std::string& key) {
        StrategyKey k = classifyKey(key);
        // Group nodes have no file of their own and are passed over, so a mixed selection deletes
        // just its strategies. The error_code form of remove does not throw, so one file that
        // cannot be removed does not stop the rest.
        if (k.kind == KeyKind::Group) return;
        const std::string name = k.kind == KeyKind::PlayStrategy ? strategy_files::playFileName(k.number)
                                                                 : strategy_files::inferenceFileName(k.number);
        if (auto file = findFileNoCase(env_.dataFolder, name)) {
            std::error_code ec;
            fs::remove(*file, ec);
        }
    };
    if (selection.selectedKeys.size() >= 2 || selection.firstHasChildren) {
        if (!ui_.ask().confirm("Confirm Delete",
                               "Are you sure you want to delete " +
                                   std::to_string(selection.selectedKeys.size()) + " strategies?",
                               true))
            return;
        if (selection.firstHasChildren) {
            ui_.ask().inform("For safety, an entire folder cannot be deleted.");
            return;
        }
        for (const auto& key : selection.selectedKeys) deleteKey(key);
        loadTree();
        return;
    }
    if (!keyNumber(selection.focusedKey)) {
        ui_.ask().message(kSelectBeforeDelete);
        return;
    }
    if (!ui_.ask().confirm("Delete Confirm",
                           "Are you sure you want to delete strategy " + selection.focusedText, false))
        return;
    deleteKey(selection.focusedKey);
    loadTree();
}

// Works on the file, not on the working copy: the record is read afresh, given the new name and
// written back. Cancelling the question writes nothing.
void PlayEditor::rename(const TreeSelection& selection) {
    StrategyKey key = selection.selectedKeys.empty() ? StrategyKey{} : classifyKey(selection.focusedKey);
    if (key.kind == KeyKind::Group) {
        ui_.ask().message(kSelectBeforeRename);
        return;
    }
    try {
        const int file = playerFileNumberOf(key.number);
        if (key.kind == KeyKind::PlayStrategy) {
            PlayStrategyRecord record;
            PlayStrategyExtension extension;
            // With Fail a missing file ends in the message below; reading zeros would instead
            // create an empty strategy under the new name. The extension is read too because the
            // save writes both.
            readPlayStrategy(env_.dataFolder, file, record, extension, IfMissing::Fail);
            if (auto name =
                    ui_.ask().askText(renameRequest(trimRight(record.StrategyName), kPlayNameLength))) {
                record.StrategyName = *name;
                SavePlayerRecord(env_.dataFolder, file, record, extension);
            }
        } else {
            CountInferenceRecord record = readCountInference(env_.dataFolder, file);
            if (auto name = ui_.ask().askText(
                    renameRequest(trimRight(record.Name), CountInferenceRecord::kNameLength))) {
                record.Name = *name;
                writeCountInference(env_.dataFolder, file, record);
            }
        }
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The strategy could not be renamed: ") + e.what() +
                          ". Nothing was changed.");
    }
    loadTree();
    // The working copy may still hold the old name. Left open, it would be written over the
    // renamed file by the next tool.
    strategyOpen_ = false;
}

void PlayEditor::restore(const TreeSelection& selection) {
    auto number = selection.selectedKeys.empty() ? std::nullopt : keyNumber(selection.focusedKey);
    if (!number) {
        ui_.ask().message(kSelectBeforeRestore);
        return;
    }
    if (!ui_.ask().confirm("Delete Confirm",
                           "Are you sure you want to restore strategy " + selection.focusedText, false))
        return;
    const std::string name = strategy_files::playFileName(*number);
    // The backup lies beside the strategy under the same file name with "2" added. Negative
    // numbers are inference strategies and are not looked up, so they get the same answer as a
    // strategy without a backup.
    auto backup = *number >= 0 ? findFileNoCase(env_.dataFolder, name + "2") : std::nullopt;
    if (!backup) {
        ui_.ask().message("You can only restore an included strategy.");
        return;
    }
    // The backup replaces the strategy in one step: either the strategy is
    // the backup's copy, or it is left as it was.
    try {
        writeFileAtomic(dataFilePath(env_.dataFolder, name), readWholeFile(*backup));
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The strategy could not be restored: ") + e.what() +
                          ". The strategy was left as it was.");
        return;
    }
    ui_.ask().message("Strategy restored.");
}

void PlayEditor::compositionDependent() { ui_.openCompositionEditor(kInsuranceCdGroup); }

}  // namespace zb::strategy

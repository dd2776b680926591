// What the playing-strategy editor decides: which page it shows and how it
// gets there, which strategy is open, how strategies are created, opened,
// renamed, deleted and restored, and what it hands back to its caller.
//
// The editor works on the working copies of a playing strategy (both
// records) and of a counting-by-inference strategy, and on the state of its
// count pages. Everything it shows or asks goes through `PlayEditorUi`,
// which the window implements and the tests replace; the editor itself
// shows nothing and reads and writes only the files of the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/strategy/logic/count_pages.h"
#include "app/strategy/logic/editor_shell.h"
#include "app/strategy/logic/strategy_tree.h"
#include "common/records/count_inference_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/settings_record.h"

namespace zb::strategy {

// Pages of the editor.
enum EditorPageNumber : int {
    kOpenCreatePage = 2,
    kCountsPage = 3,
    kInsurancePage = 4,
    kTypePage = 5,
    kGroupsPage = 6,
    kSideCountPage = 11,
    kEditorStartPage = 14,
};

// Animated page changes: one effect for moving on, one for moving back.
inline constexpr int kEffectForward = 9;
inline constexpr int kEffectBack = 27;

// Assistant screens and help topics of the editor.
inline constexpr int kEditorStartScreen = 53;
inline constexpr int kOpenPageScreen = 52;
inline constexpr int kHelpOpenCreate = 40;
inline constexpr int kHelpType = 41;
inline constexpr int kHelpCounts = 88;
inline constexpr int kHelpInsurance = 89;
inline constexpr int kHelpGroups = 212;
inline constexpr int kHelpQuickPrimer = 231;

// The composition-dependent group of the insurance page's button.
inline constexpr int kInsuranceCdGroup = 3;

inline constexpr const char* kOpenFirstMessage = "You must Open or create a New strategy first.";

// The tools of the editor's tool bar "SBar", by what they do.
enum class PlayTool {
    Assistant,        // "Wizard"
    New,              // "new"
    Open,             // "open"
    ImportSimulator,  // "Import2": "Import ZBsim"
    ImportGame,       // "Import": "Import ZbBJ" (not offered)
    Type,             // "Rules": "Type"
    Counts,
    Insure,
    Groups,
    Tables,
    Help,
    Exit,
};
// The editor's one band, the tool bar "SBar", in bar order.
const bands::BandSet& playEditorBands();

struct EditorPageInfo {
    int page;
    const char* heading;  // nullptr: the heading is left as it was
    int order;            // place in the page sequence
    int helpTopic;
};
// The editor's pages other than the start page.
const std::vector<EditorPageInfo>& editorPages();
const EditorPageInfo* editorPageInfo(int page);

// The effect of a change from the page at `previousOrder` to the page at
// `order` (0 before the first change).
int transitionEffect(int previousOrder, int order);

// How the caller opens the editor.
struct PlayEditorRequest {
    int curStrategy = 0;        // the strategy shown first (the seat's, or 0)
    bool directOpen = false;    // open the seat's strategy (settings' CurrentPlayStrategy) at once
    bool attachOnExit = false;  // the strategy last opened or created becomes the seat's on exit
    bool defineCalled = true;   // "Use Insurance Hand Table" may be chosen
};

// What the Open/Create page looks like when prepared.
struct OpenPageLayout {
    bool forNew = false;
    std::string instruction;
    std::string initCaption;  // "Open" or "Init"
    bool fileButtons = false;  // Delete, Rename and Restore shown
    bool nameFrame = false;    // the strategy-name frame shown
};

// Everything the editor shows or asks.
class PlayEditorUi {
public:
    virtual ~PlayEditorUi() = default;

    // Messages, questions, the new name of a rename and the help: the one
    // way to ask the user.
    virtual AskUser& ask() = 0;

    // Page changes: the page is shown with the effect; the heading changes
    // unless it is null; the page sound plays when `sound` is set.
    virtual void changePage(int page, int effect, const char* heading, bool sound) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setToolPressed(const std::string& key, bool pressed) = 0;
    virtual void setInsuranceToolEnabled(bool enabled) = 0;
    virtual void hideToolBar() = 0;
    virtual void prepareOpenPage(const OpenPageLayout& layout) = 0;
    virtual void showTree(const StrategyTree& tree) = 0;
    // The count pages show `pages`; `collectPages` copies the controls back.
    virtual void showPages(const CountPages& pages) = 0;
    virtual void collectPages(CountPages& pages) = 0;

    virtual void greet(int screen) = 0;
    // The user called the assistant back on `screen`.
    virtual void recallAssistant(int screen) = 0;

    // The counting-by-inference table editor; changes `record` when the
    // user saves there.
    virtual void editCountInference(CountInferenceRecord& record) = 0;
    // The decision-table chooser, the composition-dependent index editor and
    // the two imports.
    virtual void openTableChooser() = 0;
    virtual void openCompositionEditor(int cdGroup) = 0;
    virtual void openImport(bool fromGameProgram) = 0;

    virtual void closeWindow() = 0;
};

// The program state the editor needs.
struct PlayEditorEnvironment {
    std::filesystem::path dataFolder;
    // The settings, read only; a change goes through updateSettings, which
    // keeps it by the settings' save policy and returns false when the save
    // failed (the user has been told).
    const SettingsRecord* settings = nullptr;
    std::function<bool(const std::function<void(SettingsRecord&)>&)> updateSettings;
    bool showFileNumbers = false;
    bool assistantOff = false;
};

// What a selection of the tree holds for the buttons of the Open/Create page.
struct TreeSelection {
    std::vector<std::string> selectedKeys;  // every selected node, in order
    bool firstHasChildren = false;          // the first selected node is a group with children
    std::string focusedKey;                 // the node with the selection focus
    std::string focusedText;
};

class PlayEditor {
public:
    PlayEditor(PlayEditorEnvironment environment, PlayEditorUi& ui, const PlayEditorRequest& request);

    // The window's load: reads the strategy to show, lays out the pages and
    // opens the seat's strategy in the direct-open mode.
    void load();
    // A tool of the tool bar or a button of the start page, by its key; a
    // key no tool has is noted and the open strategy written back, nothing
    // else.
    void doFlip(const std::string& key);
    // A tool by what it does.
    void doFlip(PlayTool tool);
    // Init / Open, and a double click in the tree.
    void init(const TreeSelection& selection, const std::string& nameText);
    void deleteSelection(const TreeSelection& selection);
    void rename(const TreeSelection& selection);
    void restore(const TreeSelection& selection);
    // The insurance page's "Composition Dependent" button.
    void compositionDependent();
    // A click on the side-count page's frame outside its boxes.
    void sideCountFrameClicked() { doFlip("new"); }
    // The window unloads: the result is handed back.
    void unload();

    // --- state
    int curStrategy() const { return curStrategy_; }
    bool lastWasInference() const { return lastWasInference_; }
    bool strategyOpen() const { return strategyOpen_; }
    const std::string& editorPage() const { return editorPage_; }
    int helpTopic() const { return helpTopic_; }
    int assistantScreen() const { return assistantScreen_; }
    bool handTableAllowed() const { return request_.defineCalled; }
    const StrategyTree& tree() const { return tree_; }

    // The working records and the count pages, shared with the decision-
    // table windows.
    PlayStrategyRecord& strategy() { return strategy_; }
    PlayStrategyExtension& extension() { return extension_; }
    CountPages& pages() { return pages_; }
    const CountInferenceRecord& inference() const { return inference_; }

private:
    enum class PageMode { None, New, Open };

    bool saveCountPagesToFile();
    void runTool(PlayTool tool);
    void prepareOpenPage(bool forNew);
    void doTran1(int page);
    void unCheck();
    void loadTree();
    bool openPlayStrategy(int number, const std::string& nameText);
    void openInference(int number, const std::string& nameText);
    std::optional<int> takeNewNumber();
    std::string displayName() const;

    PlayEditorEnvironment env_;
    PlayEditorUi& ui_;
    PlayEditorRequest request_;

    std::string editorPage_;
    PageMode pageMode_ = PageMode::None;
    std::string pressedTool_;
    bool strategyOpen_ = false;
    int openNumber_ = -1;
    int curStrategy_ = 0;
    bool lastWasInference_ = false;
    int pageNumber_ = kEditorStartPage;
    int pageOrder_ = 0;
    int prevPageOrder_ = 0;
    int assistantScreen_ = kEditorStartScreen;
    int helpTopic_ = kHelpOpenCreate;  // until a tool is used: the starting page's

    PlayStrategyRecord strategy_;
    PlayStrategyExtension extension_;
    CountInferenceRecord inference_;
    CountPages pages_;
    StrategyTree tree_;
};

}  // namespace zb::strategy

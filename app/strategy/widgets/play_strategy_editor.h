// The playing-strategy editor `frmdefine` ("Define Playing Strategy"): a
// modal window with a tool bar and one page at a time (start page,
// Open/Create page, counts, insurance, type of strategy, group indexes,
// side-count cards), on the shell both strategy editors share. It shows what
// PlayEditor decides and hands its controls' values to it; it holds no rules
// of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/strategy/logic/play_editor.h"
#include "app/strategy/widgets/strategy_editor_shell.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::strategy {

class StrategyTreeModel;

// The windows of other areas and of the decision tables that the editor
// opens; the program wires them. One that is not wired tells the user that
// it is not available.
struct PlayEditorLinks {
    // "Counting by Inference": edits the record; changes it only when the
    // user saves there.
    std::function<void(QWidget* owner, CountInferenceRecord& record)> editCountInference;
    // The decision-table chooser on the open strategy.
    std::function<void(QWidget* owner, PlayEditor& editor)> openTableChooser;
    // The composition-dependent index editor for a group.
    std::function<void(QWidget* owner, PlayEditor& editor, int cdGroup)> openCompositionEditor;
    // The imports ("Import ZBsim" and, when `fromGameProgram`, "Import ZbBJ").
    std::function<void(QWidget* owner, bool fromGameProgram)> openImport;
    // Strategy trees add each user strategy's file name to its caption.
    bool showFileNumbers = false;
};

class PlayStrategyEditor : public StrategyEditorShell, private PlayEditorUi {
    Q_OBJECT
public:
    PlayStrategyEditor(AppContext& context, const PlayEditorRequest& request, PlayEditorLinks links = {},
                       QWidget* parent = nullptr);
    ~PlayStrategyEditor() override;

    // The result: the strategy last opened or created (the caller's number
    // when none was), and whether it was a counting-by-inference strategy.
    int curStrategy() const { return editor_->curStrategy(); }
    bool lastWasInference() const { return editor_->lastWasInference(); }

    PlayEditor& editor() { return *editor_; }

    // --- controls, named as the window's design names them (the tool bar
    // BetBar is the shell's)
    QLabel* heading = nullptr;  // WebBar(6)
    QTreeView* SST = nullptr;
    QLineEdit* optname = nullptr;
    QLabel* instruction = nullptr;  // SSPanel1(2)
    QPushButton* cmdinit = nullptr;
    QPushButton* CmdDel = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdRestore = nullptr;
    grid::GridView* G10 = nullptr;
    grid::GridView* G11 = nullptr;
    grid::GridView* G12 = nullptr;
    grid::GridView* G13 = nullptr;
    grid::GridView* GG = nullptr;
    QCheckBox* optHalves = nullptr;
    QCheckBox* optRB = nullptr;
    QCheckBox* optMarrIns = nullptr;
    QPushButton* optSingle = nullptr;    // optcc(1) "&Single"
    QPushButton* optAdvanced = nullptr;  // optcc(0) "&Advanced"

private:
    // StrategyEditorShell
    void toolClicked(const bands::Tool& tool) override;
    void exitRequested() override;

    // PlayEditorUi
    AskUser& ask() override { return askUser(); }
    void changePage(int page, int effect, const char* heading, bool sound) override;
    void setCaption(const std::string& caption) override;
    void setToolPressed(const std::string& key, bool pressed) override;
    void setInsuranceToolEnabled(bool enabled) override;
    void hideToolBar() override;
    void prepareOpenPage(const OpenPageLayout& layout) override;
    void showTree(const StrategyTree& tree) override;
    void showPages(const CountPages& pages) override;
    void collectPages(CountPages& pages) override;
    void greet(int screen) override;
    void recallAssistant(int screen) override;
    void editCountInference(CountInferenceRecord& record) override;
    void openTableChooser() override;
    void openCompositionEditor(int cdGroup) override;
    void openImport(bool fromGameProgram) override;
    void closeWindow() override;

    QWidget* buildOpenPage();
    QWidget* buildCountsPage();
    QWidget* buildInsurancePage();
    QWidget* buildTypePage();
    QWidget* buildGroupsPage();
    QWidget* buildSideCountPage();
    void showRedBlackRows(bool on);
    void showSingleOrAdvanced(bool advanced);
    void showInsuranceGrids();
    TreeSelection treeSelection() const;
    void notAvailable(const char* what);

    PlayEditorLinks links_;
    std::unique_ptr<PlayEditor> editor_;
    StrategyTreeModel* treeModel_ = nullptr;
    QButtonGroup* divisorGroup_ = nullptr;    // optd(0..4)
    QButtonGroup* insuranceGroup_ = nullptr;  // opti(0..3)
    QCheckBox* affecting_[4] = {};            // optx(0), optx(200), optx(6), optx(23)
    QCheckBox* sideCount_[10] = {};           // OptSC(0..9)
    QGroupBox* nameFrame_ = nullptr;
    bool advanced_ = false;
    bool filling_ = false;
};

}  // namespace zb::strategy

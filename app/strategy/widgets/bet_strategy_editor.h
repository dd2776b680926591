// The betting-strategy editor `FRMSIMBET` ("Betting Strategy"): a modal
// window with a tool bar and seven pages (Basic table and cover options,
// Last Hand Activity table, Advanced bet table, the strategy tree, the
// start page, back-counting, and an empty page after a save), on the shell
// both strategy editors share. It shows what BetEditor decides and passes
// every change of its controls to it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "app/strategy/logic/bet_editor.h"
#include "app/strategy/widgets/strategy_editor_shell.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeView;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::strategy {

class StrategyTreeModel;

// The set-up the editor attaches into: the caller's records in memory.
struct BetEditorTargets {
    SimSetupRecord* setup = nullptr;
    SeatSetupRecord* seats = nullptr;
    int* setupWizardStep = nullptr;
};

struct BetEditorLinks {
    bool showFileNumbers = false;
};

class BetStrategyEditor : public StrategyEditorShell, private BetEditorUi {
    Q_OBJECT
public:
    BetStrategyEditor(AppContext& context, BetEditorRequest request, BetEditorTargets targets = {},
                      BetEditorLinks links = {}, QWidget* parent = nullptr);
    ~BetStrategyEditor() override;

    const BetEditorResult& result() const { return editor_->result(); }
    BetEditor& editor() { return *editor_; }

    // --- controls, named as the window's design names them (the tool bar
    // BetBar and the page stack vtab2 are the shell's)
    QLabel* heading = nullptr;
    QLabel* warning = nullptr;  // text1(2)
    QTreeView* SST = nullptr;
    QLineEdit* optname = nullptr;
    QPushButton* cmdInit = nullptr;
    QPushButton* cmdAttach = nullptr;
    QPushButton* cmdDefine = nullptr;
    QPushButton* CmdDel = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdExit2 = nullptr;
    QPushButton* wizBack = nullptr;  // wiz(0)
    QPushButton* wizNext = nullptr;  // wiz(1)
    grid::GridView* GB = nullptr;
    grid::GridView* G1 = nullptr;
    grid::GridView* G2 = nullptr;
    grid::GridView* GW = nullptr;    // GW(0..3) as the rows of one grid
    QComboBox* startPlay = nullptr;  // comb(3)
    QComboBox* stopPlay = nullptr;   // comb(4)
    std::map<int, QSpinBox*> sp;
    std::array<QCheckBox*, 5> cover{};  // opta, optb, opte, optf, optf2
    QCheckBox* optr = nullptr;
    QCheckBox* optr2 = nullptr;
    QCheckBox* optrun = nullptr;
    QCheckBox* optrun2 = nullptr;
    QCheckBox* optLRB = nullptr;
    QCheckBox* optbyDepth = nullptr;
    QCheckBox* optOnce = nullptr;
    QCheckBox* OptForce = nullptr;
    QCheckBox* optcut = nullptr;

private:
    // StrategyEditorShell
    void toolClicked(const bands::Tool& tool) override;
    void exitRequested() override;
    // The batch's Wonging window is left by Escape as by its Exit.
    bool escapeLeaves() const override { return editor_ && editor_->backCountingOnly(); }

    // BetEditorUi
    AskUser& ask() override { return askUser(); }
    void setCaption(const std::string& caption) override;
    void changePage(int page, int effect, bool sound) override;
    void showPage(int page) override;
    void setToolChecked(const std::string& tool, bool checked) override;
    void setToolAvailable(const std::string& tool, bool available) override;
    void setToolBarVisible(bool visible) override;
    void setTabCaptions(const std::string& captions) override;
    void setWarningBanner(bool visible) override;
    void setWizardButtons(bool visible, const std::string& seatText) override;
    void prepareTreePage(const BetTreePageLayout& layout) override;
    void showTree(const StrategyTree& tree, const std::string& selectKey) override;
    void showView(const BetView& view) override;
    void focusBetCell(int gridRow, int gridColumn) override;
    void greet(int screen) override;
    void recallAssistant(int screen) override;
    void closeWindow() override;

    QWidget* buildBasicPage();
    QWidget* buildLastHandPage();
    QWidget* buildBetTablePage();
    QWidget* buildTreePage();
    QWidget* buildWongingPage();
    QSpinBox* addSpin(int index, int low, int high);
    void fillBetTable(const BetView& view);
    TreeSelection treeSelection() const;

    BetEditorLinks links_;
    std::unique_ptr<BetEditor> editor_;
    StrategyTreeModel* treeModel_ = nullptr;
    QGroupBox* nameFrame_ = nullptr;
    QLabel* instruction_ = nullptr;
    QLabel* seatText_ = nullptr;  // WizTxt3
    QButtonGroup* wongOut_ = nullptr;
    QSpinBox* reentry_ = nullptr;
    QSpinBox* findTable_ = nullptr;
    QSpinBox* restricted_ = nullptr;
    QWidget* coverFrame_ = nullptr;
    bool filling_ = false;
};

}  // namespace zb::strategy

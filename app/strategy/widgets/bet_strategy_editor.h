// The betting-strategy editor `FRMSIMBET` ("Betting Strategy"): a modal
// window with a tool bar and seven pages (Basic table and cover options,
// Last Hand Activity table, Advanced bet table, the strategy tree, the
// start page, back-counting, and an empty page after a save). It shows what
// BetEditor decides and passes every change of its controls to it.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/strategy/logic/bet_editor.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolBar;
class QTreeView;

namespace zb {
class AppContext;
}

namespace zb::strategy {

class StrategyTreeModel;
class ValueGrid;

// The set-up the editor attaches into: the caller's records in memory.
struct BetEditorTargets {
    SimSetupRecord* setup = nullptr;
    SeatSetupRecord* seats = nullptr;
    int* setupWizardStep = nullptr;
};

struct BetEditorLinks {
    std::function<void(QWidget* owner, int topic)> showHelp;
    bool showFileNumbers = false;
};

class BetStrategyEditor : public QDialog, private BetEditorUi {
    Q_OBJECT
public:
    BetStrategyEditor(AppContext& context, BetEditorRequest request, BetEditorTargets targets = {},
                      BetEditorLinks links = {}, QWidget* parent = nullptr);
    ~BetStrategyEditor() override;

    const BetEditorResult& result() const { return editor_->result(); }
    BetEditor& editor() { return *editor_; }

    int shownPage() const;
    QAction* tool(const std::string& name) const;

    // --- controls, named as the window's design names them
    QToolBar* BetBar = nullptr;
    QLabel* heading = nullptr;
    QStackedWidget* vtab2 = nullptr;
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
    ValueGrid* GB = nullptr;
    ValueGrid* G1 = nullptr;
    QTableWidget* G2 = nullptr;
    ValueGrid* GW = nullptr;  // GW(0..3) as the rows of one grid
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // BetEditorUi
    void showMessage(const std::string& text) override;
    bool confirm(const std::string& title, const std::string& text, bool noIsDefault) override;
    void inform(const std::string& text) override;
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
    void showHelp(int topic) override;
    void greet(int screen) override;
    void recallAssistant(int screen) override;
    std::optional<std::string> askNewName(const std::string& current, std::size_t maxLength) override;
    void closeWindow() override;

    QWidget* buildBasicPage();
    QWidget* buildLastHandPage();
    QWidget* buildBetTablePage();
    QWidget* buildTreePage();
    QWidget* buildStartPage();
    QWidget* buildWongingPage();
    QSpinBox* addSpin(int index, int low, int high);
    void fillBetTable(const BetView& view);
    TreeSelection treeSelection() const;

    AppContext& context_;
    BetEditorLinks links_;
    std::unique_ptr<BetEditor> editor_;
    StrategyTreeModel* treeModel_ = nullptr;
    std::map<std::string, QAction*> tools_;
    std::map<int, QWidget*> pages_;
    QWidget* nameFrame_ = nullptr;
    QLabel* instruction_ = nullptr;
    QLabel* seatText_ = nullptr;  // WizTxt3
    QButtonGroup* wongOut_ = nullptr;
    QSpinBox* reentry_ = nullptr;
    QSpinBox* findTable_ = nullptr;
    QSpinBox* restricted_ = nullptr;
    QWidget* coverFrame_ = nullptr;
    bool filling_ = false;
    bool closing_ = false;
};

}  // namespace zb::strategy

// The attach-playing-strategy window `frmsystems` ("Attach Playing
// Strategy"): the catalogue of playing strategies, the rule variants, index
// set and index range the chosen strategy's tables are built with, a view of
// those tables, and the way into the strategy definition window. Every way
// out but "Define/Edit Strategy" attaches what is chosen; the choice is left
// in the settings (`CurrentPlayStrategy`, table decks, rule cells, range)
// and in the session (name, index set, tables).
#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <memory>

#include "app/strategy/logic/attach_chooser.h"
#include "app/strategy/widgets/strategy_table_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace zb {
class AppContext;
}

namespace zb::strategy {

class StrategyTreeModel;

struct AttachWindowRequest {
    AttachRequest attach;
    bool useSeatTables = false;  // the set-up's "Use specified tables even if not correct for rules"
    int deckSpinner = 1;         // the set-up's deck count
    int* wizardStep = nullptr;   // the set-up wizard's step, moved by "< Back" and "Next >"
};

struct AttachWindowLinks {
    // The strategy definition window; returns the strategy last opened or
    // created there (0 for none). Without it the window opens the playing
    // editor itself.
    std::function<int(QWidget* owner, bool adoptDefined)> openDefine;
    StrategyTableLinks tableLinks;
    std::function<void(QWidget* owner)> showHelp;
};

class AttachStrategyWindow : public QDialog, private AttachChooserUi {
    Q_OBJECT
public:
    AttachStrategyWindow(AppContext& context, StrategySession& session, AttachWindowRequest request,
                         AttachWindowLinks links = {}, QWidget* parent = nullptr);
    ~AttachStrategyWindow() override;

    AttachChooser& chooser() { return *chooser_; }
    // True when the window was left through "Define/Edit Strategy".
    bool defineUsed() const { return chooser_->defineUsed(); }

    // --- controls, named as the window's design names them
    QLabel* pnlsys0 = nullptr;
    QLabel* WizTxt = nullptr;
    QLabel* WizTxt2 = nullptr;
    QTreeView* SST = nullptr;
    QLabel* t1 = nullptr;
    QLabel* pnlsys1 = nullptr;
    QGroupBox* SSPanel1[3] = {};
    QLabel* pnlM2 = nullptr;
    std::map<int, QCheckBox*> optx;
    QLineEdit* txtrange = nullptr;   // "To:"
    QLineEdit* txtrange2 = nullptr;  // "From:"
    QPushButton* cmdtable = nullptr;
    QPushButton* cmddefine = nullptr;
    QPushButton* cmdexit = nullptr;
    QPushButton* wiz[2] = {};
    QPushButton* cmdhelp = nullptr;

    // A node chosen by the user.
    void chooseNode(const std::string& key);
    // The window asks for no close box; Escape does nothing.
    void reject() override {}

protected:
    // A close box the window system shows anyway leaves the window as
    // "Attach" does.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The strategy-table window, view only; runs it modally.
    void openTables() override;
    int openDefine(bool adoptDefined) override;

private:
    AskUser& ask() override;
    void showTree(const StrategyTree& tree, const std::string& selectKey) override;
    void showView(const AttachViewState& view) override;
    void greet(int screen) override;
    void closeWindow() override;

    AppContext& context_;
    StrategySession& session_;
    AttachWindowRequest request_;
    AttachWindowLinks links_;
    StrategyTreeModel* treeModel_ = nullptr;
    bool showingTree_ = false;
    std::unique_ptr<AttachChooser> chooser_;
};

}  // namespace zb::strategy

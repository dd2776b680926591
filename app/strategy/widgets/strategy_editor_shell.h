// The window both strategy editors are built on: a modal dialog with the
// editor's tool bar "SBar" (built from its band by the one band builder, a
// click running the tool's command), a stack of numbered pages, the start
// page of three big buttons, the parts of the Open/Create page (instruction,
// strategy name, strategy tree), and the one way to ask the user. Enter
// reaches no control as a character, Escape does not leave (unless the
// window says it does: then it goes the editor's way out), and closing the
// frame goes the editor's own way out; the window closes once, when the
// editor says so.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "common/toolbands/tool_bands.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QTreeView;
class QVBoxLayout;

namespace zb {
class AppContext;
class AskUser;
namespace bands {
class BandWidgets;
}
}  // namespace zb

namespace zb::strategy {

class StrategyTreeModel;

class StrategyEditorShell : public QDialog {
    Q_OBJECT
public:
    // The page shown (a page number of the editor); -1 for none.
    int shownPage() const;
    // A tool of the tool bar by its name; nullptr for none.
    QAction* tool(const std::string& name) const;

    QToolBar* BetBar = nullptr;  // the tool bar "SBar"

protected:
    StrategyEditorShell(AppContext& context, const char* objectName, const bands::BandSet& bands,
                        QWidget* parent);
    ~StrategyEditorShell() override;

    // A click on a tool of the bar.
    virtual void toolClicked(const bands::Tool& tool) = 0;
    // The frame was closed: the editor's own way out.
    virtual void exitRequested() = 0;
    // Whether Escape goes the editor's own way out too (a window of one
    // page that another window opens, as the batch's Wonging window).
    virtual bool escapeLeaves() const { return false; }

    // --- pages
    // The stack of pages, for the window's layout.
    QStackedWidget* pages() const { return pages_; }
    void addPage(int number, QWidget* page);
    void showPageNow(int number);
    // The start page: `title` over "New strategy", "Open strategy" and "Sim
    // Assistant", which run `run` with "new", "open" and "Wizard"; `heading`
    // above all when given.
    QWidget* buildStartPage(const QString& title, std::function<void(const std::string&)> run,
                            QLabel* heading = nullptr);
    // The Open/Create page's parts, laid out as a column beside the tree.
    struct OpenPageParts {
        QLabel* instruction = nullptr;
        QGroupBox* nameFrame = nullptr;
        QLineEdit* name = nullptr;
        QTreeView* tree = nullptr;
        StrategyTreeModel* model = nullptr;
        QVBoxLayout* column = nullptr;  // the column: the window adds its buttons here, then a stretch
    };
    OpenPageParts buildOpenPageParts(QWidget* page, QLayout* into, int nameMaxLength);
    static QPushButton* plainButton(const QString& caption, QWidget* parent);

    // --- the tool bar
    bands::BandWidgets& bands() { return *bands_; }

    // --- services
    AskUser& askUser();
    AppContext& context() { return context_; }

    // --- closing
    bool closing() const { return closing_; }
    // Closes the window (accepted), once.
    void finish();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    AppContext& context_;
    bands::BandWidgets* bands_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::map<int, QWidget*> pageNumbers_;
    bool closing_ = false;
};

}  // namespace zb::strategy

// The strategy-table window `frmtabhn` ("Strategy Tables"): the six
// decision tables of the current strategy, one at a time, and a page of the
// strategy's point values, starting counts and insurance settings. Opened
// view only (tabs, printing) or to edit one table (pens, typed indexes,
// special plays); it changes only the session's decision tables and the
// strategy's composition-dependent rows in memory. Its "Charts" menu writes
// the next-card and hole-card charts (strategy_chart_writer.h).
#pragma once

#include <QDialog>
#include <functional>

#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/logic/table_display.h"
#include "app/strategy/logic/table_editing.h"

class QLabel;
class QLineEdit;
class QMenuBar;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;
class QWidget;

namespace zb {
class AppContext;
namespace bands {
class BandWidgets;
}
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::strategy {

struct StrategyTableLinks {
    // Replaces the composition-dependent index editor the window opens for
    // the session's kind.
    std::function<void(QWidget* owner)> openCompositionEditor;
    // The help of the composition-dependent index editor.
    std::function<void(QWidget* owner)> showHelp;
};

class StrategyTableWindow : public QDialog {
    Q_OBJECT
public:
    StrategyTableWindow(AppContext& context, StrategySession& session, StrategyTableLinks links = {},
                        QWidget* parent = nullptr);

    // --- controls, named as the window's design names them
    QMenuBar* menuBar = nullptr;
    QLabel* heading = nullptr;   // WebBar(24)
    QTabBar* vtab2 = nullptr;
    // The table, headed by the dealer's cards and the hands.
    grid::GridView* G1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* boxt[4] = {};        // boxt(4), boxt(5), boxt(6), boxt(0)
    QPushButton* SSCommand1 = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdexit = nullptr;
    QLineEdit* bluebox = nullptr;
    QToolButton* specialConditions = nullptr;
    QWidget* countsPage = nullptr;  // Panel3D1
    grid::GridView* G10 = nullptr;
    grid::GridView* G11 = nullptr;
    grid::GridView* G12 = nullptr;
    grid::GridView* G13 = nullptr;

    const TableView& view() const { return view_; }
    const Pen& pen() const { return pen_; }

    // Applies the pen to a cell (grid row and column from 1), as a left
    // press does; in a view-only window it is refused with a message.
    void pressCell(int gridRow, int gridColumn);
    // Stores the open entry.
    void commitCellEntry();
    void choosePanel(int panel);
    void chooseTool(const std::string& caption, int toolId);
    // The "Charts" menu: writes the next-card charts (or the hole-card
    // chart) into the data folder's chart folder and says what was written.
    void writeCharts(bool nextCard);
    // Print: the strategy tables report in the print preview.
    void cmdPrint_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    DisplayInputs displayInputs() const;
    void refresh();
    void fillCountsPage();
    void drawCell(int hand, int column);
    void openEntryBox(int gridRow, int gridColumn);
    void storeCode(int hand, int column, std::int16_t code, const std::string& text);
    void listSpecialActions();
    void runTool(const bands::Tool& tool);
    int tableColumns() const;

    AppContext& context_;
    StrategySession& session_;
    StrategyTableLinks links_;
    TableView view_;
    Pen pen_;
    bool editable_ = false;
    int entryHand_ = -1, entryColumn_ = -1;
    std::int16_t savedSplitCell_ = 0;
    bands::BandWidgets* menus_ = nullptr;  // "Special Conditions" and the pop-up menu
    QMenu* popMenu_ = nullptr;
    QRadioButton* opti_[4] = {};
};

}  // namespace zb::strategy

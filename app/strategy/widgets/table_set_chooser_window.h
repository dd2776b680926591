// The table-set chooser `frmmodify` ("Modify Tables"): a grid of buttons, one
// per table of each table set of the current playing strategy plus a copy
// button per set. A table button opens the strategy-table window to edit
// that table of that set; a copy button fills a set from its source set.
// The strategy file is saved after each change, unless the session says
// that nothing is to be saved. Opening a table and closing it unchanged is
// no change: it neither marks the table edited nor writes the file.
#pragma once

#include <QDialog>
#include <functional>

#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/logic/table_set_chooser.h"
#include "app/strategy/widgets/strategy_table_window.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zb {
class AppContext;
}

namespace zb::strategy {

struct TableSetChooserLinks {
    StrategyTableLinks tableLinks;                    // for the strategy-table window it opens
    std::function<void(QWidget* owner)> showHelp;     // the chooser's help topic
};

class TableSetChooserWindow : public QDialog {
    Q_OBJECT
public:
    // Works on the session's strategy (record and extension) and saves it as
    // strategy `session.curStrategy`. The button states are `states`, which
    // the caller fills (from the strategy's stored states, or the playing
    // editor's working copy); the chooser writes edited and copied states
    // into it.
    TableSetChooserWindow(AppContext& context, StrategySession& session, ChooserStates& states,
                          TableSetChooserLinks links = {}, QWidget* parent = nullptr);

    // --- controls, named as the window's design names them
    QWidget* bigbox = nullptr;
    QRadioButton* opts[2] = {};
    QCheckBox* OptDBX = nullptr;
    QCheckBox* OptES = nullptr;
    QLabel* decksLabel = nullptr;
    QLabel* deckHeadings[6] = {};
    QLabel* SSPanel1 = nullptr;
    QLabel* statbox = nullptr;
    QPushButton* cmdcancel = nullptr;
    QPushButton* cmdhelp = nullptr;

    // A mouse button released over the grid, in the grid's pixels.
    void clickGrid(int x, int y);
    // `OpenChooserTable`: edits one table of a set (rows 0..5) or copies the
    // set (row 6).
    void openChooserTable(int set, int row);
    int deckSplit() const;

protected:
    void showEvent(QShowEvent* event) override;
    // The strategy-table window on the set being edited; runs it modally.
    virtual void editTable();

private:
    void drawChooser();
    void save();

    AppContext& context_;
    StrategySession& session_;
    ChooserStates& states_;
    TableSetChooserLinks links_;
    // The strategy as the file holds it: as the chooser found it, then as
    // it last wrote it.
    Bytes lastWritten_;
};

}  // namespace zb::strategy

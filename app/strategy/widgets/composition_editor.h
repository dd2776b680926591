// The composition-dependent index editor `frmCompDep` ("Composition
// Dependent Indexes "): the rows of one kind (hard hit/stand, hard double,
// surrender or insurance) of a playing strategy in memory, edited in a grid
// whose row count a spinner sets. The window can be left only with rows that
// pass the checks; whoever opened it saves the strategy.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "app/strategy/logic/composition_indexes.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::strategy {

class CompositionEditor : public QDialog {
    Q_OBJECT
public:
    // `editable` is false when the table windows were opened only to look:
    // then the rows can be read but not changed, and the window closes
    // without checking them.
    CompositionEditor(AppContext& context, PlayStrategyRecord& strategy, int kind, bool editable,
                      std::function<void(QWidget* owner)> showHelp = {}, QWidget* parent = nullptr);

    // --- controls, named as the window's design names them
    QLabel* text1 = nullptr;
    grid::GridView* GCD = nullptr;  // the rows, typed as they stand; read on Check and on the way out
    QSpinBox* sp5 = nullptr;
    QPushButton* cmdOptOK = nullptr;
    QPushButton* ssCancel = nullptr;
    QPushButton* cmdhelp = nullptr;

    // `ChkIt`: reads the grid into the strategy and checks every row; the
    // first failing row is shown.
    bool ChkIt();
    // `DoInd`: reads the grid into the strategy and shows the result.
    void DoInd();
    // `DoIndMaskCD`: shows the strategy's rows.
    void DoIndMaskCD();

    // Every way out (Exit, the close box, Escape) checks the rows first.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<CdRow> gridRows() const;
    void showRows(const std::vector<CdRow>& rows);
    void applyShares();

    AppContext& context_;
    PlayStrategyRecord& strategy_;
    int kind_;
    bool editable_;
    bool spinnerGuard_ = false;
    std::function<void(QWidget*)> showHelp_;
};

}  // namespace zb::strategy

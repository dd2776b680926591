// The bet report panel of the Quillam viewer: the title bar, the rule-set
// and deck lists, the report grid (one row per shuffle point), and Back,
// Print and help. The viewer hosts it over its own view: the lists show the
// viewer's state and hand each pick to the viewer; the viewer builds the
// report (app/quillam/viewer/bet_report.h) and hands it over to be shown.
#pragma once

#include <QWidget>

#include "app/quillam/viewer/bet_report.h"
#include "app/quillam/viewer/viewer_state.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zb {
struct ColourTheme;
class SettingsRecord;
namespace grid {
class GridView;
}

namespace quillam {

class pnlBets : public QWidget {
    Q_OBJECT
public:
    pnlBets(ColourTheme& theme, const SettingsRecord& settings, QWidget* parent = nullptr);

    // Shows the lists as the viewer's state holds them (no signal).
    void showChoices(const ViewerState& state);
    // Shows a report built.
    void showReport(const grid::GridDescription& report);

    QLabel* WebBar3 = nullptr;
    QLabel* WebBar5 = nullptr;
    QComboBox* OptRules3 = nullptr;
    QComboBox* OptDecks3 = nullptr;
    grid::GridView* GOP = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdPrint = nullptr;
    QToolButton* cmdhelp = nullptr;

protected:
    // The panel covers its parent's whole client area and follows its size.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void rulesChosen(int index);
    void decksChosen(int index);
    void backRequested();
    void printRequested(int reportKind);
    void helpRequested(int helpContext);

private:
    bool showing_ = false;
};

}  // namespace quillam
}  // namespace zb

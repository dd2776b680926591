// The viewer's tool bar CBar and what its tools open: the summary panel,
// the calculators, the parameters view, the reports in the print preview,
// the export and compare dialogs; the Back of the panels, the help. The
// decisions are viewer_toolbar.h's; this carries them out on the viewer.
// Its context menu lists every tool, so a user can show the hidden
// "Fernlow" (and hide others).
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "app/quillam/analysis/summary_table.h"
#include "app/quillam/viewer/viewer_toolbar.h"

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace zb {
class AppContext;
namespace bands {
class BandWidgets;
}

namespace quillam {

class ViewerAnalysisLink;
class frmQuillamb;
class pnlSumm;

class ViewerToolbarHost : public QObject {
    Q_OBJECT
public:
    ViewerToolbarHost(AppContext& ctx, frmQuillamb& viewer, ViewerAnalysisLink& link);
    ~ViewerToolbarHost() override;

    // The clicked tool, by its name (any case).
    void toolClick(const std::string& toolName);
    // Back from the summary or the bet report.
    void cmdBack_Click();
    // The help buttons: the window's help context, and HelpB(i) topic 550 + i.
    void cmdhelp_Click();
    void HelpB_Click(int i);

    QToolBar* CBar = nullptr;
    QMenu* PBand = nullptr;
    pnlSumm* summary = nullptr;
    std::map<std::string, QAction*> tools;  // by key
    ViewerPanels panels;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(ToolCommand command);
    void showPanels();
    void openSummary();
    void placeHelpButtons();
    void lookUpConditions();
    void openCalculators();
    void showParameters();
    void printReport();
    void printScreen();
    void printSummary(int reportKind);
    void compare();
    void toolsMenu(const QPoint& at);

    AppContext& ctx_;
    frmQuillamb& viewer_;
    ViewerAnalysisLink& link_;
    summary::SummaryViewer summaryViewer_;
    bands::BandWidgets* bands_ = nullptr;  // the bar CBar and the Print pop-up PBand
};

}  // namespace quillam
}  // namespace zb

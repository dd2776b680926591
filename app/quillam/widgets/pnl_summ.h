// The summary panel of the Quillam viewer: the table of every rule pair of
// one deck count against four penetrations and three bet spreads
// (app/quillam/analysis/summary_table.h), with its choices (table kind, deck
// count, back-counting, the optimal back-count search, the entry count), and
// Back, Print and help. The viewer hosts it over its own view and answers
// its signals; the panel builds the table itself from the viewer's controls.
#pragma once

#include <QWidget>
#include <filesystem>

#include "app/quillam/analysis/summary_table.h"
#include "app/quillam/analysis/viewer_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace zb {
struct ColourTheme;
class SettingsRecord;
namespace grid {
class GridView;
}

namespace quillam {

inline constexpr const char* kSummaryTitle = "     Quillam It! Summaries";
inline constexpr int kSummaryHelpContext = 103;
inline constexpr int kSummaryReportKind = 19;
inline constexpr int kSummaryGreeting = 121;

class pnlSumm : public QWidget {
    Q_OBJECT
public:
    // `controls` and `viewer` are the viewer's and must outlive the panel.
    pnlSumm(ViewerControls& controls, summary::SummaryViewer& viewer, std::filesystem::path dataFolder,
            ColourTheme& theme, const SettingsRecord& settings, QWidget* parent = nullptr);

    // Opens the summary on the viewer's deck list place: the deck list follows
    // it without a second build, the table is built once.
    void ShowSummary(int viewerDeckIndex);
    // Builds the whole table for the current choices.
    void DoSumm();
    // The table's choices as the panel's controls hold them.
    summary::SummaryChoices choices() const;

    bool TableRefreshEnabled = true;  // false while code sets the panel's controls
    bool ReadingBatch = false;        // the viewer reads a batch and sets the entry count's range
    int builds = 0;                   // tables built since the panel was made

    QLabel* WebBar1 = nullptr;
    QComboBox* OptTable = nullptr;
    QComboBox* OptDecks2 = nullptr;
    QCheckBox* OptBC2 = nullptr;
    QCheckBox* optCBC = nullptr;
    QSpinBox* XP6 = nullptr;
    grid::GridView* GS = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdPrint = nullptr;
    QToolButton* cmdhelp = nullptr;

signals:
    // The deck list moved to `index`: the viewer follows with its own list and
    // reads its tables before the panel builds.
    void deckChosen(int index);
    void backRequested();
    void printRequested(int reportKind);
    void helpRequested(int helpContext);
    void greet(int screen);
    void message(const QString& text);

private:
    ViewerControls& controls_;
    summary::SummaryViewer& viewer_;
    std::filesystem::path dataFolder_;
    grid::GridDescription table_;
    bool DeckSyncGuard = false;
};

}  // namespace quillam
}  // namespace zb

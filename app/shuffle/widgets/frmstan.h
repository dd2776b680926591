// The shuffle analysis "ZbShuffle Shuffle Analysis": runs the shuffle in
// memory over a fresh shoe and draws where each card went: the shoe before
// the shuffle as one stack picture, after it as another, and between them a
// line for every followed card, coloured by its segment, card or band; the
// number lists show the pairs of positions and copy them to the clipboard.
// With "Paint" ticked, the lines of a drawing pass appear one after another,
// one every kPaintInterval milliseconds, from the window's timer: the window
// answers meanwhile, a new pass starts the painting again, clearing "Paint"
// shows every line at once, and closing the window ends it.
// Modal. Its decisions are shuffle_analysis.h's; it reads no file and keeps
// its options in the settings record in memory ("Paint" and "Horizontal"
// start clear at every opening).
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <vector>

#include "app/shuffle/logic/shuffle_analysis.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace zb {

class AppContext;
namespace grid {
class GridView;
}

// The drawing area: the two stack pictures and the lines between them.
class AnalysisCanvas : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisCanvas(QWidget* parent = nullptr) : QWidget(parent) {}
    int cards = 52;
    bool horizontal = false;
    bool extendLines = true;
    std::vector<shuffle::FollowedCard> followed;
    std::size_t shown = 0;  // the followed cards whose lines are drawn, from the first

protected:
    void paintEvent(QPaintEvent* event) override;
};

class frmstan : public QDialog {
    Q_OBJECT
public:
    explicit frmstan(AppContext& context, QWidget* parent = nullptr);

    // Runs the shuffle again with a drawn discard share.
    void reshuffle();
    // One drawing pass.
    void DrawAnalysis();

    AnalysisCanvas* canvas = nullptr;
    std::array<QRadioButton*, 3> optP{};
    std::array<QRadioButton*, 3> optseg{};
    std::array<QRadioButton*, 2> optft{};
    std::array<QRadioButton*, 6> optcolor{};
    QCheckBox* OptExt = nullptr;
    QCheckBox* OptStrobe = nullptr;
    QCheckBox* OptShow = nullptr;
    QCheckBox* OptH = nullptr;
    std::array<QSpinBox*, 5> SP{};
    std::array<grid::GridView*, 2> List1{};
    std::array<QPushButton*, 2> cmdCopy{};
    std::array<shuffle::NumberList, 2> lists;
    // Draws the next line while "Paint" paints; idle otherwise.
    QTimer* paintTimer = nullptr;

    void done(int result) override;

private:
    bool run(int discards);
    shuffle::AnalysisOptions shownOptions() const;

    AppContext& ctx_;
    int decks_ = 6;
    bool loading_ = true;
    QWidget* listPanel_ = nullptr;
    std::array<QLabel*, 4> spinLabels_{};
};

}  // namespace zb

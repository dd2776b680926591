// The shuffle analysis window; see frmstan.h.
#include "app/shuffle/widgets/frmstan.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/shuffle/logic/shuffle_settings.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

constexpr int kAnalysisHelpTopic = 229;
constexpr const char* kShuffleFailed = "Shuffle failed. You can try again.";

QColor qColour(shuffle::Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

// A stack of `cards` cards seen from the side, upright, `breadth` wide: the
// top card 80 pixels high, then one pixel row per card, edges in two shades.
void drawStack(QPainter& p, int left, int top, int breadth, int cards) {
    const QRect topCard(left, top, breadth, shuffle::kStackPicMargin);
    p.fillRect(topCard, QColor(255, 255, 255));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(topCard.adjusted(0, 0, -1, -1));
    p.fillRect(topCard.adjusted(8, 8, -8, -8), QColor(160, 32, 32));
    for (int c = 1; c <= cards; ++c) {
        p.setPen(c % 2 ? QColor(240, 240, 232) : QColor(200, 200, 190));
        p.drawLine(left, top + shuffle::kStackPicMargin - 1 + c, left + breadth - 1,
                   top + shuffle::kStackPicMargin - 1 + c);
    }
}

}  // namespace

void AnalysisCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Upright: stacks left and right, positions down the page. Horizontal:
    // the same drawing turned, stacks above and below.
    const int length = horizontal ? width() : height();
    const int across = horizontal ? height() : width();
    if (horizontal) p.setTransform(QTransform(0, 1, 1, 0, 0, 0));
    const int breadth = std::min(shuffle::kStackPicBreadth, across / 3);
    const int top = std::max(0, (length - cards - shuffle::kStackPicMargin) / 2);
    drawStack(p, 0, top, breadth, cards);
    drawStack(p, across - breadth, top, breadth, cards);
    // Position q lies at the q-th card row under the top card.
    const int origin = top + shuffle::kStackPicMargin - 1;
    const std::size_t lines = std::min(shown, followed.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const shuffle::FollowedCard& f = followed[i];
        p.setPen(qColour(shuffle::xQBColor(f.colour)));
        p.drawLine(breadth, origin + f.before, across - breadth, origin + f.after);
        if (extendLines) {
            p.drawLine(5, origin + f.before, breadth - 5, origin + f.before);
            p.drawLine(across - breadth + 5, origin + f.after, across - 5, origin + f.after);
        }
    }
}

frmstan::frmstan(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmstan");
    setWindowTitle("ZbShuffle Shuffle Analysis");
    setModal(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 760);
    decks_ = std::clamp<int>(ctx_.shuffles.ShuffleScript.Size[1], 1, shuffle::kMostDecks);
    const int cards = shuffle::kCardsPerDeck * decks_;
    // The options kept from the last time, their first-use values written.
    shuffle::AnalysisOptions kept;
    ctx_.settings.update([&](SettingsRecord& s) { kept = shuffle::analysisOptions(s, cards); });

    auto* outer = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    canvas = new AnalysisCanvas;
    canvas->setObjectName("pic3");
    canvas->cards = cards;
    canvas->setMinimumSize(500, cards + shuffle::kStackPicMargin + 4);
    middle->addWidget(canvas, 1);
    listPanel_ = new QWidget;
    auto* lists = new QHBoxLayout(listPanel_);
    for (int k = 0; k < 2; ++k) {
        auto* column = new QVBoxLayout;
        List1[static_cast<std::size_t>(k)] = new grid::GridView;
        List1[static_cast<std::size_t>(k)]->setObjectName(QString("List1(%1)").arg(k));
        List1[static_cast<std::size_t>(k)]->setFixedWidth(110);
        column->addWidget(List1[static_cast<std::size_t>(k)], 1);
        cmdCopy[static_cast<std::size_t>(k)] = new QPushButton("Copy");
        cmdCopy[static_cast<std::size_t>(k)]->setObjectName(QString("cmdCopy(%1)").arg(k));
        column->addWidget(cmdCopy[static_cast<std::size_t>(k)]);
        lists->addLayout(column);
        connect(cmdCopy[static_cast<std::size_t>(k)], &QPushButton::clicked, this, [this, k] {
            QApplication::clipboard()->setText(
                QString::fromStdString(shuffle::copyText(this->lists[static_cast<std::size_t>(k)])));
        });
    }
    middle->addWidget(listPanel_);
    outer->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    // Visual options and the segment definition.
    auto* visual = new QGroupBox("Visual Options");
    auto* visualLayout = new QVBoxLayout(visual);
    OptExt = new QCheckBox("Extend Lines");
    OptExt->setChecked(kept.extendLines);
    OptStrobe = new QCheckBox("Paint");
    OptShow = new QCheckBox("Show Numbers");
    OptShow->setChecked(kept.showNumbers);
    OptH = new QCheckBox("Horizontal");
    for (auto* b : {OptExt, OptStrobe, OptShow, OptH})
        visualLayout->addWidget(b);
    paintTimer = new QTimer(this);
    paintTimer->setInterval(shuffle::kPaintInterval);
    connect(paintTimer, &QTimer::timeout, this, [this] {
        if (canvas->shown < canvas->followed.size()) ++canvas->shown;
        if (canvas->shown >= canvas->followed.size()) paintTimer->stop();
        canvas->update();
    });
    bottom->addWidget(visual);

    auto* segments = new QGroupBox("Segment Definition");
    auto* segLayout = new QGridLayout(segments);
    const char* segCaptions[3] = {"Seg Size && Num", "From && To Card", "Show it All"};
    for (int i = 0; i < 3; ++i) {
        optseg[static_cast<std::size_t>(i)] = new QRadioButton(segCaptions[i]);
        segLayout->addWidget(optseg[static_cast<std::size_t>(i)], i, 0, 1, 4);
    }
    optseg[static_cast<std::size_t>(kept.segmentMode)]->setChecked(true);
    const char* spinLabels[4] = {"Segment", "Seg. Size", "From Card", "To Card"};
    const int spinValues[5] = {kept.segmentNumber, kept.segmentSize, kept.fromCard, kept.toCard,
                               kept.bandSize};
    for (int i = 0; i < 5; ++i) {
        SP[static_cast<std::size_t>(i)] = new TypedSpinBox;
        SP[static_cast<std::size_t>(i)]->setObjectName(QString("SP(%1)").arg(i));
        SP[static_cast<std::size_t>(i)]->setRange(i == 4 ? 6 : 1, i == 4 ? 208 : cards);
        SP[static_cast<std::size_t>(i)]->setValue(spinValues[i]);
    }
    for (int i = 0; i < 4; ++i) {
        spinLabels_[static_cast<std::size_t>(i)] = new QLabel(spinLabels[i]);
        segLayout->addWidget(spinLabels_[static_cast<std::size_t>(i)], 3 + i / 2, (i % 2) * 2);
        segLayout->addWidget(SP[static_cast<std::size_t>(i)], 3 + i / 2, (i % 2) * 2 + 1);
    }
    bottom->addWidget(segments);

    auto* precision = new QGroupBox("Precision");
    auto* precisionLayout = new QVBoxLayout(precision);
    const char* precisionCaptions[3] = {"as Defined", "Sloppy", "Exact"};
    for (int i : {2, 0, 1}) {
        optP[static_cast<std::size_t>(i)] = new QRadioButton(precisionCaptions[i]);
        optP[static_cast<std::size_t>(i)]->setObjectName(QString("optP(%1)").arg(i));
        precisionLayout->addWidget(optP[static_cast<std::size_t>(i)]);
    }
    const int setupPrecision = std::clamp<int>(ctx_.CurSimSetup.ShufflePrecision, 0, 2);
    optP[static_cast<std::size_t>(setupPrecision)]->setChecked(true);
    auto* reshuffleButton = new QPushButton("&Reshuffle");
    reshuffleButton->setObjectName("Command3D1");
    precisionLayout->addWidget(reshuffleButton);
    bottom->addWidget(precision);

    auto* origin = new QGroupBox("Line Origin");
    auto* originLayout = new QVBoxLayout(origin);
    optft[0] = new QRadioButton("From Stack");
    optft[1] = new QRadioButton("To Stack");
    for (auto* b : optft)
        originLayout->addWidget(b);
    optft[static_cast<std::size_t>(kept.lineOrigin)]->setChecked(true);
    bottom->addWidget(origin);

    auto* colours = new QGroupBox("Colors");
    auto* coloursLayout = new QGridLayout(colours);
    const QString colourCaptions[6] = {"All Red", QString(QChar(0xBC)) + " Deck Bands", "By Card",
                                       "By SS:",  QString(QChar(0xBD)) + " Deck Bands", "One Deck Bands"};
    int row = 0;
    for (int i : {0, 5, 4, 1, 2, 3}) {
        optcolor[static_cast<std::size_t>(i)] = new QRadioButton(colourCaptions[i]);
        coloursLayout->addWidget(optcolor[static_cast<std::size_t>(i)], row++, 0);
    }
    coloursLayout->addWidget(SP[4], row - 1, 1);
    optcolor[static_cast<std::size_t>(kept.colourMode)]->setChecked(true);
    bottom->addWidget(colours);

    auto* buttons = new QVBoxLayout;
    auto* help = new QPushButton("Help");
    auto* exit = new QPushButton("E&xit");
    exit->setObjectName("cmdcancel");
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(exit);
    bottom->addLayout(buttons);
    outer->addLayout(bottom);

    auto redraw = [this] { DrawAnalysis(); };
    for (auto* b : optseg)
        connect(b, &QRadioButton::clicked, this, redraw);
    for (auto* b : optft)
        connect(b, &QRadioButton::clicked, this, redraw);
    for (auto* b : optcolor)
        connect(b, &QRadioButton::clicked, this, redraw);
    connect(OptExt, &QCheckBox::clicked, this, redraw);
    connect(OptStrobe, &QCheckBox::clicked, this, redraw);
    connect(OptH, &QCheckBox::clicked, this, redraw);
    connect(OptShow, &QCheckBox::clicked, this, [this] {
        listPanel_->setVisible(OptShow->isChecked());
        DrawAnalysis();
    });
    for (auto* s : SP)
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, redraw);
    // The From card never passes the To card.
    connect(SP[3], qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { SP[2]->setMaximum(v); });
    connect(SP[2], qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { SP[3]->setMinimum(v); });
    for (int i = 0; i < 3; ++i)
        connect(optP[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            ctx_.setup.edit([i](SimSetupRecord& s, SeatSetupRecord&) {
                s.ShufflePrecision = static_cast<std::int16_t>(i);
            });
            reshuffle();
        });
    connect(reshuffleButton, &QPushButton::clicked, this, [this] { reshuffle(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ctx_.ask().showHelp(kAnalysisHelpTopic); });

    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    listPanel_->setVisible(OptShow->isChecked());
    loading_ = false;
    if (!run(shuffle::firstDiscards(ctx_.shuffles.ShuffleScript))) ctx_.ShowMessage(kShuffleFailed);
    DrawAnalysis();
}

bool frmstan::run(int discards) {
    shuffle::UniformRandom random;
    const auto options = shuffle::designerOptions(ctx_.CurSimSetup, ctx_.CurSeatSetup);
    return shuffle::analysisRun(*ctx_.shuffles.piles, ctx_.shuffles.finalPile, ctx_.shuffles.ShuffleScript,
                                discards, options, random);
}

void frmstan::reshuffle() {
    shuffle::UniformRandom random;
    const int discards =
        shuffle::reshuffleDiscards(ctx_.shuffles.ShuffleScript, ctx_.CurSimSetup.ShufflePrecision, random);
    if (!run(discards)) {
        ctx_.ShowMessage(kShuffleFailed);
        return;
    }
    DrawAnalysis();
}

shuffle::AnalysisOptions frmstan::shownOptions() const {
    shuffle::AnalysisOptions o{};
    o.segmentNumber = SP[0]->value();
    o.segmentSize = SP[1]->value();
    o.fromCard = SP[2]->value();
    o.toCard = SP[3]->value();
    o.bandSize = SP[4]->value();
    for (int i = 0; i < 3; ++i)
        if (optseg[static_cast<std::size_t>(i)]->isChecked()) o.segmentMode = i;
    o.lineOrigin = optft[1]->isChecked() ? 1 : 0;
    for (int i = 0; i < 6; ++i)
        if (optcolor[static_cast<std::size_t>(i)]->isChecked()) o.colourMode = i;
    o.extendLines = OptExt->isChecked();
    o.showNumbers = OptShow->isChecked();
    return o;
}

void frmstan::DrawAnalysis() {
    if (loading_) return;
    const int cards = shuffle::kCardsPerDeck * decks_;
    const shuffle::AnalysisOptions o = shownOptions();
    const bool topDown = shuffle::CardsNumberedTopDown(ctx_.settings.Settings) == shuffle::kTrue;
    const bool bySegment = o.segmentMode == static_cast<int>(shuffle::SegmentMode::SizeAndNumber);
    // The spinners of the chosen way to pick the stretch.
    for (std::size_t i = 0; i < 4; ++i) {
        SP[i]->setVisible(bySegment == (i < 2));
        spinLabels_[i]->setVisible(bySegment == (i < 2));
    }
    SP[0]->setMaximum(bySegment ? shuffle::segmentCount(cards, o.segmentSize) : cards);
    shuffle::StretchChoice choice;
    choice.mode = static_cast<shuffle::SegmentMode>(o.segmentMode);
    choice.segmentSize = o.segmentSize;
    choice.segmentNumber = SP[0]->value();
    choice.fromCard = o.fromCard;
    choice.toCard = o.toCard;
    choice.topDown = topDown;
    const auto origin = static_cast<shuffle::LineOrigin>(o.lineOrigin);
    const auto followed = shuffle::followCards(
        *ctx_.shuffles.piles, ctx_.shuffles.finalPile, cards, origin, shuffle::followedStretch(cards, choice),
        static_cast<shuffle::Colouring>(o.colourMode), o.bandSize, topDown);
    canvas->followed = followed;
    canvas->horizontal = OptH->isChecked();
    canvas->extendLines = o.extendLines;
    // "Paint" draws the lines one after another from the timer; otherwise
    // all at once.
    if (OptStrobe->isChecked() && !followed.empty()) {
        canvas->shown = 0;
        paintTimer->start();
    } else {
        paintTimer->stop();
        canvas->shown = followed.size();
    }
    canvas->update();
    lists = shuffle::numberLists(followed, cards, origin, topDown);
    if (o.showNumbers)
        for (std::size_t k = 0; k < 2; ++k)
            List1[k]->setDescription(shuffle::numberGrid(lists[k]));
}

void frmstan::done(int result) {
    paintTimer->stop();
    const shuffle::AnalysisOptions shown = shownOptions();
    ctx_.settings.update([&](SettingsRecord& s) { shuffle::keepAnalysisOptions(s, shown); });
    QDialog::done(result);
}

}  // namespace zb

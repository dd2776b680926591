// The table-set chooser `frmmodify` ("Modify Tables"); see table_set_chooser_window.h.
#include "app/strategy/widgets/table_set_chooser_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {

// The help of a strategy's groups of decision tables.
constexpr int kTableSetHelpTopic = 212;

// The grid of buttons: 25 x 25 pixels, sets 0..5 at 62 x set + 6, set 6 at
// 410, row r at 30 x r; the row names sit to its left.
class ChooserGrid : public QWidget {
public:
    // Shared with the window, which shifts its column headings by the same width to keep them over
    // the buttons.
    static constexpr int kLabelWidth = 120;
    // The states are held by reference and read afresh at each paint, so a change needs only an
    // update() to show, and the owner must keep them alive as long as the grid.
    ChooserGrid(const ChooserStates& states, std::function<void(int, int)> released, QWidget* parent)
        : QWidget(parent), states_(states), released_(std::move(released)) {
        setFixedSize(kLabelWidth + 480, 30 * kChooserRows);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        static const char* const kRows[kChooserRows] = {" Hard Hit/Stand", " Soft Hit/Stand", " Hard Double",
                                                        " Soft Double",    " Split",          " Surrender",
                                                        " Copy"};
        static const QColor kPictures[5] = {QColor(0, 200, 0), QColor(255, 255, 0), QColor(255, 0, 0),
                                            QColor(0, 0, 255), QColor(192, 192, 192)};
        QPainter painter(this);
        for (int row = 0; row < kChooserRows; ++row) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(0, 30 * row, kLabelWidth, 25), Qt::AlignVCenter | Qt::AlignLeft, kRows[row]);
            for (int set = 0; set <= 6; ++set) {
                const std::int16_t state = chooserState(states_, set, row);
                // Set 6 is drawn whatever its state; the others only from 0.
                if (set < 6 && state < 0) continue;
                // Keeps the index inside the five colours. A negative state reaches this point
                // only for set 6 and takes the colour of kEdited.
                const int picture = std::clamp<int>(state, kEdited, kUnused);
                // Set 2 in row 3 lies at x = 120 + 62 * 2 + 6 = 250 and y = 90.
                const QRect button(kLabelWidth + (set < 6 ? 62 * set + 6 : 410), 30 * row, 25, 25);
                painter.fillRect(button, kPictures[picture]);
                painter.setPen(QColor(64, 64, 64));
                // An outline drawn with a pen reaches one pixel past its rectangle's size, so the
                // rectangle is shrunk by one to stay within the 25 pixels.
                painter.drawRect(button.adjusted(0, 0, -1, -1));
                painter.setPen(QColor(255, 255, 255));
                // White lines one pixel inside the top and left edges make the button look raised.
                painter.drawLine(button.topLeft() + QPoint(1, 1), button.topRight() + QPoint(-2, 1));
                painter.drawLine(button.topLeft() + QPoint(1, 1), button.bottomLeft() + QPoint(1, -2));
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        // The name column is taken off so that positions count from the grid's own origin: a
        // release at x = 250 is reported as 130. A release over the row names gives a negative x.
        released_(at.x() - kLabelWidth, at.y());
    }

private:
    const ChooserStates& states_;
    std::function<void(int, int)> released_;
};

QLabel* centred(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Builds the controls, colours them, then loads them from the session's strategy. The loading
// order at the end matters: the options are set before the check boxes are connected, and the
// image of the saved state is taken last.
TableSetChooserWindow::TableSetChooserWindow(AppContext& context, StrategySession& session, ChooserStates& states,
                                             TableSetChooserLinks links, QWidget* parent)
    : QDialog(parent), context_(context), session_(session), states_(states), links_(std::move(links)) {
    setObjectName("frmmodify");
    setWindowTitle("Modify Tables");
    setModal(true);
    // A reference, not a copy, so it sees what the check boxes later write into the session.
    PlayStrategyRecord& s = session_.strategy;

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("     Index Table Selection", this);
    heading->setObjectName("WebBar");
    heading->setFont(QFont("Verdana", 12, QFont::Bold));
    heading->setAutoFillBackground(true);
    heading->setMinimumHeight(28);
    layout->addWidget(heading);
    layout->addWidget(new QLabel("Select a table for modification", this));

    // Column headings over the grid, placed at the sets' pixels.
    auto* headings = new QWidget(this);
    headings->setFixedSize(ChooserGrid::kLabelWidth + 480, 60);
    const int left = ChooserGrid::kLabelWidth;
    auto place = [&](QLabel* label, int x, int y, int width) {
        label->setGeometry(left + x, y, width, 18);
        return label;
    };
    place(centred("Full Tables", headings), 0, 0, 4 * 62);
    // Runs from set 4 at 248 to just past set 6's button, which ends at 435: 410 + 31 - 248 = 193
    // pixels.
    place(centred("Modification Tables", headings), 4 * 62, 0, 410 + 31 - 4 * 62);
    place(centred("Stand Soft 17", headings), 0, 20, 2 * 62);
    place(centred("Hit Soft 17", headings), 2 * 62, 20, 2 * 62);
    place(centred("DD after Split", headings), 4 * 62, 20, 2 * 62);
    place(centred("No Hole Card", headings), 380, 20, 90);
    decksLabel = new QLabel("Decks:", headings);
    decksLabel->setGeometry(0, 40, left, 18);
    decksLabel->setAutoFillBackground(true);
    // A label 37 wide has its middle at 18.5, the same as a 25-pixel button that starts at 6, so
    // each heading is centred over its button.
    for (int set = 0; set < 6; ++set) deckHeadings[set] = place(centred("", headings), 62 * set, 40, 37);
    layout->addWidget(headings);

    bigbox = new ChooserGrid(states_, [this](int x, int y) { clickGrid(x, y); }, this);
    layout->addWidget(bigbox);

    SSPanel1 = new QLabel(
        "You have specified a Single Strategy. Only one set of tables is to be used for all rules/decks. Therefore, "
        "you need only fill in one set of tables using the buttons at the left.",
        this);
    SSPanel1->setWordWrap(true);
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->hide();
    layout->addWidget(SSPanel1);
    statbox = new QLabel("Loading", this);
    statbox->setAlignment(Qt::AlignCenter);
    statbox->setFrameShape(QFrame::Panel);
    statbox->hide();
    layout->addWidget(statbox);

    auto* options = new QGroupBox(this);
    auto* optionsLayout = new QVBoxLayout(options);
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
    opts[0] = new QRadioButton("Columns 1, 3  && 5 indicate single deck", options);
    opts[1] = new QRadioButton("Columns 1, 3  && 5 indicate 1 or 2 decks", options);
    optionsLayout->addWidget(opts[0]);
    optionsLayout->addWidget(opts[1]);
    auto* flags = new QHBoxLayout();
    OptDBX = new QCheckBox("Double Exposure", this);
    OptES = new QCheckBox("Early Surrender", this);
    flags->addWidget(OptDBX);
    flags->addWidget(OptES);
    flags->addStretch();
    optionsLayout->addLayout(flags);
    layout->addWidget(options);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    cmdcancel = new QPushButton("OK", this);
    cmdhelp = new QPushButton("?", this);
    cmdhelp->setFixedSize(34, 36);
    buttons->addWidget(cmdcancel);
    buttons->addWidget(cmdhelp);
    layout->addLayout(buttons);

    // The general scheme goes first, so that the separate colours set below are not painted over
    // by it.
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    paintHeadingStrip(heading, context_.theme);
    for (QWidget* w : std::initializer_list<QWidget*>{decksLabel, OptDBX, OptES}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, toQColor(context_.theme.colours.ThemeColour));
        w->setPalette(p);
        // Without this the widget would not fill its background, and the Window colour just set
        // would not show.
        w->setAutoFillBackground(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{bigbox, options}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, toQColor(context_.theme.colours.ThemeColour2));
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }

    // The deck headings show only for strategies with separate single-deck
    // and multiple-deck sets.
    const bool separateDecks = s.AffectingOptions[1] != 0;
    decksLabel->setVisible(separateDecks);
    for (QLabel* label : deckHeadings) label->setVisible(separateDecks);

    auto headingsFor = [this] {
        for (int set = 0; set < 6; ++set) deckHeadings[set]->setText(QString::fromStdString(deckHeading(set, deckSplit())));
    };
    // One connection is enough: the two buttons exclude each other, so choosing either one toggles
    // the first.
    connect(opts[0], &QRadioButton::toggled, this, headingsFor);
    // A stored value of 1 picks the second button, any other value the first.
    opts[s.SingleColumnsDecks == 1 ? 1 : 0]->setChecked(true);
    // Called directly because neither button was checked before: checking the second leaves the
    // first as it was, so no signal comes and the headings would stay blank.
    headingsFor();
    // Set before the connections below, so loading writes nothing back; otherwise a stored 1 would
    // be turned into -1.
    OptDBX->setChecked(s.DoubleExposure != 0);
    OptES->setChecked(s.EarlySurrender != 0);
    // On is stored as -1 and off as 0; readers test only for non-zero.
    connect(OptDBX, &QCheckBox::toggled, this, [this](bool on) { session_.strategy.DoubleExposure = on ? -1 : 0; });
    connect(OptES, &QCheckBox::toggled, this, [this](bool on) { session_.strategy.EarlySurrender = on ? -1 : 0; });
    // The image depends on the deck split, so it is taken after the radio button is chosen. Taken
    // earlier, an unchanged strategy could differ from it and be written for nothing.
    lastWritten_ = chooserImage(s, session_.extension, states_, deckSplit());
    connect(cmdcancel, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmdhelp, &QPushButton::clicked, this, [this] {
        if (links_.showHelp) links_.showHelp(this);
        else context_.ask().showHelp(kTableSetHelpTopic);
    });
    drawChooser();
}

void TableSetChooserWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (context_.assistant.AssistantCharacter) AssistantGreet(context_.assistant, 54);
}

// The one source of this value for the headings, the images and the saving, which therefore agree.
// It is 0 as well while neither button is checked.
int TableSetChooserWindow::deckSplit() const { return opts[1]->isChecked() ? 1 : 0; }

// Both the single-strategy note and the grid are derived from the states, so this has to follow a
// change to them.
void TableSetChooserWindow::drawChooser() {
    SSPanel1->setVisible(singleStrategyNote(states_));
    bigbox->update();
}

// The table layout follows the check box at the moment of the click, with 22 as the last column
// for double exposure and 9 otherwise. A click that hits no button opens nothing.
void TableSetChooserWindow::clickGrid(int x, int y) {
    session_.tables.doubleExposure = OptDBX->isChecked();
    session_.tables.lastColumn = session_.tables.doubleExposure ? 22 : 9;
    if (auto button = chooserButtonAt(states_, x, y)) openChooserTable(button->first, button->second);
}

void TableSetChooserWindow::openChooserTable(int set, int row) {
    PlayStrategyRecord& s = session_.strategy;
    session_.lastChosenTableSet = set;
    // Copying works directly on the strategy and opens no window; it then shares the redraw and
    // save at the end.
    if (row == kCopyRow) {
        copyTableSet(s, session_.extension, states_, set);
    } else {
        const std::int16_t stateBefore = chooserState(states_, set, row);
        // Taken before the state is marked as edited. Taken after it, a table that was only viewed
        // would differ from its own image below and count as changed.
        const Bytes setBefore = chooserImage(s, session_.extension, states_, deckSplit());
        chooserState(states_, set, row) = kEdited;
        // Read once, so that the set is unpacked into the session's tables and packed again with
        // the same layout.
        const bool doubleExposure = s.DoubleExposure != 0;
        tablesFromSet(s, session_.extension, set, doubleExposure, session_.tables);
        // The table window learns from the session which table to show and whether it may be
        // edited, so this and the kind must be set before it opens.
        session_.tablesEditable = true;
        session_.tableKind = tableKindOfChooserRow(row);
        // Shown while the table window is open (its modal loop paints it).
        statbox->show();
        session_.editedTableSet = set;
        session_.curStrategyName = trimBlanks(s.StrategyName);
        editTable();
        statbox->hide();
        // The set is written back however the window was closed, as its result is not looked at.
        tablesIntoSet(session_.tables, set, doubleExposure, s, session_.extension);
        // A table only looked at is not an edited one.
        chooserState(states_, set, row) = stateBefore;
        // The earlier state is back in place, so a difference can come only from the contents. A
        // table in state kUnused that is closed unchanged stays kUnused; one altered cell makes it
        // kEdited.
        if (chooserImage(s, session_.extension, states_, deckSplit()) != setBefore)
            chooserState(states_, set, row) = kEdited;
    }
    drawChooser();
    save();
}

// Runs the table window modally, so the caller can take the finished tables from the session as
// soon as this returns.
void TableSetChooserWindow::editTable() {
    StrategyTableWindow editor(context_, session_, links_.tableLinks, this);
    editor.exec();
}

void TableSetChooserWindow::save() {
    // Opening or viewing writes nothing: the file is written only when what
    // it would hold has changed.
    const Bytes image = chooserImage(session_.strategy, session_.extension, states_, deckSplit());
    // Compares with the last image that was written, so a change undone before the next save
    // causes no write.
    if (image == lastWritten_) return;
    // A failed save is reported; the tables stay as edited in memory.
    if (auto failure = saveChooserStrategy(context_.folders.data, session_.curStrategy, session_.strategy,
                                           session_.extension, states_, deckSplit(), session_.chooserNoSave))
        context_.ShowMessage(*failure);
    else
        lastWritten_ = image;
}

}  // namespace zb::strategy

// The composition-dependent index editor `frmCompDep` ("Composition Dependent Indexes "); see
// composition_editor.h.
#include "app/strategy/widgets/composition_editor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/table_editing.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {

// The help that explains composition-dependent play.
constexpr int kCompositionHelpTopic = 231;

// Column shares of the grid's width, hard hit/stand (with "Suit") and the
// other kinds.
constexpr double kHardStandShares[5] = {0.14, 0.14, 0.36, 0.14, 0.14};
constexpr double kOtherShares[4] = {0.17, 0.17, 0.38, 0.17};
constexpr int kCdRowTwips = 330;  // 22 pixels

}  // namespace

// Holds the strategy by reference, so the caller's record must outlive the window; accepted rows
// go straight into it and no copy is handed back. The grid is given its columns here without rows,
// and the first rows arrive from DoIndMaskCD at the very end, once the spinner's signal is
// connected.
CompositionEditor::CompositionEditor(AppContext& context, PlayStrategyRecord& strategy, int kind, bool editable,
                                     std::function<void(QWidget*)> showHelp, QWidget* parent)
    : QDialog(parent),
      context_(context),
      strategy_(strategy),
      kind_(kind),
      editable_(editable),
      showHelp_(std::move(showHelp)) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmCompDep");
    setWindowTitle("Composition Dependent Indexes ");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    text1 = new QLabel(QString::fromStdString("Use this table to add or edit " + cdKindName(kind_) +
                                              " composition dependent indexes. First, set the spinner below to the "
                                              "number of CD indexes desired."),
                       this);
    text1->setWordWrap(true);
    layout->addWidget(text1);

    // Suit is a column for hard hit/stand alone. gridRows and applyShares have to cope with both
    // widths, five columns here and four for the other kinds.
    const bool hardStand = kind_ == kCdHardStand;
    GCD = new grid::GridView(this);
    grid::GridDescription rows(0, hardStand ? 5 : 4);
    rows.setColHeadings(hardStand ? std::vector<std::string>{"Off", "Dlr", "Player", "Index", "Suit"}
                                  : std::vector<std::string>{"Off", "Dlr", "Player", "Index"});
    GCD->setEditStart(grid::GridView::EditStart::Usual);
    GCD->setDescription(std::move(rows));
    GCD->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: rgb(192, 192, 192); }");
    GCD->horizontalHeader()->setStretchLastSection(true);
    GCD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse and resize events of a scrolling view arrive at its viewport, not at the view itself,
    // so that is where eventFilter has to listen.
    GCD->viewport()->installEventFilter(this);
    layout->addWidget(GCD, 1);

    auto* countRow = new QHBoxLayout();
    auto* label = new QLabel("Number of CD Indexes:", this);  // Label1(6)
    label->setAutoFillBackground(true);
    countRow->addWidget(label);
    sp5 = new TypedSpinBox(this);
    // The record has room for kCdEntries rows of a kind, so the spinner cannot ask for more.
    sp5->setRange(0, PlayStrategyRecord::kCdEntries);
    countRow->addWidget(sp5);
    countRow->addStretch();
    layout->addLayout(countRow);

    auto* buttons = new QHBoxLayout();
    cmdOptOK = new QPushButton("E&xit", this);
    ssCancel = new QPushButton("&Check", this);
    cmdhelp = new QPushButton("?", this);
    cmdhelp->setFixedSize(34, 36);
    buttons->addWidget(cmdOptOK);
    buttons->addWidget(ssCancel);
    buttons->addStretch();
    buttons->addWidget(cmdhelp);
    layout->addLayout(buttons);
    resize(hardStand ? 460 : 400, 420);

    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    // The palette is read after the colour scheme has been applied, so the label keeps the
    // scheme's colours apart from the background set here.
    QPalette themed = label->palette();
    themed.setColor(QPalette::Window, toQColor(context_.theme.colours.ThemeColour));
    label->setPalette(themed);

    // setValue raises this signal too. spinnerGuard_ marks the changes the window makes itself, so
    // that they neither resize the rows nor bring up the view-only message.
    connect(sp5, qOverload<int>(&QSpinBox::valueChanged), this, [this](int count) {
        if (spinnerGuard_) return;
        if (!editable_) {
            context_.ShowMessage(kViewOnlyMessage);
            spinnerGuard_ = true;
            // Puts the spinner back to the count the strategy holds, since the refused step has
            // already changed the number on show.
            sp5->setValue(strategy_.CdIndexCounts[static_cast<std::size_t>(kind_)]);
            spinnerGuard_ = false;
            return;
        }
        // The rows are taken from the grid rather than the strategy, so text typed but not yet
        // checked is carried through a change of the count.
        std::vector<CdRow> rows = gridRows();
        setCdRowCount(rows, strategy_, kind_, count);
        showRows(rows);
    });
    connect(cmdOptOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(ssCancel, &QPushButton::clicked, this, [this] { ChkIt(); });
    // The opener's own help has priority; the fixed topic is used when no function was passed.
    connect(cmdhelp, &QPushButton::clicked, this, [this] {
        if (showHelp_) showHelp_(this);
        else context_.ask().showHelp(kCompositionHelpTopic);
    });
    DoIndMaskCD();
}

// Reads the cells as plain text, without judging them. In a four-column grid column 4 does not
// exist, so the suit comes back as an empty string instead of a read past the last column.
std::vector<CdRow> CompositionEditor::gridRows() const {
    std::vector<CdRow> rows;
    const grid::GridDescription& g = GCD->description();
    auto text = [&g](int r, int c) { return c < g.cols() ? g.text(r, c) : std::string(); };
    for (int r = 0; r < g.rows(); ++r)
        rows.push_back(CdRow{text(r, 0), text(r, 1), text(r, 2), text(r, 3), text(r, 4)});
    return rows;
}

// Rebuilds the whole grid from the given rows. The spinner is set from the strategy's count, not
// from the number of rows passed, so a caller that changes the count must have stored it in the
// strategy first.
void CompositionEditor::showRows(const std::vector<CdRow>& rows) {
    spinnerGuard_ = true;
    sp5->setValue(strategy_.CdIndexCounts[static_cast<std::size_t>(kind_)]);
    spinnerGuard_ = false;
    // The rows as typed; the program reads them on "Check" and on the way out.
    grid::GridDescription g(static_cast<int>(rows.size()), GCD->description().cols());
    g.setColHeadings(GCD->description().colHeadings());
    g.numberRows();
    for (int c = 0; c < g.cols(); ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    for (int r = 0; r < g.rows(); ++r) {
        g.setRowHeight(r, kCdRowTwips);
        const CdRow& row = rows[static_cast<std::size_t>(r)];
        const std::string cells[5] = {row.off, row.dealer, row.player, row.index, row.suit};
        for (int c = 0; c < g.cols(); ++c) {
            g.setText(r, c, cells[c]);
            // The description is new on every call, so the view-only state has to be given to its
            // cells again each time.
            g.cell(r, c).editable = editable_;
        }
    }
    GCD->setDescription(std::move(g));
    applyShares();
}

// Example for a kind without Suit and a viewport 400 pixels wide: Off and Dlr get 68 each, Player
// 152, and the stretched Index column fills the remaining 112.
void CompositionEditor::applyShares() {
    // Shares of the width; the last column takes what is left.
    const double* shares = kind_ == kCdHardStand ? kHardStandShares : kOtherShares;
    const int width = GCD->viewport()->width();
    for (int c = 0; c + 1 < GCD->description().cols(); ++c)
        GCD->setColumnWidth(c, static_cast<int>(shares[c] * width));
}

// Goes from the strategy to the grid, the opposite way to DoInd; text in the grid that has not
// been read into the strategy is replaced.
void CompositionEditor::DoIndMaskCD() { showRows(showCdRows(strategy_, kind_)); }

void CompositionEditor::DoInd() {
    if (!editable_) return;  // a view-only window changes nothing
    std::vector<CdRow> rows = gridRows();
    // The same rows are handed to the reader and then shown, so the grid and the spinner end up in
    // step with what the strategy now holds.
    readCdRows(rows, strategy_, kind_);
    showRows(rows);
}

bool CompositionEditor::ChkIt() {
    // A view-only check takes its rows from the strategy, and line by line it works against the
    // copy below, so pressing Check there cannot alter the caller's record.
    std::vector<CdRow> rows = editable_ ? gridRows() : showCdRows(strategy_, kind_);
    PlayStrategyRecord checked = strategy_;
    std::optional<std::string> failure = checkCdRows(rows, editable_ ? strategy_ : checked, kind_);
    // Shown before the message, so the user sees the rows as the check left them while reading
    // what failed.
    if (editable_) showRows(rows);
    if (failure) {
        context_.ShowMessage(*failure);
        return false;
    }
    return true;
}

// Exit, Escape and the close box reach QDialog through accept or reject, and both end here.
// Returning without calling the base leaves the window open, whatever result was asked for.
void CompositionEditor::done(int result) {
    // Rows that fail keep the window open; a view-only window changed
    // nothing and closes.
    if (editable_ && !ChkIt()) return;
    QDialog::done(result);
}

// The events are watched, not consumed: they go on to the base class, so the grid still reacts to
// a click after the message. Handling Resize here keeps the column shares when the user changes
// the window's size.
bool CompositionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GCD->viewport() && event->type() == QEvent::MouseButtonRelease && !editable_)
        context_.ShowMessage(kViewOnlyMessage);
    if (watched == GCD->viewport() && event->type() == QEvent::Resize) applyShares();
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb::strategy

// The count-table windows of a set-up; see count_table_window.h.
#include "app/strategy/widgets/count_table_window.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/count_tables.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/file_dialogs.h"

namespace zb::strategy {

namespace {

constexpr int kCountRowTwips = 300;                // 20 pixels
constexpr grid::Colour kWorkedOutBack = 0xF0F0F0;  // the ranges the window works out

// The file chooser used when the caller supplies none. An empty string means the user cancelled,
// which save and load both test for.
std::string chooseFile(QWidget* owner, bool save, const std::string& title, const std::string& extension,
                       const std::string& folder) {
    const QString filter = QString::fromStdString("*." + extension);
    QString path = save ? QFileDialog::getSaveFileName(owner, QString::fromStdString(title),
                                                       QString::fromStdString(folder), filter, nullptr,
                                                       fileDialogOptions())
                        : QFileDialog::getOpenFileName(owner, QString::fromStdString(title),
                                                       QString::fromStdString(folder), filter, nullptr,
                                                       fileDialogOptions());
    if (path.isEmpty()) return {};
    // A name typed without the extension gets it: "table" becomes "table.cbp", while "table.CBP"
    // stays as it is because case is ignored.
    if (save && !path.endsWith("." + QString::fromStdString(extension), Qt::CaseInsensitive))
        path += "." + QString::fromStdString(extension);
    return path.toStdString();
}

}  // namespace

// Works on the caller's set-up by reference, so it must outlive the window. The seat picks the
// entry of the custom true count arrays; the Big Player table is one for the whole set-up and
// ignores it.
CountTableWindow::CountTableWindow(AppContext& context, Kind kind, SimSetupRecord& setup, int seat, QWidget* parent,
                                   FileChooser chooser)
    : QDialog(parent), context_(context), kind_(kind), setup_(setup), seat_(seat), chooser_(std::move(chooser)) {
    tellTypedCorrections(*this, context.ask());
    const bool bigPlayer = kind_ == Kind::BigPlayer;
    setObjectName(bigPlayer ? "frmCustBP" : "frmCustTC");
    setWindowTitle(bigPlayer ? "Big Player Entry Table" : "Custom True Count Calculation");
    setModal(true);
    // The folder is copied into the function, so the dialogs start in the data folder as it was
    // when the window opened.
    if (!chooser_) {
        const std::string folder = context_.folders.data.string();
        chooser_ = [folder](QWidget* owner, bool save, const std::string& title, const std::string& extension) {
            return chooseFile(owner, save, title, extension, folder);
        };
    }

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(bigPlayer ? "Create a table of Big Player entry conditions. Click on the ? for Help."
                                         : "Create a detailed custom method of calculating True Counts here. Click "
                                           "on the ? for Help.",
                               this);  // Panel3D2(2)
    caption->setWordWrap(true);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Sunken);
    caption->setMargin(6);
    layout->addWidget(caption);

    auto* controls = new QHBoxLayout();
    controls->addWidget(new QLabel("How many rows do you want?", this));
    rows = new TypedSpinBox(this);
    // Set before valueChanged is connected, so a value moved into the range here does not try to
    // build rows in a grid that does not exist yet.
    rows->setRange(kMinTableRows, kMaxTableRows);
    controls->addWidget(rows);
    if (!bigPlayer) {
        auto* type = new QGroupBox("Calculation Type", this);
        auto* typeLayout = new QHBoxLayout(type);
        opttde = new QButtonGroup(this);
        auto* multiply = new QRadioButton("Multiply", type);
        auto* divide = new QRadioButton("Divide", type);
        // The button ids are the stored mode values themselves, so checkedId and idClicked can be
        // used as the calculation mode without a translation.
        opttde->addButton(multiply, kMultiply);
        opttde->addButton(divide, kDivide);
        typeLayout->addWidget(multiply);
        typeLayout->addWidget(divide);
        controls->addWidget(type);
        // idClicked comes from a click and not from setChecked, which is why showTable has to set
        // the heading itself.
        connect(opttde, &QButtonGroup::idClicked, this,
                [this](int id) { setValueHeading(customTcValueHeading(static_cast<std::int16_t>(id))); });
    }
    controls->addStretch(1);
    layout->addLayout(controls);

    // Column 0 and the columns from 3 on are typed; columns 1 and 2 are filled in by DoStuff. The
    // other methods rely on these positions.
    grid::GridDescription table(0, bigPlayer ? 5 : 4);
    table.setColHeadings(
        bigPlayer ? std::vector<std::string>{"Set Decks", "Deck Range", "Card Range", "Count 1", "Count 2"}
                  : std::vector<std::string>{"Set Decks", "Deck Range", "Card Range", "Divisor"});
    table.setFillWidth(true);
    for (int c = 0; c < table.cols(); ++c)
        table.setColAlignment(c, grid::Alignment::CentreCentre);
    G10 = new grid::GridView(this);
    G10->setEditStart(grid::GridView::EditStart::Usual);
    G10->setDescription(std::move(table));
    layout->addWidget(G10, 1);

    auto* buttons = new QHBoxLayout();
    SSLoad = new QPushButton("&Load", this);
    SSSave = new QPushButton("&Save", this);
    ssCancel = new QPushButton("&Cancel", this);
    cmdOptOK = new QPushButton("&OK", this);
    for (QPushButton* b : {SSLoad, SSSave, ssCancel, cmdOptOK}) {
        // Push buttons in a dialog are auto-default, so without this Enter in a cell or the
        // spinner could press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(560, 520);

    connect(rows, &QSpinBox::valueChanged, this, [this](int n) { setRowCount(n); });
    // A typed cell can shift the ranges of other rows, so they are worked out again. filling_
    // keeps the window's own writes from starting this.
    connect(G10->gridModel(), &grid::GridModel::dataChanged, this, [this] {
        if (!filling_) DoStuff();
    });
    // OK closes the window when the table passes and has been stored. Cancel leaves the grid
    // unread, but defaults set on opening and tables stored by Save or Load remain in the set-up.
    connect(cmdOptOK, &QPushButton::clicked, this, [this] {
        if (ChkSave()) accept();
    });
    connect(ssCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SSSave, &QPushButton::clicked, this, [this] { save(); });
    connect(SSLoad, &QPushButton::clicked, this, [this] { load(); });

    // Opening: a table never set gets its defaults in the set-up at once.
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    if (bigPlayer) {
        if (setup_.BpRows == 0) setBigPlayerDefaults(setup_);
    } else {
        setCustomTcDefaults(setup_, seat_);
    }
    // Comes last because it needs the set-up filled, the grid and buttons built, and the row
    // signal connected.
    showTable();
}

// Maps the typed values of a row to grid columns, stepping over the two range columns: 0 gives 0,
// 1 gives 3 and 2 gives 4.
int CountTableWindow::valueColumn(int k) const { return k == 0 ? 0 : 2 + k; }

// A cell beyond the last row or column reads as empty. Negative positions are not tested, so
// callers must pass 0 or more.
std::string CountTableWindow::cell(int row, int column) const {
    const grid::GridDescription& g = G10->description();
    return row < g.rows() && column < g.cols() ? g.text(row, column) : std::string();
}

int CountTableWindow::rowCount() const {
    return G10->description().rows();
}

// Replaces the heading of column 3 by setting a changed copy of the description. It leaves
// filling_ false rather than as it found it, so a caller in the middle of a fill must set the flag
// again.
void CountTableWindow::setValueHeading(const std::string& heading) {
    filling_ = true;
    grid::GridDescription g = G10->description();
    std::vector<std::string> headings = g.colHeadings();
    headings[3] = heading;
    g.setColHeadings(std::move(headings));
    G10->setDescription(std::move(g));
    filling_ = false;
}

// Called by the spinner and by showTable. Like setValueHeading it clears filling_, and it does so
// before DoStuff, which then works out the ranges for the new number of rows.
void CountTableWindow::setRowCount(int count) {
    filling_ = true;
    // The rows kept keep their texts; the set-deck and value cells are typed.
    grid::GridDescription g = G10->description();
    g.setRows(count);
    g.numberRows();
    for (int r = 0; r < count; ++r) {
        g.setRowHeight(r, kCountRowTwips);
        for (int c = 0; c < g.cols(); ++c) {
            // The typed columns are white and can be edited; columns 1 and 2 are grey and locked,
            // as DoStuff overwrites them.
            const bool entry = c == 0 || c >= 3;
            g.cell(r, c).editable = entry;
            g.cell(r, c).back = entry ? grid::colours::kWhite : kWorkedOutBack;
        }
    }
    G10->setDescription(std::move(g));
    if (count > 0) G10->setCurrentIndex(G10->model()->index(0, 0));
    filling_ = false;
    DoStuff();
}

// Fills the window from the set-up, on opening and after a load. The order matters: first the
// number of rows, then the typed cells, then the ranges that depend on them.
void CountTableWindow::showTable() {
    filling_ = true;
    if (kind_ == Kind::BigPlayer) {
        auto table = bigPlayerRows(setup_);
        rows->setValue(spinRows(setup_.BpRows));
        // The spinner raises valueChanged only when its number really changes. Loading a table
        // with as many rows as the one on show would raise nothing, so the rows are also set
        // directly.
        setRowCount(spinRows(setup_.BpRows));
        // setRowCount has just cleared the flag; without raising it again, every text set below
        // could start DoStuff on a half-filled table.
        filling_ = true;
        // Stops at the shorter of the two, the table from the set-up or the rows in the grid, so
        // no text is set outside the grid.
        for (std::size_t r = 0; r < table.size() && static_cast<int>(r) < rowCount(); ++r) {
            const int row = static_cast<int>(r);
            G10->setText(row, 0, table[r].setDecks);
            G10->setText(row, 3, table[r].count1);
            G10->setText(row, 4, table[r].count2);
        }
    } else {
        const auto s = static_cast<std::size_t>(seat_);
        // Whatever is stored other than kMultiply is taken as divide, so the lookup below finds
        // one of the two buttons.
        const std::int16_t mode = setup_.CustomTcEstimate[s] == kMultiply ? kMultiply : kDivide;
        opttde->button(mode)->setChecked(true);
        auto table = customTcRows(setup_, seat_);
        rows->setValue(spinRows(setup_.CustomTcRows[s]));
        setRowCount(spinRows(setup_.CustomTcRows[s]));
        filling_ = true;
        for (std::size_t r = 0; r < table.size() && static_cast<int>(r) < rowCount(); ++r) {
            const int row = static_cast<int>(r);
            G10->setText(row, 0, table[r].setDecks);
            G10->setText(row, 3, table[r].value);
        }
        setValueHeading(customTcValueHeading(mode));
        filling_ = true;
    }
    filling_ = false;
    // The ranges worked out inside setRowCount came before the set-deck texts were filled in, so
    // they are worked out once more.
    DoStuff();
}

// Passes the set-deck texts of the whole table to rowRanges in one call and writes the answer back
// row by row; the result must have an entry for each grid row.
void CountTableWindow::DoStuff() {
    std::vector<std::string> decks;
    for (int r = 0; r < rowCount(); ++r)
        decks.push_back(cell(r, 0));
    const auto ranges = rowRanges(decks);
    // The old value is put back at the end because this runs both after a typed cell and inside a
    // fill, and the fill must stay marked as one.
    const bool wasFilling = filling_;
    filling_ = true;
    for (int r = 0; r < rowCount(); ++r) {
        G10->setText(r, 1, ranges[static_cast<std::size_t>(r)].deckRange);
        G10->setText(r, 2, ranges[static_cast<std::size_t>(r)].cardRange);
    }
    filling_ = wasFilling;
}

// Not just a check: on the way it hands the typed cells to the commit functions with the set-up to
// store them in. The range columns are left out, since they follow from column 0. False means a
// message has been shown and the caller must stop.
bool CountTableWindow::ChkSave() {
    TableCheck check;
    if (kind_ == Kind::BigPlayer) {
        std::vector<BigPlayerRow> table;
        for (int r = 0; r < rowCount(); ++r)
            table.push_back({cell(r, 0), cell(r, 3), cell(r, 4)});
        check = commitBigPlayer(table, setup_);
        // Counts that passed are shown as the whole numbers they became.
        filling_ = true;
        for (int r = 0; r < rowCount(); ++r) {
            G10->setText(r, 3, table[static_cast<std::size_t>(r)].count1);
            G10->setText(r, 4, table[static_cast<std::size_t>(r)].count2);
        }
        filling_ = false;
    } else {
        std::vector<CustomTcRow> table;
        for (int r = 0; r < rowCount(); ++r)
            table.push_back({cell(r, 0), cell(r, 3)});
        // showTable has checked one of the two buttons by now and the group is exclusive, so
        // checkedId gives a real mode and not the -1 of an empty choice.
        check = commitCustomTc(table, static_cast<std::int16_t>(opttde->checkedId()), setup_, seat_);
    }
    if (check.ok) return true;
    // The check counts rows from 1 and the grid from 0, so a failure in row 3 selects index 2; the
    // column is used as it comes. The cell is selected before the message, so the user returns to
    // the place to correct.
    G10->setCurrentIndex(G10->model()->index(check.row - 1, check.column));
    context_.ShowMessage(check.message);
    return false;
}

void CountTableWindow::save() {
    // The file is built from the set-up and not from the grid, so the typed table has to be stored
    // there first. Cancelling the file dialog afterwards does not undo that.
    if (!ChkSave()) return;
    const bool bigPlayer = kind_ == Kind::BigPlayer;
    const std::string file = chooser_(this, true, bigPlayer ? "Create New BP Table File" : "Create New Custom TC Calc File",
                                      bigPlayer ? "cbp" : "ctc");
    if (file.empty()) {
        context_.ShowMessage("Canceled");
        return;
    }
    try {
        writeCountTableFile(file, bigPlayer ? bigPlayerFile(setup_) : customTcFile(setup_, seat_));
    } catch (const std::exception& e) {
        context_.ShowMessage(std::string("The table could not be saved: ") + e.what() +
                             ". The table stays in the set-up; no file was changed.");
        return;
    }
    context_.ShowMessage("Saved");
}

// Reads a file into the set-up and then shows the set-up again. The typed cells are not stored
// beforehand, so a successful load replaces them, while a cancelled or refused one leaves the grid
// as typed.
void CountTableWindow::load() {
    const bool bigPlayer = kind_ == Kind::BigPlayer;
    const std::string file = chooser_(this, false, bigPlayer ? "Open New BP Count File" : "Open New Custom TC Calc File",
                                      bigPlayer ? "cbp" : "ctc");
    if (file.empty()) {
        context_.ShowMessage("Canceled");
        return;
    }
    // Gathers both kinds of failure, the text a loader returns for a table it refuses and the text
    // of an exception, so that one place reports them.
    std::optional<std::string> refused;
    try {
        CountTableRecord record = readCountTableFile(file);
        refused = bigPlayer ? loadBigPlayerFile(record, setup_) : loadCustomTcFile(record, setup_, seat_);
    } catch (const std::exception& e) {
        refused = std::string("The table could not be read: ") + e.what() + ". The set-up was left as it was.";
    }
    if (refused) {
        context_.ShowMessage(*refused);
        return;
    }
    showTable();
}

}  // namespace zb::strategy

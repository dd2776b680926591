// The viewer's widget and chart dialogs (viewer_dialogs.h).
#include "app/quillam/widgets/viewer_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/ask/ask_user.h"
#include "common/ask/qt/typed_spin_box.h"

namespace zb::quillam {

namespace {

QString dialogText(const std::string& text) {
    return QString::fromStdString(text);
}

// The parent owns the button. The object name is how tests find it, so renaming one breaks them.
QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

// --- frmWidgets

frmWidgets::frmWidgets(ViewerSettings& cells, const std::filesystem::path& dataFolder, QWidget* parent)
    : QDialog(parent), cells_(cells) {
    setObjectName("frmWidgets");
    setWindowTitle("Widgets");
    // A working copy for the two buttons below. The settings cells stay as they are until done()
    // runs.
    for (int i = 0; i < kWidgetSlots; ++i) slots_[static_cast<std::size_t>(i)] = cells.WidgetSlots(i);
    const bool large = cells.ViewerWindowSize() != 0;
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* box = new QGroupBox("Widgets", this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < kWidgetSlots; ++i) {
        auto* label = new QLabel(QString("W%1:").arg(i + 1), box);
        auto* combo = new QComboBox(box);
        combo->setObjectName(QString("cmbWid%1").arg(i));
        // Entries go in by widget number, so a combo's index is the value that done() stores in
        // the cell.
        for (const char* entry : kWidgetEntries) combo->addItem(entry);
        cmbWid[static_cast<std::size_t>(i)] = combo;
        grid->addWidget(label, i, 0);
        grid->addWidget(combo, i, 1);
        // The small layout offers four slots; the others keep their cells.
        label->setVisible(large || i < 4);
        combo->setVisible(large || i < 4);
    }
    left->addWidget(box);
    auto* clear = button("Clear All", "cmdcmd0", this);
    auto* defaults = button("Set to Default", "cmdcmd1", this);
    auto* ok = button("OK", "cmdOptOK", this);
    left->addWidget(clear);
    left->addWidget(defaults);
    left->addWidget(ok);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    // The picture of the layout, when the data folder has it.
    const auto picture = dataFolder / (large ? "zbqmss2.bmp" : "zbqmss1.bmp");
    QPixmap image(QString::fromStdString(picture.string()));
    if (!image.isNull()) {
        auto* Image1 = new QLabel(this);
        Image1->setObjectName("Image1");
        Image1->setPixmap(image.scaledToWidth(360, Qt::SmoothTransformation));
        right->addWidget(Image1);
    }
    auto* note = new QLabel("Depending on screen size, you can place up to 4 or 7 widgets on the main screen.", this);
    note->setWordWrap(true);
    right->addWidget(note);
    right->addStretch(1);
    layout->addLayout(right);
    connect(clear, &QPushButton::clicked, this, [this] {
        clearAllWidgets(slots_);
        showCells();
    });
    // The layout size is captured as it was on opening, so the defaults match the slots this
    // dialog displays.
    connect(defaults, &QPushButton::clicked, this, [this, large] {
        setDefaultWidgets(slots_, large);
        showCells();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    showCells();
}

// Brings the combos in line with slots_ after it was loaded, cleared or reset. A choice the user
// makes in a combo does not flow back into slots_.
void frmWidgets::showCells() {
    for (int i = 0; i < kWidgetSlots; ++i)
        cmbWid[static_cast<std::size_t>(i)]->setCurrentIndex(widgetOfCell(slots_[static_cast<std::size_t>(i)]));
}

// accept(), reject() and the title bar's close button all end here in QDialog. The combos are read
// instead of slots_, because only they hold what the user picked by hand.
void frmWidgets::done(int result) {
    // Closing in any way keeps every combo's choice, the hidden ones too.
    for (int i = 0; i < kWidgetSlots; ++i)
        cells_.WidgetSlots(i) = static_cast<std::int16_t>(cmbWid[static_cast<std::size_t>(i)]->currentIndex());
    QDialog::done(result);
}

// --- frmCols

frmCols::frmCols(ViewerSettings& cells, std::function<void()> onChange, std::function<void()> save, QWidget* parent)
    : QDialog(parent), save_(std::move(save)) {
    setObjectName("frmCols");
    setWindowTitle("Select Columns to Display");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("You can select columns displayed in the summary below", this));
    auto* grid = new QGridLayout;
    for (int k = 0; k < 15; ++k) {
        auto* box = new QCheckBox(kSummaryColumnCaptions[k], this);
        box->setObjectName(QString("OptCol%1").arg(k));
        // Set before the signal is connected, so filling in the boxes does not report changes or
        // write cells.
        box->setChecked(summaryColumnShown(cells, k + 1));
        OptCol[static_cast<std::size_t>(k)] = box;
        // Eight boxes to a column: box 7 ends the first, box 8 starts the second, and box 9 lands
        // in row 1 of the second.
        grid->addWidget(box, k % 8, k / 8);
        // A toggle writes the cell at once and then tells the caller, so the summary can follow
        // while the dialog is open. The cells are captured by reference and must outlive the
        // dialog.
        connect(box, &QCheckBox::toggled, this, [&cells, onChange, k](bool on) {
            setSummaryColumnShown(cells, k + 1, on);
            if (onChange) onChange();
        });
    }
    layout->addLayout(grid);
    auto* exit = button("E&xit", "cmdExit1", this);
    layout->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void frmCols::done(int result) {
    // Runs for every way of closing, as there is no cancel: the cells were already changed by the
    // toggles.
    if (save_) save_();
    QDialog::done(result);
}

// --- frmCustCharts

frmCustCharts::frmCustCharts(ViewerSettings& cells, QWidget* parent) : QDialog(parent), cells_(cells) {
    setObjectName("frmCustCharts");
    setWindowTitle("Customize Chart Ranges");
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(
        "All Charts by Penetration normally display all possible penetrations. If you wish to limit the "
        "penetrations charted, use the spinners below",
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* box = new QGroupBox("Penetrations", this);
    auto* grid = new QGridLayout(box);
    for (int row = 0; row < 5; ++row) {
        const ChartRangeRow& r = kChartRangeRows[static_cast<std::size_t>(row)];
        grid->addWidget(new QLabel(r.label, box), row, 0);
        for (int side = 0; side < 2; ++side) {
            auto* spin = new TypedSpinBox(box);
            // A row has two neighbouring cells, the lower side first. The cell number is also the
            // spinner's index in SP and part of its object name.
            const int cell = r.firstCell + side;
            spin->setObjectName(QString("SP%1").arg(cell));
            // The range has to come before the value. A new spin box only goes up to 99, so a
            // value of 130 set first would be cut down.
            spin->setRange(r.low, r.high);
            spin->setValue(withinChartRange(row, cells.PenChartRange(cell)));
            SP[static_cast<std::size_t>(cell)] = spin;
            grid->addWidget(spin, row, side == 0 ? 1 : 3);
        }
        grid->addWidget(new QLabel("to", box), row, 2);
    }
    layout->addWidget(box);
    auto* exit = button("E&xit", "cmdSave", this);
    layout->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void frmCustCharts::done(int result) {
    // Reads all ten spinners without a null check, so the five rows' first cells must together
    // cover the indexes 0 to 9.
    for (int i = 0; i < 10; ++i) cells_.PenChartRange(i) = static_cast<std::int16_t>(SP[static_cast<std::size_t>(i)]->value());
    QDialog::done(result);
}

// --- frmCustomize2

frmCustomize2::frmCustomize2(AppContext& ctx, ViewerSettings& cells, int largeScreen,
                             std::function<void()> columnsChanged, QWidget* parent)
    : QDialog(parent), cells_(cells), choices_(loadCustomizeChoices(cells, largeScreen)) {
    tellTypedCorrections(*this, ctx.ask());
    setObjectName("frmCustomize2");
    setWindowTitle("Customize");
    auto* layout = new QVBoxLayout(this);
    // Builds one pair of radio buttons in a box of its own. Buttons with the same parent exclude
    // each other, so the box keeps the three pairs independent. chosen is used as an index and
    // must be 0 or 1.
    auto group = [&](const char* title, std::array<QRadioButton*, 2>& options, const char* name, const char* a,
                     const char* b, int chosen) {
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        for (int i = 0; i < 2; ++i) {
            auto* option = new QRadioButton(i == 0 ? a : b, box);
            option->setObjectName(QString("%1%2").arg(name).arg(i));
            options[static_cast<std::size_t>(i)] = option;
            v->addWidget(option);
        }
        options[static_cast<std::size_t>(chosen)]->setChecked(true);
        layout->addWidget(box);
    };
    group("Values", optDollar, "optDollar", "Display values in $", "Display values in units", choices_.values);
    // The window size chooses the widgets' layout, not the window's own size:
    // the large layout is for any screen of 1024x768 or more.
    group("Window Size", optSize, "optSize", "800x600", "1024x768 and larger", choices_.windowSize);
    optSize[0]->parentWidget()->setToolTip(
        "The layout of the widgets: the small one fits an 800x600 screen, the large one a screen of 1024x768 or "
        "more.");
    group("Window Style", optTop, "optTop", "Summary at bottom", "Summary at Top", choices_.summary);
    optSize[1]->setEnabled(choices_.largeOffered);
    auto* widgets = button("Customize Widgets", "cmdcmd0", this);
    auto* columns = button("Customize Columns", "cmdcmd1", this);
    auto* charts = button("Customize Charts", "cmdcmd2", this);
    auto* exit = button("E&xit", "cmdOptOK", this);
    for (QPushButton* b : {widgets, columns, charts, exit}) layout->addWidget(b);
    // The window size counts at once: the widget dialog offers its slots.
    for (int i = 0; i < 2; ++i)
        connect(optSize[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            choices_.windowSize = i;
            cells_.ViewerWindowSize() = static_cast<std::int16_t>(i);
        });
    connect(widgets, &QPushButton::clicked, this, [this, &ctx] {
        frmWidgets dialog(cells_, ctx.folders.data, this);
        dialog.exec();
    });
    connect(columns, &QPushButton::clicked, this, [this, &ctx, columnsChanged] {
        // The column dialog changes the cells itself, so its save callback only has to call update
        // with no further changes to keep them.
        frmCols dialog(
            cells_, columnsChanged, [&ctx] { ctx.settings.update({}); }, this);
        dialog.exec();
    });
    connect(charts, &QPushButton::clicked, this, [this] {
        frmCustCharts dialog(cells_, this);
        dialog.exec();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void frmCustomize2::done(int result) {
    // Exactly one button of a pair is checked, so looking at the second one is enough to get 0 or
    // 1. Any way of closing stores the choices.
    choices_.values = optDollar[1]->isChecked() ? 1 : 0;
    choices_.windowSize = optSize[1]->isChecked() ? 1 : 0;
    choices_.summary = optTop[1]->isChecked() ? 1 : 0;
    storeCustomizeChoices(cells_, choices_);
    QDialog::done(result);
}

// --- frmChartx

frmChartx::frmChartx(AppContext& ctx, ViewerSettings& cells, const std::vector<ArchiveEntry>& archives,
                     QWidget* parent)
    : QDialog(parent) {
    tellTypedCorrections(*this, ctx.ask());
    setObjectName("frmChartx");
    setWindowTitle("Select a Chart");
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QLabel(
        "All charts are for calculated optimal values. Select a chart below. It will take a minute to create.", this);
    top->setWordWrap(true);
    layout->addWidget(top);
    for (int index : kChartButtonOrder) {
        auto* b = button(kChartButtonCaptions[index], "", this);
        b->setObjectName(QString("cmdsys%1").arg(index));
        layout->addWidget(b);
        // The archive list is captured by value, so the indexes read from the combos keep matching
        // it even if the caller's list changes while the dialog is open.
        connect(b, &QPushButton::clicked, this, [this, index, archives] {
            std::array<int, 3> chosen{};
            // currentIndex() is -1 for a box left alone, the same mark for "nothing to compare"
            // that chooseChart() passes for a preselected chart.
            for (std::size_t i = 0; i < 3; ++i) chosen[i] = CmbFiles[i]->currentIndex();
            // Set before accept() closes the dialog. On Cancel it keeps its initial value, and
            // that is what the caller gets from choice().
            choice_ = chartButtonClick(index, chosen, archives);
            accept();
        });
    }
    auto* note = new QLabel(
        "If you wish, you can select a second and third and fourth sim files below and all will be plotted on the "
        "same chart.",
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString("CmbFiles%1").arg(i));
        QFont bold = list->font();
        bold.setBold(true);
        list->setFont(bold);
        for (const ArchiveEntry& entry : archives) list->addItem(dialogText(entry.text));
        list->setPlaceholderText(kNoCompareTexts[i]);
        // Adding the first item to an empty combo box selects it. Going back to -1 leaves nothing
        // chosen and lets the placeholder text show.
        list->setCurrentIndex(-1);
        CmbFiles[i] = list;
        layout->addWidget(list);
    }
    auto* row = new QHBoxLayout;
    auto* ranges = button("Customize Charts", "cmdcmd2", this);
    auto* cancel = button("&Cancel", "cmdSave1", this);
    auto* help = button("Help", "cmdhelp", this);
    row->addWidget(ranges);
    row->addWidget(cancel);
    row->addWidget(help);
    layout->addLayout(row);
    // The ranges are edited in the same cells and written when that dialog closes, while this one
    // stays open for picking a chart.
    connect(ranges, &QPushButton::clicked, this, [this, &cells] {
        frmCustCharts dialog(cells, this);
        dialog.exec();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [&ctx] { ctx.ask().showHelp(kChartDialogHelpTopic); });
}

}  // namespace zb::quillam

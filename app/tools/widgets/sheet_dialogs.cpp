// The spreadsheet window's dialogs; see sheet_dialogs.h.
#include "app/tools/widgets/sheet_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/ask/qt/typed_spin_box.h"
#include "common/sheet/workbook.h"

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

namespace {

QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---------------------------------------------------------------- Find and Replace

FindDialog::FindDialog(Host host, bool replace, QWidget* parent) : QDialog(parent), host_(std::move(host)) {
    setObjectName("FindDialog");
    setModal(false);
    auto* layout = new QHBoxLayout(this);
    auto* form = new QFormLayout;
    what_ = new QLineEdit(this);
    what_->setObjectName("FindWhat");
    with_ = new QLineEdit(this);
    with_->setObjectName("ReplaceWith");
    order_ = new QComboBox(this);
    order_->addItems({"By Rows", "By Columns"});
    lookIn_ = new QComboBox(this);
    lookIn_->addItems({"Values", "Formulas"});
    matchCase_ = new QCheckBox("Match &Case", this);
    wholeCell_ = new QCheckBox("Find Entire Cells &Only", this);
    form->addRow("Fi&nd What:", what_);
    form->addRow("Re&place with:", with_);
    form->addRow("&Search:", order_);
    form->addRow("&Look in:", lookIn_);
    form->addRow(matchCase_);
    form->addRow(wholeCell_);
    layout->addLayout(form, 1);
    auto* buttons = new QVBoxLayout;
    auto* next = new QPushButton("&Find Next", this);
    next->setDefault(true);
    replaceButton_ = new QPushButton("&Replace", this);
    replaceAllButton_ = new QPushButton("Replace &All", this);
    auto* close = new QPushButton("Close", this);
    for (QPushButton* b : {next, replaceButton_, replaceAllButton_, close}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(replaceButton_, &QPushButton::clicked, this, &FindDialog::replaceOne);
    connect(replaceAllButton_, &QPushButton::clicked, this, &FindDialog::replaceAllCells);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    setReplace(replace);
}

void FindDialog::setReplace(bool replace) {
    setWindowTitle(replace ? "Replace" : "Find");
    with_->setVisible(replace);
    if (auto* form = findChild<QFormLayout*>())
        if (QWidget* label = form->labelForField(with_)) label->setVisible(replace);
    replaceButton_->setVisible(replace);
    replaceAllButton_->setVisible(replace);
}

FindOptions FindDialog::options() const {
    FindOptions o;
    o.what = what_->text().toStdString();
    o.matchCase = matchCase_->isChecked();
    o.wholeCell = wholeCell_->isChecked();
    o.byColumns = order_->currentIndex() == 1;
    o.inFormulas = lookIn_->currentIndex() == 1;
    return o;
}

void FindDialog::findNext() {
    Workbook* book = host_.book();
    if (!book) return;
    Sheet& sheet = book->activeSheet();
    const std::optional<CellRange> within =
        sheet.selection.ranges.size() == 1 ? std::optional(sheet.selection.ranges.front()) : std::nullopt;
    const std::optional<CellPos> at = tools::findNext(*book, book->activeSheetIndex(), sheet.selection.active, options(), within);
    if (!at) {
        host_.tell("Cannot find matching data.");
        return;
    }
    sheet.selection.active = *at;
    // A search within a block keeps the block selected.
    if (!within || (within->rows() == 1 && within->cols() == 1)) sheet.selection.ranges = {CellRange::single(at->row, at->col)};
    host_.moved();
}

void FindDialog::replaceOne() {
    Workbook* book = host_.book();
    if (!book) return;
    const Sheet& sheet = book->activeSheet();
    bool replaced = false;
    const Status st = replaceInCell(*book, book->activeSheetIndex(), sheet.selection.active, options(),
                                    with_->text().toStdString(), &replaced);
    if (!st.ok()) {
        host_.tell(st.message());
        return;
    }
    if (replaced) {
        book->recalc();
        host_.changed();
    }
    findNext();
}

void FindDialog::replaceAllCells() {
    Workbook* book = host_.book();
    if (!book) return;
    const Sheet& sheet = book->activeSheet();
    const std::optional<CellRange> within =
        sheet.selection.ranges.size() == 1 ? std::optional(sheet.selection.ranges.front()) : std::nullopt;
    std::string refused;
    const int count = replaceAll(*book, book->activeSheetIndex(), options(), with_->text().toStdString(), within,
                                 &refused);
    host_.changed();
    if (!refused.empty()) {
        host_.tell(refused);
    } else if (count == 0) {
        host_.tell("Cannot find matching data.");
    }
}

// ---------------------------------------------------------------- Go To

GoToDialog::GoToDialog(const Workbook& book, QWidget* parent) : QDialog(parent) {
    setObjectName("GoToDialog");
    setWindowTitle("Go To");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("&Go to:", this));
    names_ = new QListWidget(this);
    for (const DefinedName& name : book.names()) names_->addItem(q(name.name));
    layout->addWidget(names_);
    layout->addWidget(new QLabel("&Reference:", this));
    reference_ = new QLineEdit(this);
    layout->addWidget(reference_);
    layout->addWidget(okCancel(this));
    connect(names_, &QListWidget::currentTextChanged, reference_, &QLineEdit::setText);
    connect(names_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString GoToDialog::reference() const { return reference_->text(); }

// ---------------------------------------------------------------- Sort

SortDialog::SortDialog(const CellRange& block, QWidget* parent) : QDialog(parent), block_(block.normalised()) {
    setObjectName("SortDialog");
    setWindowTitle("Sort");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(q("Sort the rows of " + rangeText(block_) + " by:"), this));
    const char* titles[] = {"&Sort By", "&Then By", "Then &By"};
    for (int k = 0; k < 3; ++k) {
        auto* group = new QGroupBox(titles[k], this);
        auto* row = new QHBoxLayout(group);
        keys_[k] = new QComboBox(group);
        if (k > 0) keys_[k]->addItem("");
        for (int c = block_.col1; c <= block_.col2; ++c) keys_[k]->addItem(q("Column " + columnLetters(c)), q(columnLetters(c)));
        descending_[k] = new QCheckBox("Descending", group);
        row->addWidget(keys_[k], 1);
        row->addWidget(descending_[k]);
        layout->addWidget(group);
    }
    layout->addWidget(okCancel(this));
}

std::optional<std::array<int, 3>> SortDialog::keys(std::string* message) const {
    std::array<int, 3> out{};
    for (int k = 0; k < 3; ++k) {
        const std::string letters = keys_[k]->currentData().toString().toStdString();
        const std::optional<int> key = sortKey(block_, letters, !descending_[k]->isChecked());
        if (!key) {
            if (message) *message = "Column " + letters + " is not in the sorted cells.";
            return std::nullopt;
        }
        out[static_cast<std::size_t>(k)] = *key;
    }
    return out;
}

// ---------------------------------------------------------------- Insert and Delete

CellsDialog::CellsDialog(bool insert, QWidget* parent) : QDialog(parent) {
    setObjectName(insert ? "InsertDialog" : "DeleteDialog");
    setWindowTitle(insert ? "Insert" : "Delete");
    auto* layout = new QVBoxLayout(this);
    const char* captions[] = {insert ? "Shift Cells &Right" : "Shift Cells &Left",
                              insert ? "Shift Cells &Down" : "Shift Cells &Up", "Entire &Row", "Entire &Column"};
    for (int k = 0; k < 4; ++k) {
        choices_[k] = new QRadioButton(captions[k], this);
        layout->addWidget(choices_[k]);
    }
    choices_[1]->setChecked(true);
    layout->addWidget(okCancel(this));
}

ShiftKind CellsDialog::shift() const {
    for (int k = 0; k < 4; ++k)
        if (choices_[k]->isChecked()) return shiftOfChoice(k);
    return ShiftKind::Vertical;
}

// ---------------------------------------------------------------- Paste Special

PasteSpecialDialog::PasteSpecialDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("PasteSpecialDialog");
    setWindowTitle("Paste Special");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Paste", this);
    auto* box = new QVBoxLayout(group);
    const char* captions[] = {"&All", "&Formulas", "&Values", "Forma&ts"};
    for (int k = 0; k < 4; ++k) {
        choices_[k] = new QRadioButton(captions[k], group);
        box->addWidget(choices_[k]);
    }
    choices_[0]->setChecked(true);
    layout->addWidget(group);
    layout->addWidget(okCancel(this));
}

PasteWhat PasteSpecialDialog::what() const {
    for (int k = 0; k < 4; ++k)
        if (choices_[k]->isChecked()) return static_cast<PasteWhat>(k);
    return PasteWhat::All;
}

// ---------------------------------------------------------------- heights and widths

MeasureDialog::MeasureDialog(const QString& title, const QString& label, double current, double maximum,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName("MeasureDialog");
    setWindowTitle(title);
    auto* form = new QFormLayout(this);
    box_ = new QLineEdit(QString::number(current), this);
    box_->selectAll();
    form->addRow(label, box_);
    auto* note = new QLabel(q(measureMessage(maximum)), this);
    note->setEnabled(false);
    form->addRow(note);
    form->addRow(okCancel(this));
}

// ---------------------------------------------------------------- Default Font

DefaultFontDialog::DefaultFontDialog(const std::string& name, int size, QWidget* parent) : QDialog(parent) {
    setObjectName("DefaultFontDialog");
    setWindowTitle("Default Font");
    auto* form = new QFormLayout(this);
    face_ = new QFontComboBox(this);
    face_->setCurrentFont(QFont(q(name)));
    // A font the screen lacks is kept by name.
    face_->setEditText(q(name));
    size_ = new TypedSpinBox(this);
    size_->setObjectName("DefaultFontSize");
    size_->setRange(1, 409);
    size_->setValue(size / 20);
    form->addRow("&Font:", face_);
    form->addRow("&Size:", size_);
    form->addRow(okCancel(this));
}

std::string DefaultFontDialog::fontName() const {
    const QString typed = face_->currentText().trimmed();
    return (typed.isEmpty() ? face_->currentFont().family() : typed).toStdString();
}

int DefaultFontDialog::fontSize() const {
    return size_->value() * 20;
}

// ---------------------------------------------------------------- Options

OptionsDialog::OptionsDialog(const ViewOptions& current, QWidget* parent) : QDialog(parent) {
    setObjectName("OptionsDialog");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    layout->addWidget(pages);
    auto* view = new QWidget;
    auto* form = new QFormLayout(view);
    gridlines_ = new QCheckBox("&Gridlines", view);
    gridlines_->setChecked(current.gridlines);
    headings_ = new QCheckBox("Row && Column &Headings", view);
    headings_->setChecked(current.headings);
    zoom_ = new QLineEdit(q(current.zoom), view);
    form->addRow(gridlines_);
    form->addRow(headings_);
    form->addRow("&Zoom (%):", zoom_);
    auto* keptNote =
        new QLabel(QString::fromUtf8(kKeptResultNote.data(), static_cast<int>(kKeptResultNote.size())), view);
    keptNote->setObjectName("KeptResultNote");
    keptNote->setWordWrap(true);
    form->addRow(keptNote);
    pages->addTab(view, "View");
    layout->addWidget(okCancel(this));
}

ViewOptions OptionsDialog::options() const {
    return {gridlines_->isChecked(), headings_->isChecked(), zoom_->text().toStdString()};
}

// ---------------------------------------------------------------- Format Cells

FormatCellsDialog::FormatCellsDialog(const CellFormat& current, Page page, QWidget* parent)
    : QDialog(parent), current_(current) {
    setObjectName("FormatCellsDialog");
    setWindowTitle("Format Cells");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    // Number
    auto* number = new QWidget;
    auto* numberForm = new QFormLayout(number);
    auto* formats = new QListWidget(number);
    formats->setObjectName("NumberFormats");
    // Numbers, then dates, times and fractions.
    const std::string known[] = {kGeneralFormat,
                                 "0",
                                 kFixed2Format,
                                 "#,##0",
                                 kCommaFormat,
                                 currencyFormat(),
                                 kPercentFormat,
                                 "0.00%",
                                 "0.00E+00",
                                 "m/d/yyyy",
                                 "d-mmm-yy",
                                 "d-mmm",
                                 "mmm-yy",
                                 "yyyy-mm-dd",
                                 "dddd, mmmm d, yyyy",
                                 "m/d/yyyy h:mm",
                                 "h:mm",
                                 "h:mm:ss",
                                 "h:mm AM/PM",
                                 "h:mm:ss AM/PM",
                                 "mm:ss",
                                 "mm:ss.0",
                                 "[h]:mm:ss",
                                 "# ?/?",
                                 "# ?\?/?\?"};
    for (const std::string& f : known) formats->addItem(q(f));
    auto* pattern = new QLineEdit(q(current.numberFormat), number);
    pattern->setObjectName("NumberPattern");
    numberForm->addRow("&Category:", formats);
    numberForm->addRow("Code:", pattern);
    connect(formats, &QListWidget::currentTextChanged, pattern, &QLineEdit::setText);
    connect(pattern, &QLineEdit::textChanged, this,
            [this](const QString& t) { change_.numberFormat = t.toStdString(); });
    pages_->addTab(number, "Number");

    // Alignment
    auto* align = new QWidget;
    auto* alignBox = new QVBoxLayout(align);
    const std::pair<const char*, HAlign> aligns[] = {{"&General", HAlign::General},
                                                     {"&Left", HAlign::Left},
                                                     {"&Center", HAlign::Center},
                                                     {"&Right", HAlign::Right},
                                                     {"Center &across selection", HAlign::Across}};
    for (const auto& [caption, a] : aligns) {
        auto* b = new QRadioButton(caption, align);
        b->setChecked(current.hAlign == a);
        connect(b, &QRadioButton::toggled, this, [this, a = a](bool on) {
            if (on) change_.hAlign = a;
        });
        alignBox->addWidget(b);
    }
    alignBox->addStretch();
    pages_->addTab(align, "Alignment");

    // Font
    auto* font = new QWidget;
    auto* fontForm = new QFormLayout(font);
    auto* face = new QFontComboBox(font);
    face->setCurrentFont(QFont(q(current.fontName)));
    auto* size = new TypedSpinBox(font);
    size->setObjectName("FontSize");
    size->setRange(1, 409);
    size->setValue(current.fontSize / 20);
    auto* bold = new QCheckBox("&Bold", font);
    bold->setChecked(current.bold);
    auto* italic = new QCheckBox("&Italic", font);
    italic->setChecked(current.italic);
    auto* underline = new QCheckBox("&Underline", font);
    underline->setChecked(current.underline);
    fontForm->addRow("&Font:", face);
    fontForm->addRow("&Size:", size);
    fontForm->addRow(bold);
    fontForm->addRow(italic);
    fontForm->addRow(underline);
    connect(face, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& f) { change_.fontName = f.family().toStdString(); });
    connect(size, &QSpinBox::valueChanged, this, [this](int v) { change_.fontSize = v * 20; });
    connect(bold, &QCheckBox::toggled, this, [this](bool on) { change_.bold = on; });
    connect(italic, &QCheckBox::toggled, this, [this](bool on) { change_.italic = on; });
    connect(underline, &QCheckBox::toggled, this, [this](bool on) { change_.underline = on; });
    pages_->addTab(font, "Font");

    // Border
    auto* border = new QWidget;
    auto* borderForm = new QFormLayout(border);
    auto* style = new QComboBox(border);
    style->setObjectName("BorderStyle");
    const std::pair<const char*, BorderStyle> styles[] = {{"None", BorderStyle::None},     {"Thin", BorderStyle::Thin},
                                                          {"Medium", BorderStyle::Medium}, {"Thick", BorderStyle::Thick},
                                                          {"Dashed", BorderStyle::Dashed}, {"Dotted", BorderStyle::Dotted},
                                                          {"Double", BorderStyle::Double}};
    for (const auto& [caption, s] : styles) style->addItem(caption, static_cast<int>(s));
    style->setCurrentIndex(1);
    borderForm->addRow("&Style:", style);
    const char* sides[] = {"&Outline", "&Left", "&Top", "&Right", "&Bottom"};
    auto* sideBoxes = new QWidget(border);
    auto* sideRow = new QHBoxLayout(sideBoxes);
    QCheckBox* side[5];
    for (int k = 0; k < 5; ++k) {
        side[k] = new QCheckBox(sides[k], sideBoxes);
        side[k]->setObjectName(QString("BorderSide%1").arg(k));
        sideRow->addWidget(side[k]);
    }
    borderForm->addRow("Border:", sideBoxes);
    const auto borders = [this, style, side] {
        // Outline: the block's outer edge; a side box: that side of every cell.
        const auto s = static_cast<BorderStyle>(style->currentData().toInt());
        bool anySide = false;
        for (int k = 1; k < 5; ++k) anySide = anySide || side[k]->isChecked();
        change_.outline = side[0]->isChecked() && !anySide;
        for (std::size_t k = 0; k < 4; ++k) {
            const bool on = anySide ? side[k + 1]->isChecked() : side[0]->isChecked();
            change_.borders[k] = on ? std::optional(s) : std::nullopt;
        }
    };
    for (QCheckBox* b : side) connect(b, &QCheckBox::toggled, this, borders);
    connect(style, &QComboBox::currentIndexChanged, this, borders);
    pages_->addTab(border, "Border");

    // Pattern
    auto* patternPage = new QWidget;
    auto* patternForm = new QFormLayout(patternPage);
    colourButton_ = new QPushButton(patternPage);
    colourButton_->setObjectName("FillColour");
    auto* none = new QPushButton("&No Color", patternPage);
    patternForm->addRow("&Cell shading:", colourButton_);
    patternForm->addRow(none);
    connect(colourButton_, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(current_.fill ? QColor::fromRgb(*current_.fill) : Qt::white, this);
        if (c.isValid()) chooseFill(c.rgb() & 0xFFFFFFu);
    });
    connect(none, &QPushButton::clicked, this, [this] { chooseFill(std::nullopt); });
    pages_->addTab(patternPage, "Patterns");

    // Protection
    auto* protection = new QWidget;
    auto* protectionBox = new QVBoxLayout(protection);
    auto* locked = new QCheckBox("&Locked", protection);
    locked->setChecked(current.locked);
    protectionBox->addWidget(locked);
    protectionBox->addWidget(new QLabel("Locked cells refuse changes while the sheet is protected.", protection));
    protectionBox->addStretch();
    connect(locked, &QCheckBox::toggled, this, [this](bool on) { change_.locked = on; });
    pages_->addTab(protection, "Protection");

    layout->addWidget(okCancel(this));
    pages_->setCurrentIndex(page);
    resize(560, 380);
    // The current fill shown without counting as a change.
    const auto fill = current.fill;
    chooseFill(fill);
    change_.fill.reset();
}

void FormatCellsDialog::chooseFill(std::optional<std::uint32_t> colour) {
    change_.fill = colour;
    colourButton_->setText(colour ? QColor::fromRgb(*colour).name() : QString("None"));
    colourButton_->setStyleSheet(colour ? QString("background-color: %1").arg(QColor::fromRgb(*colour).name())
                                        : QString());
}

// ---------------------------------------------------------------- names

NamesDialog::NamesDialog(Workbook& book, const std::string& selectionRef,
                         std::function<void(const std::string&)> tell, QWidget* parent)
    : QDialog(parent), book_(book), tell_(std::move(tell)) {
    setObjectName("NamesDialog");
    setWindowTitle("Define Name");
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    name_ = new QLineEdit(this);
    list_ = new QListWidget(this);
    refersTo_ = new QLineEdit(q(selectionRef), this);
    left->addWidget(new QLabel("Names in &Workbook:", this));
    left->addWidget(name_);
    left->addWidget(list_);
    left->addWidget(new QLabel("&Refers to:", this));
    left->addWidget(refersTo_);
    layout->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    auto* add = new QPushButton("&Add", this);
    auto* remove = new QPushButton("&Delete", this);
    auto* close = new QPushButton("Close", this);
    for (QPushButton* b : {add, remove, close}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &NamesDialog::addName);
    connect(remove, &QPushButton::clicked, this, &NamesDialog::deleteName);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        const auto names = book_.names();
        if (row < 0 || row >= static_cast<int>(names.size())) return;
        name_->setText(q(names[static_cast<std::size_t>(row)].name));
        refersTo_->setText(q("=" + names[static_cast<std::size_t>(row)].refersTo));
    });
    fill();
}

void NamesDialog::fill() {
    list_->clear();
    for (const DefinedName& n : book_.names()) list_->addItem(q(n.name));
}

void NamesDialog::addName() {
    const Status st = book_.defineName(name_->text().trimmed().toStdString(), refersTo_->text().trimmed().toStdString());
    if (!st.ok()) {
        tell_(st.message());
        return;
    }
    book_.setChanged(true);
    book_.recalc();
    fill();
}

void NamesDialog::deleteName() {
    book_.removeName(name_->text().trimmed().toStdString());
    book_.setChanged(true);
    book_.recalc();
    fill();
}

}  // namespace zb::tools

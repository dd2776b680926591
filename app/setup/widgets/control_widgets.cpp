// Qt widgets for the set-up pages' controls; see control_widgets.h.
#include "app/setup/widgets/control_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/text_numbers.h"
#include "app/setup/widgets/flow_layout.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::setup {

namespace {

// Drops every key but the digits and backspace (pasted text is not filtered).
class DigitsOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Keys that give no text, such as the arrows and Shift, pass. Returning true swallows
            // the key before the line edit sees it.
            if (!text.isEmpty() && key->key() != Qt::Key_Backspace &&
                !(text.size() == 1 && text[0].isDigit()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

constexpr int kMostSectionsSideBySide = 3;
// At 15 twips to the pixel, 330 / 15 = 22.
constexpr int kGridRowTwips = 330;  // a grid row, 22 pixels

}  // namespace

// Reads left to right, so "&Save && Go" becomes "Save & Go" and a lone "&" at the end vanishes.
// Spaces at both ends are trimmed, which lets callers test for a caption that shows nothing.
QString displayCaption(const std::string& caption) {
    QString shown;
    const QString text = QString::fromStdString(caption);
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                shown += '&';
                // Steps over the second "&" of the pair; otherwise the next turn would read it as
                // an access key mark.
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown.trimmed();
}

void paintControl(QWidget* widget, ColourRole role, std::uint32_t colour) {
    if (!widget) return;
    // Starting from the widget's present palette keeps the colours that other roles or callers
    // have set.
    QPalette palette = widget->palette();
    const QColor shown = toQColor(colour);
    switch (role) {
        case ColourRole::Back:
            // A grid's back colour is behind its cells.
            palette.setColor(qobject_cast<QAbstractItemView*>(widget) ? QPalette::Base : QPalette::Window,
                             shown);
            break;
        case ColourRole::Tabs:
            palette.setColor(QPalette::Button, shown);
            palette.setColor(QPalette::Window, shown);
            break;
        case ColourRole::Border:
            palette.setColor(QPalette::Window, shown);
            break;
    }
    widget->setPalette(palette);
    // A plain widget does not paint its Window colour unless it fills its own background.
    widget->setAutoFillBackground(true);
}

// A container lays its children out as a column of blocks: a grid of control
// rows, or a row of sections side by side that wraps onto further rows where
// the window is too narrow for them.
struct ControlWidgets::Block {
    // At most one of grid and sections is set; both null means that the next child opens a new
    // block. row starts at -1 so that the first control of a grid lands in row 0. The layouts
    // belong to Qt, so replacing a Block by an empty one merely stops adding to them.
    QGridLayout* grid = nullptr;
    FlowLayout* sections = nullptr;
    int row = -1;
    int column = 0;
    int sectionCount = 0;
};

// The block is the one still open at the bottom of the container, which the next child may join.
// The widget and its layout are Qt's to delete; the map entry owns just this record.
struct ControlWidgets::Container {
    QWidget* widget = nullptr;
    QVBoxLayout* layout = nullptr;
    Block block;
};

// Takes the catalogue in order, and that order matters: a container must come before its children,
// because place() looks the parent up among the containers already built, and a spin box takes its
// name from the entry just before it. The widgets get their state at the end, from showAll().
ControlWidgets::ControlWidgets(FormControls& form, QObject* parent) : QObject(parent), form_(form) {
    QString lastLabel;
    for (const ControlDesign& design : setupPageControls()) {
        // The page strip is the window's own page set, which the pages' owner
        // makes and shows: a widget of it here would stand alone as a window
        // of its own (and keep the program running once its windows close).
        if (design.id.array == Ctl::vtab1) {
            lastLabel.clear();
            continue;
        }
        QWidget* w = build(design);
        widgets_[design.id] = w;
        place(design, w);
        connectUser(design.id, w);
        // A spin box is named in its messages by the label on its left, by
        // the one routine every window's spin boxes are named by.
        if (auto* spin = dynamic_cast<TypedSpinBox*>(w)) {
            // Copied into the handler by value, since lastLabel changes with the next control. A
            // spin box that starts its own row passes an empty name.
            const QString given = design.sameRow ? lastLabel : QString();
            spin->onLimitTaken = [this, spin, given](bool above, const QString& limit) {
                const std::string label = typedValueName(*spin, given).toStdString();
                const std::string kept = limit.toStdString();
                emit valueCorrected(
                    QString::fromStdString(above ? tooLargeMessage(label, kept) : tooSmallMessage(label, kept)));
            };
        }
        // Any control other than a label clears the name, so a label names just the control that
        // directly follows it. "Decks:" is kept as "Decks".
        lastLabel =
            design.kind == ControlKind::Label ? displayCaption(design.caption).remove(':') : QString();
    }
    // Pages and tabs keep their controls at the top.
    for (const auto& [id, container] : containers_)
        if (id.array == Ctl::Page || id.array == Ctl::ComplexTab) container->layout->addStretch(1);
    // The widgets are filled once by hand before the observer is set; from then on the form's
    // notices keep them up to date.
    showAll();
    form_.setObserver([this](ControlId id) { show(id); });
}

ControlWidgets::~ControlWidgets() {
    // The observer holds this object's pointer and the form is held by reference, so the form must
    // outlive this object and must not call back into it afterwards.
    form_.setObserver({});
}

// Null for a control that has no widget here, such as the page strip; show() relies on this to
// pass over it.
QWidget* ControlWidgets::widget(ControlId id) const {
    auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second;
}

QWidget* ControlWidgets::page(int index) const {
    auto it = pages_.find(index);
    return it == pages_.end() ? nullptr : it->second;
}

// Makes the bare widget for a control, without a parent; place() gives it one through a layout.
// Most of the state, such as ranges, values, label texts and tabs, is left to show(), so that it
// is set in one place. A container is also entered in containers_ here, ready for its children.
QWidget* ControlWidgets::build(const ControlDesign& design) {
    const QString caption = QString::fromStdString(design.caption);
    switch (design.kind) {
        case ControlKind::Container: {
            QWidget* w = nullptr;
            if (design.id.array == Ctl::Page || design.id.array == Ctl::ComplexTab) {
                w = new QWidget;
            } else if (displayCaption(design.caption).isEmpty()) {
                auto* frame = new QFrame;
                w = frame;
            } else {
                // The group box gets the caption with its "&" marks, because Qt turns them into
                // access keys itself. The test above uses the displayed caption, so a caption of
                // just "&" counts as empty and gives a plain frame.
                w = new QGroupBox(QString::fromStdString(design.caption).trimmed());
            }
            auto container = std::make_unique<Container>();
            container->widget = w;
            container->layout = new QVBoxLayout(w);
            container->layout->setContentsMargins(6, 6, 6, 6);
            if (design.id.array == Ctl::Page) {
                if (design.id.index != kComplexPage && !displayCaption(design.caption).isEmpty()) {
                    auto* title = new QLabel(displayCaption(design.caption));
                    QFont font = title->font();
                    font.setBold(true);
                    title->setFont(font);
                    container->layout->addWidget(title);
                }
                pages_[design.id.index] = w;
            }
            containers_[design.id] = std::move(container);
            if (design.id.array == Ctl::Page && design.id.index == kComplexPage) {
                // The stack is made with its page but placed later, under the VTABD strip. The
                // Complex page must therefore come before its tabs and that strip in the
                // catalogue, as place() uses the stack without a test when it adds a tab.
                complexStack_ = new QStackedWidget;
                // The Complex page takes the size of the tab on show, not that of its widest tab.
                connect(complexStack_, &QStackedWidget::currentChanged, this, [this](int current) {
                    // A stacked layout sizes itself to its largest page but counts a page with the
                    // Ignored policy as having no size, so just the current tab decides.
                    for (int i = 0; i < complexStack_->count(); ++i) {
                        const auto policy = i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored;
                        complexStack_->widget(i)->setSizePolicy(policy, policy);
                    }
                    complexStack_->updateGeometry();
                });
            }
            return w;
        }
        case ControlKind::Label: {
            auto* label = new QLabel;
            // A caption of 60 bytes stays on one line and one of 61 wraps. place() uses the same
            // limit to give such a label a row of its own, so the two must change together.
            label->setWordWrap(design.caption.size() > 60 || design.id.array == Ctl::pnlres);
            if (label->wordWrap()) label->setMaximumWidth(760);
            const bool panel = design.id.array == Ctl::pnlbased || design.id.array == Ctl::pnlSC ||
                               design.id.array == Ctl::pnlSCB || design.id.array == Ctl::pnlInf ||
                               design.id.array == Ctl::pnlbbbased || design.id.array == Ctl::pnlh ||
                               design.id.array == Ctl::pnlHC || design.id.array == Ctl::SSPanel10 ||
                               design.id.array == Ctl::Panel3D8 || design.id.array == Ctl::Panel3D9 ||
                               (design.id.array == Ctl::SSPanel2 && design.id.index == 2);
            if (panel) {
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                if (design.id.array == Ctl::pnlh)
                    label->setFixedWidth(50);
                else
                    label->setMinimumWidth(200);
            }
            return label;
        }
        case ControlKind::Check:
            return new QCheckBox(caption);
        case ControlKind::Option: {
            auto* option = new QRadioButton(caption);
            // Which option is chosen is the form's decision. With Qt's own exclusion on, options
            // under one parent would untick each other, and show() could not untick the last one
            // that is on.
            option->setAutoExclusive(false);
            return option;
        }
        case ControlKind::Spin: {
            auto* spin = new TypedSpinBox;
            // A typed number counts once it is complete (Enter or leaving
            // the box), so the interlocks never act on its first digits.
            spin->setKeyboardTracking(false);
            spin->setMaximumWidth(90);
            return spin;
        }
        case ControlKind::Text: {
            auto* edit = new QLineEdit;
            // The filter is a child of the line edit and is deleted with it.
            if (design.digitsOnly) edit->installEventFilter(new DigitsOnly(edit));
            // Width follows the permitted length: 1 to 14 characters give a narrow box, while no
            // limit (0) or a longer one gives a wide box.
            if (design.id.array == Ctl::BonusP)
                edit->setMaximumWidth(60);
            else if (design.maxLength > 0 && design.maxLength <= 14)
                edit->setMaximumWidth(120);
            else
                edit->setMinimumWidth(320);
            return edit;
        }
        case ControlKind::List: {
            auto* list = new QComboBox;
            // The entries are loaded here once; show() later sets just the current index.
            for (const std::string& item : design.items)
                list->addItem(QString::fromStdString(item));
            return list;
        }
        case ControlKind::Grid: {
            auto* table = new grid::GridView;
            table->setEditStart(grid::GridView::EditStart::Usual);
            // Columns fitted to their texts, no narrower than an item table's.
            table->horizontalHeader()->setMinimumSectionSize(grid::GridView::usualMinimumColumnWidth());
            table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
            return table;
        }
        case ControlKind::Tabs: {
            auto* tabs = new QTabBar;
            tabs->setExpanding(false);
            tabs->setDrawBase(true);
            return tabs;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(caption);
            // A card button ("A", "10") is as narrow as its caption allows, so
            // that a row of thirteen fits the window.
            if (displayCaption(design.caption).size() <= 2) button->setMaximumWidth(48);
            return button;
        }
    }
    // Reached just for a kind outside the cases above, so that the caller still gets a widget.
    return new QWidget;
}

void ControlWidgets::place(const ControlDesign& design, QWidget* w) {
    if (design.keepsPlace) {
        // The layout goes on reserving the space while the control is hidden, so its neighbours do
        // not move when it comes and goes.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Pages stand alone; the Complex page's tabs go into its stack.
    if (design.id.array == Ctl::Page) return;
    if (design.id.array == Ctl::ComplexTab) {
        // The first tab is the one on show and keeps its policy. Later ones start as Ignored,
        // because adding them does not change the current tab and so does not run the handler that
        // sets the policies.
        if (complexStack_->count() > 0) w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        complexStack_->addWidget(w);
        return;
    }
    auto it = containers_.find(design.parent);
    if (it == containers_.end()) return;
    Container& c = *it->second;
    Block& b = c.block;

    if (design.kind == ControlKind::Container) {
        // A full row, or any other block in between, starts a new flow layout. Five sections in
        // succession make a row of three and a row of two.
        if (!b.sections || b.sectionCount >= kMostSectionsSideBySide) {
            b = Block{};
            b.sections = new FlowLayout(6, 6);
            c.layout->addLayout(b.sections);
        }
        b.sections->addWidget(w);
        ++b.sectionCount;
        return;
    }
    // Tab strips, grids and notes take a row of their own across the container
    // (the other-seats note is given its long text as the pages run).
    const bool note = design.kind == ControlKind::Label && !design.sameRow &&
                      (design.caption.size() > 60 || design.id.array == Ctl::pnlres);
    if (design.kind == ControlKind::Tabs || design.kind == ControlKind::Grid || note) {
        // Closes the open block, so that controls after this one start a new grid below it instead
        // of joining the grid above.
        b = Block{};
        // Left alignment keeps the grid at its own width; without it the layout would stretch it
        // across the container.
        if (design.kind == ControlKind::Grid)
            c.layout->addWidget(w, 0, Qt::AlignLeft);
        else
            c.layout->addWidget(w);
        // The stack goes directly under the strip that switches it.
        if (design.id.array == Ctl::VTABD) c.layout->addWidget(complexStack_);
        return;
    }
    // Also true while a row of sections is open, which is thereby closed.
    if (!b.grid) {
        b = Block{};
        b.grid = new QGridLayout;
        b.grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        b.grid->setHorizontalSpacing(8);
        b.grid->setVerticalSpacing(3);
        c.layout->addLayout(b.grid);
    }
    // A label, a spin box on the same row and then a check box land at (0,0), (0,1) and (1,0). A
    // same-row control that opens a grid has no row to join and starts row 0.
    if (design.sameRow && b.row >= 0) {
        ++b.column;
    } else {
        ++b.row;
        b.column = 0;
    }
    b.grid->addWidget(w, b.row, b.column);
}

// Connects the user's changes to the form. In each handler the form is told first and
// userChanged() follows, so listeners read the state after the form has dealt with the change. The
// id is captured by value, as the handlers outlive this call.
void ControlWidgets::connectUser(ControlId id, QWidget* w) {
    auto after = [this] {
        if (!updating_) emit userChanged();
    };
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        connect(check, &QCheckBox::clicked, this, [this, id, after](bool on) {
            form_.setChecked(id, on);
            // Qt has already toggled the box by itself. Showing the state again puts the widget
            // back in step if the form settled on something else.
            show(id);
            after();
        });
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
        // With auto-exclusion off, a click on an option that is already on would untick it; show()
        // sets it back to what the form holds.
        connect(option, &QRadioButton::clicked, this, [this, id, after](bool) {
            form_.select(id);
            show(id);
            after();
        });
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        connect(spin, &QSpinBox::valueChanged, this, [this, id, after](int value) {
            // valueChanged also fires when code sets the value, so changes made while show() runs
            // are turned away here.
            if (updating_) return;
            form_.setValue(id, value);
            after();
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // textEdited fires for the user's edits but not for setText(), so no guard is needed to
        // keep show() from feeding back.
        connect(edit, &QLineEdit::textEdited, this, [this, id, after](const QString& text) {
            form_.setText(id, text.toStdString());
            after();
        });
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        // activated also fires when the user picks the entry that is already current, so the form
        // hears of that too.
        connect(list, &QComboBox::activated, this, [this, id, after](int index) {
            form_.setValue(id, index);
            show(id);
            after();
        });
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        connect(tabs, &QTabBar::currentChanged, this, [this, id, after](int index) {
            // The index is -1 once a tab bar has lost its last tab, which is no choice to pass on.
            if (updating_ || index < 0) return;
            form_.setValue(id, index);
            after();
        });
    } else if (auto* table = qobject_cast<grid::GridView*>(w)) {
        // A typed cell goes to the form, which keeps it as its check leaves it
        // (or keeps the old text); the grid then shows what the form keeps.
        table->setChecker([this, id, after](const grid::CellEntry& entry) {
            // Cells lie row by row: in a grid of 10 columns, row 2, column 3 is entry 23. A
            // cellChecks value of 1 marks an ordinary text cell, -1 a ticked box and 0 a clear
            // one.
            const ControlState& s = form_.state(id);
            const auto i = static_cast<std::size_t>(entry.row * s.columns + entry.col);
            if (i < s.cellChecks.size() && s.cellChecks[i] != 1) {
                form_.setCellCheck(id, entry.row, entry.col, entry.ticked ? -1 : 0);
            } else {
                form_.editCell(id, entry.row, entry.col, entry.text);
                show(id);
            }
            after();
            return grid::EntryCheck::accept(entry.text);
        });
        // Clicks are passed on for read-only cells as well, since a click need not be an edit.
        connect(table, &QAbstractItemView::clicked, this, [this, id, after](const QModelIndex& cell) {
            form_.clickCell(id, cell.row(), cell.column());
            after();
        });
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        connect(button, &QPushButton::clicked, this, [this, id, after] {
            form_.click(id);
            after();
        });
    }
}

void ControlWidgets::showAll() {
    for (const auto& [id, w] : widgets_)
        show(id);
}

// Tells which cells the user may not type into: heading rows, a heading column, or the whole grid
// where it is not listed. showGrid() greys these cells unless the state gives them a colour.
bool ControlWidgets::fixedCell(ControlId grid, int row, int column) const {
    switch (grid.array) {
        case Ctl::GShoe:
            return row < 2;
        case Ctl::G10:
            return row == 0 || column == 0;
        case Ctl::GCD:
            return row == 0;
        default:
            return true;
    }
}

// Builds the whole description afresh from the form's state on each call. The cells, cellChecks
// and backColours of the state must each hold rows × columns entries, as they are read without a
// bounds test.
void ControlWidgets::showGrid(ControlId id, grid::GridView* table) {
    const ControlState& s = form_.state(id);
    grid::GridDescription g(s.rows, s.columns);
    g.setViewBackground(true);  // cells without a colour show the grid's back colour
    for (int col = 0; col < s.columns; ++col)
        g.setColAlignment(col, grid::Alignment::CentreCentre);
    for (int r = 0; r < s.rows; ++r) {
        g.setRowHeight(r, kGridRowTwips);
        for (int col = 0; col < s.columns; ++col) {
            const auto i = static_cast<std::size_t>(r * s.columns + col);
            grid::Cell& cell = g.cell(r, col);
            cell.text = s.cells[i];
            const bool fixed = fixedCell(id, r, col);
            // A tick cell stays editable even in a fixed row or column, because ticking goes
            // through the edit path to the checker set in connectUser().
            const bool tick = s.cellChecks[i] != 1;
            cell.editable = tick || !fixed;
            if (tick) cell.tick = s.cellChecks[i] == -1 ? grid::Tick::Ticked : grid::Tick::Clear;
            // The state's own colour comes first and grey is the fallback for fixed cells. A cell
            // with neither is left without a colour.
            if (s.backColours[i] != kNoColour)
                cell.back = s.backColours[i];
            else if (fixed)
                cell.back = kGrey;
        }
    }
    // The shoe grid's caption spans its first row.
    if (id.array == Ctl::GShoe && s.columns > 0 && s.rows > 0) g.addSpan({0, 0, 1, s.columns});
    table->setDescription(std::move(g));
}

// Copies one control's state to its widget; it is both the form's observer and the last step of
// several user handlers. It must not look like a user change, so the widget's signals are blocked
// and updating_ is set for the whole call.
void ControlWidgets::show(ControlId id) {
    QWidget* w = widget(id);
    if (!w) return;
    const ControlState& s = form_.state(id);
    // A show() can run inside another one. The old value is put back at the end, so the inner call
    // does not lift the guard while the outer one is still at work.
    const bool wasUpdating = updating_;
    updating_ = true;
    const QSignalBlocker blocker(w);

    // The page strip is never placed (the pages' owner has its own): shown,
    // it would stand on the screen as a window of its own.
    if (id.array != Ctl::Page && id.array != Ctl::ComplexTab && id.array != Ctl::vtab1)
        w->setVisible(s.visible);
    w->setEnabled(s.enabled);
    switch (s.kind) {
        case ControlKind::Container:
            // Containers without a group box, such as plain frames and pages, have no title to
            // set.
            if (auto* box = qobject_cast<QGroupBox*>(w))
                box->setTitle(QString::fromStdString(s.caption).trimmed());
            break;
        case ControlKind::Label: {
            auto* label = static_cast<QLabel*>(w);
            label->setText(displayCaption(s.caption));
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, toQColor(s.colour));
            label->setPalette(palette);
            break;
        }
        case ControlKind::Check:
        case ControlKind::Option: {
            auto* button = static_cast<QAbstractButton*>(w);
            button->setText(QString::fromStdString(s.caption));
            button->setChecked(s.value != 0);
            break;
        }
        case ControlKind::Spin: {
            auto* spin = static_cast<QSpinBox*>(w);
            // The range goes first because setValue() clamps to the range in force. With an old
            // range of 0 to 10, a new value of 52 would end up as 10.
            spin->setRange(s.minimum, s.maximum);
            spin->setValue(s.value);
            break;
        }
        case ControlKind::Text: {
            auto* edit = static_cast<QLineEdit*>(w);
            // A limit of 0 means none is given; 32767 is the line edit's usual maximum.
            edit->setMaxLength(s.maxLength > 0 ? s.maxLength : 32767);
            // Setting the same text again would move the cursor to the end, which would disturb a
            // user typing in the middle, since each edit goes to the form.
            if (edit->text().toStdString() != s.text) edit->setText(QString::fromStdString(s.text));
            break;
        }
        case ControlKind::List: {
            auto* list = static_cast<QComboBox*>(w);
            list->setCurrentIndex(s.value);
            break;
        }
        case ControlKind::Grid:
            showGrid(id, static_cast<grid::GridView*>(w));
            break;
        case ControlKind::Tabs: {
            auto* tabs = static_cast<QTabBar*>(w);
            // The number of tabs is matched at the end of the strip and the rest are reused. Going
            // from five tabs to three removes two, then all three are given their text and colour
            // again. itemColours must be at least as long as items.
            while (tabs->count() > static_cast<int>(s.items.size()))
                tabs->removeTab(tabs->count() - 1);
            while (tabs->count() < static_cast<int>(s.items.size()))
                tabs->addTab(QString());
            for (int t = 0; t < tabs->count(); ++t) {
                tabs->setTabText(t, QString::fromStdString(s.items[static_cast<std::size_t>(t)]));
                tabs->setTabTextColor(t, toQColor(s.itemColours[static_cast<std::size_t>(t)]));
            }
            // A current tab beyond the last shows the last.
            if (tabs->count() > 0) tabs->setCurrentIndex(std::min(s.value, tabs->count() - 1));
            // The strip's signals are blocked at this point, so the stack is switched directly. A
            // value of -1 shows the first tab.
            if (id.array == Ctl::VTABD && complexStack_) complexStack_->setCurrentIndex(std::max(0, s.value));
            // An empty strip gives up its minimum height, so it holds no space open.
            tabs->setMinimumHeight(tabs->count() > 0 ? tabs->sizeHint().height() : 0);
            // A strip left without tabs (the index tables, none ticked) goes,
            // rather than standing as an empty strip that still shows the tab
            // it last drew; the page closes up behind it.
            if (id.array != Ctl::vtab1) tabs->setVisible(s.visible && tabs->count() > 0);
            tabs->updateGeometry();
            break;
        }
        case ControlKind::Button: {
            auto* button = static_cast<QPushButton*>(w);
            button->setText(QString::fromStdString(s.caption));
            QFont font = button->font();
            // Style 3 is shown in bold; any other style sets the font back to normal weight.
            font.setBold(s.style == 3);
            button->setFont(font);
            break;
        }
    }
    updating_ = wasUpdating;
}

}  // namespace zb::setup

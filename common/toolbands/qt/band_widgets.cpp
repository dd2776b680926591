// The one Qt builder of tool bands; see band_widgets.h.
#include "common/toolbands/qt/band_widgets.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace zb::bands {
namespace {

// std::string text is read as UTF-8, so captions and names with other letters need that encoding.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The window becomes the QObject parent and deletes this object with itself, so an owner that made
// it with new must not delete it after the window. The bands are moved into bands_ before build()
// runs, because build() reads the member.
BandWidgets::BandWidgets(BandSet bands, QMainWindow& window)
    : QObject(&window), bands_(std::move(bands)), mainWindow_(&window) {
    build(&window, window);
}

// Without a main window, build() gets nullptr: bars and menu bar become children of the window,
// but no layout places them.
BandWidgets::BandWidgets(BandSet bands, QWidget& window) : QObject(&window), bands_(std::move(bands)) {
    build(nullptr, window);
}

// Bars and menus are children of the window, not of this object, so they stay when it goes first.
// The connections to their signals name this object as context and end with it.
BandWidgets::~BandWidgets() = default;

// Runs in three passes: create the menus, fill menus and tool bars in band order, then build the
// menu bar. The tools of a menu-bar band therefore come last in built_, wherever that band stands
// in the description, and the lookups that take the first tool of a name meet them last.
void BandWidgets::build(QMainWindow* mainWindow, QWidget& window) {
    // The menus first, so that the tools that open them find them.
    for (const Band& band : bands_)
        if (band.kind == BandKind::Menu || band.kind == BandKind::Popup) {
            auto* menu = new QMenu(qs(band.caption), &window);
            menu->setObjectName(qs(band.name));
            menus_.emplace(band.name, menu);
        }
    for (const Band& band : bands_) {
        if (band.kind == BandKind::Menu || band.kind == BandKind::Popup) {
            // The first pass entered each menu and popup band under its name, so this find cannot
            // miss.
            QMenu* menu = menus_.find(band.name)->second;
            for (const Tool& tool : band.tools)
                addToHost(band.name, menu, tool);
        } else if (band.kind == BandKind::ToolBar) {
            // A bar without a caption takes its band name as title: name "SBar" with caption ""
            // gives "SBar".
            auto* bar = new QToolBar(qs(band.caption.empty() ? band.name : band.caption), &window);
            bar->setObjectName(qs(band.name));
            bar->setMovable(false);
            bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // A point size of 0 leaves the bar's font as it is, and boldText then has no effect.
            // The font is set before the tools are added.
            if (band.pointSize > 0) {
                QFont font = bar->font();
                font.setPointSize(band.pointSize);
                font.setBold(band.boldText);
                bar->setFont(font);
            }
            bars_.emplace(band.name, bar);
            if (mainWindow) {
                mainWindow->addToolBar(Qt::TopToolBarArea, bar);
                // The break goes in after this bar, so the next bar added starts a new row.
                if (band.lineBreakAfter) mainWindow->addToolBarBreak();
            }
            for (const Tool& tool : band.tools)
                addToHost(band.name, bar, tool);
            if (!band.visible) bar->hide();
        }
    }
    buildMenuBar(mainWindow, window);
}

// Puts the tools of the menu-bar band first, then the menus that menuBarMenus() returns, which are
// those no tool opens. A menu opened by a tool of the band is thus not entered a second time.
void BandWidgets::buildMenuBar(QMainWindow* mainWindow, QWidget& window) {
    const Band* menuBand = nullptr;
    for (const Band& band : bands_)
        if (band.kind == BandKind::MenuBar) menuBand = &band;
    const std::vector<const Band*> menus = menuBarMenus(bands_);
    // With nothing to show, menuBar_ stays nullptr. Returning here also matters in a main window,
    // as QMainWindow::menuBar() creates an empty bar when asked for one.
    if (!menuBand && menus.empty()) return;
    menuBar_ = mainWindow ? mainWindow->menuBar() : new QMenuBar(&window);
    if (menuBand) {
        menuBar_->setObjectName(qs(menuBand->name));
        for (const Tool& tool : menuBand->tools)
            addToHost(menuBand->name, menuBar_, tool);
        if (!menuBand->visible) menuBar_->hide();
    }
    for (const Band* band : menus) {
        QMenu* menu = menus_.find(band->name)->second;
        // These entries come from a band and not from a tool, so they get no record in built_;
        // menu() and setBandVisible() reach them, action() does not.
        menuBar_->addMenu(menu);
        if (!band->visible) menu->menuAction()->setVisible(false);
    }
}

// Builds one tool into its host, records it in built_ and connects its click. The host is a menu,
// a tool bar or a menu bar; the casts leave the two pointers that do not fit null, and the
// branches below choose by them. Returns nullptr when the tool has no action.
QAction* BandWidgets::addToHost(const std::string& band, QWidget* host, const Tool& tool) {
    auto* menu = qobject_cast<QMenu*>(host);
    auto* bar = qobject_cast<QToolBar*>(host);
    auto* menuBar = qobject_cast<QMenuBar*>(host);
    // Separators are made in menus and tool bars; in a menu bar the flag has no effect.
    if (tool.separatorBefore) {
        if (menu) menu->addSeparator();
        if (bar) bar->addSeparator();
    }
    QAction* action = nullptr;
    switch (tool.kind) {
        case ToolKind::Button: {
            action = new QAction(qs(tool.caption), host);
            if (!tool.shortcut.empty()) action->setShortcut(QKeySequence(qs(tool.shortcut)));
            // Checkable comes before checked, since an action shows a mark only while it is
            // checkable.
            action->setCheckable(tool.check != CheckRule::None);
            action->setChecked(tool.checked);
            host->addAction(action);
            break;
        }
        case ToolKind::OpensMenu: {
            auto found = menus_.find(tool.opens);
            QMenu* opened = found == menus_.end() ? nullptr : found->second;
            // An opener of an unknown menu leaves before the record is made, so no lookup finds it
            // later.
            if (!opened) return nullptr;
            if (menu) {
                // addMenu() returns the menu's own menuAction(), not a new action. What is set on
                // it below, such as the caption, changes the menu's title too: a menu titled
                // "Sort" opened by a tool captioned "Sort &Columns" is then titled "Sort
                // &Columns".
                action = menu->addMenu(opened);
            } else if (menuBar) {
                action = menuBar->addMenu(opened);
            } else {
                // A tool-bar button that only opens its menu, with a caption of
                // its own (the menu's title may read otherwise where the
                // menu is a sub-menu).
                auto* button = new QToolButton(bar);
                button->setText(qs(tool.caption));
                if (!tool.tip.empty()) button->setToolTip(qs(tool.tip));
                button->setMenu(opened);
                // InstantPopup opens the menu on the press itself, without a separate arrow or a
                // delay.
                button->setPopupMode(QToolButton::InstantPopup);
                // The action returned here wraps the button, which shows its own text and not the
                // action's. setCaption() therefore has to change both.
                action = bar->addWidget(button);
            }
            action->setText(qs(tool.caption));
            break;
        }
        case ToolKind::DropDown: {
            auto* combo = new QComboBox(host);
            combo->setObjectName(qs(tool.name));
            if (!tool.tip.empty()) combo->setToolTip(qs(tool.tip));
            // The width is turned into a number of characters by whole division: 200 gives 200 /
            // 10 + 2 = 22. A width of 0 leaves the list at its natural size.
            if (tool.width > 0) combo->setMinimumContentsLength(tool.width / 10 + 2);
            dropDowns_.emplace(tool.name, combo);  // the first of the name stays
            if (bar) {
                action = bar->addWidget(combo);
            } else {
                // In a menu: the caption, then the list.
                auto* holder = new QWidget(host);
                auto* layout = new QHBoxLayout(holder);
                layout->setContentsMargins(6, 2, 6, 2);
                layout->addWidget(new QLabel(qs(tool.caption), holder));
                layout->addWidget(combo);
                // A menu shows actions, not bare widgets, so a QWidgetAction carries the caption
                // and list and takes ownership of the holder.
                auto* widgetAction = new QWidgetAction(host);
                widgetAction->setDefaultWidget(holder);
                host->addAction(widgetAction);
                action = widgetAction;
            }
            // This is the place the record gets at the push_back below; nothing may be added to
            // built_ in between, or the handler would receive another tool. textActivated comes
            // from a user's choice, so the window can fill or set the list without running its
            // text handler.
            const std::size_t index = built_.size();
            connect(combo, &QComboBox::textActivated, this, [this, index](const QString& text) {
                if (textHandler_) textHandler_(built_[index].tool, text.toStdString());
            });
            break;
        }
        case ToolKind::Label: {
            auto* label = new QLabel(qs(tool.caption), host);
            label->setObjectName(qs(tool.name));
            labels_.emplace(tool.name, label);
            if (bar) action = bar->addWidget(label);
            break;
        }
        case ToolKind::TextField: {
            // Made without a parent; each branch below must give it one, so that it is placed
            // there and deleted with its host.
            auto* field = new QLineEdit;
            field->setObjectName(qs(tool.name));
            field->setReadOnly(true);
            if (!tool.tip.empty()) field->setToolTip(qs(tool.tip));
            if (tool.width > 0) field->setFixedWidth(tool.width);
            textFields_.emplace(tool.name, field);
            if (bar) {
                field->setParent(bar);
                action = bar->addWidget(field);
            } else if (menuBar) {
                // At the right end of the menu bar.
                auto* holder = new QWidget(menuBar);
                auto* layout = new QHBoxLayout(holder);
                layout->setContentsMargins(40, 0, 4, 0);
                field->setParent(holder);
                layout->addWidget(field);
                menuBar->setCornerWidget(holder, Qt::TopRightCorner);
            } else {
                field->setParent(host);
            }
            break;
        }
    }
    const std::size_t index = built_.size();
    // Recorded even when action is null, as for a label or text field outside a tool bar. Such a
    // tool is reached through label() or textField(), while actions() and trigger() pass it over.
    built_.push_back({band, tool, action});
    if (!action) return nullptr;
    action->setObjectName(qs(tool.name));
    action->setData(tool.tag);
    // A drop-down list already carries the tip on its own widget.
    if (!tool.tip.empty() && tool.kind != ToolKind::DropDown) action->setToolTip(qs(tool.tip));
    if (!tool.statusTip.empty()) action->setStatusTip(qs(tool.statusTip));
    if (!tool.visible) action->setVisible(false);
    if (!tool.enabled) action->setEnabled(false);
    // The index stays right because records are added at the end and none is removed.
    if (tool.kind == ToolKind::Button || tool.kind == ToolKind::OpensMenu)
        connect(action, &QAction::triggered, this,
                [this, index](bool checked) { run(built_[index], checked); });
    return action;
}

// QAction has already flipped a checkable action when triggered arrives. For a mark set by the
// window the flip is undone here: unchecked, a click gives true, and false is put back and handed
// on. setChecked() does not emit triggered, so this does not call itself.
void BandWidgets::run(const Built& built, bool checked) {
    if (built.tool.check == CheckRule::SetByWindow) {
        // The click changed the mark; the window decides it.
        checked = !checked;
        built.action->setChecked(checked);
    }
    if (handler_) handler_(built.tool, checked);  // may close the window: nothing after this
}

// True means that a tool was found, not that its command ran: a disabled action ignores the
// trigger. After the handler returns no member is read, as it may have closed the window.
bool BandWidgets::trigger(std::string_view name) {
    for (const Built& b : built_)
        if (b.tool.name == name && b.action) {
            b.action->trigger();
            return true;
        }
    return false;
}

// Returns nullptr also for a tool that was built without an action.
QAction* BandWidgets::action(std::string_view band, std::string_view name) const {
    for (const Built& b : built_)
        if (b.band == band && b.tool.name == name) return b.action;
    return nullptr;
}

std::vector<QAction*> BandWidgets::actions(std::string_view name) const {
    std::vector<QAction*> found;
    for (const Built& b : built_)
        if (b.tool.name == name && b.action) found.push_back(b.action);
    return found;
}

// The pointer stays valid while tools are added, because built_ is a deque that grows at its end.
const Tool* BandWidgets::toolOf(const QAction* action) const {
    for (const Built& b : built_)
        if (b.action == action) return &b.tool;
    return nullptr;
}

QToolBar* BandWidgets::bar(std::string_view band) const {
    auto it = bars_.find(band);
    return it == bars_.end() ? nullptr : it->second;
}

QMenu* BandWidgets::menu(std::string_view band) const {
    auto it = menus_.find(band);
    return it == menus_.end() ? nullptr : it->second;
}

QComboBox* BandWidgets::dropDown(std::string_view name) const {
    auto it = dropDowns_.find(name);
    return it == dropDowns_.end() ? nullptr : it->second;
}

QLineEdit* BandWidgets::textField(std::string_view name) const {
    auto it = textFields_.find(name);
    return it == textFields_.end() ? nullptr : it->second;
}

QLabel* BandWidgets::label(std::string_view name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

// Tools without a check rule are passed over. Setting a mark in code does not emit triggered, so
// the handler does not run.
void BandWidgets::setChecked(std::string_view name, bool checked) {
    for (QAction* a : actions(name))
        if (a->isCheckable()) a->setChecked(checked);
}

void BandWidgets::setChecked(std::string_view band, std::string_view name, bool checked) {
    if (QAction* a = action(band, name); a && a->isCheckable()) a->setChecked(checked);
}

// Reads the first tool in building order that has an action; an unknown name counts as unchecked.
bool BandWidgets::isChecked(std::string_view name) const {
    const auto found = actions(name);
    return !found.empty() && found.front()->isChecked();
}

void BandWidgets::setEnabled(std::string_view name, bool enabled) {
    for (QAction* a : actions(name))
        a->setEnabled(enabled);
    // The list is a widget of its own, so it is switched directly besides its action.
    if (QComboBox* c = dropDown(name)) c->setEnabled(enabled);
}

void BandWidgets::setEnabled(std::string_view band, std::string_view name, bool enabled) {
    if (QAction* a = action(band, name)) a->setEnabled(enabled);
}

// Goes through the actions because a tool bar shows or hides an added widget by its action, not by
// the widget's own visibility.
void BandWidgets::setVisible(std::string_view name, bool visible) {
    for (QAction* a : actions(name))
        a->setVisible(visible);
}

void BandWidgets::setVisible(std::string_view band, std::string_view name, bool visible) {
    if (QAction* a = action(band, name)) a->setVisible(visible);
}

void BandWidgets::setCaption(std::string_view name, const std::string& caption) {
    for (QAction* a : actions(name)) {
        a->setText(qs(caption));
        if (auto* holder = qobject_cast<QWidgetAction*>(a))
            if (auto* button = qobject_cast<QToolButton*>(holder->defaultWidget()))
                button->setText(qs(caption));
    }
}

// Looks for a tool bar first, then a menu, then the menu bar, which bears its band's name as
// object name. An unknown name changes nothing.
void BandWidgets::setBandVisible(std::string_view band, bool visible) {
    if (QToolBar* b = bar(band)) {
        b->setVisible(visible);
        return;
    }
    if (QMenu* m = menu(band)) {
        // A QMenu's own visibility means that it is popped up; its entry in the menu bar is shown
        // or hidden through menuAction().
        m->menuAction()->setVisible(visible);
        return;
    }
    if (menuBar_ && menuBar_->objectName() == qs(std::string(band))) menuBar_->setVisible(visible);
}

// Works for tool bars and menus; a menu-bar band is in neither map, so it gives nullptr as well. A
// name already in the band is refused before anything changes.
QAction* BandWidgets::addTool(std::string_view band, const Tool& tool) {
    Band* described = nullptr;
    for (Band& b : bands_)
        if (b.name == band) described = &b;
    if (!described || findTool(*described, tool.name)) return nullptr;
    QWidget* host = bar(band);
    if (!host) host = menu(band);
    if (!host) return nullptr;
    // Added to the description first, so that bands() includes the tool and a second call with its
    // name is refused.
    described->tools.push_back(tool);
    return addToHost(described->name, host, tool);
}

}  // namespace zb::bands

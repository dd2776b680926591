// The menus and tool bars of the results window; see results_bars.h.
#include "app/results/widgets/results_bars.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "app/results/logic/results_toolbar.h"

namespace zb::results {
namespace {

// Tools whose checked state shows a flag.
bool isToggle(const ToolEntry& entry) {
    static const char* const toggles[] = {"Unlock", "Reverse",           "sidebyside",
                                          "Link",   "Show Balloon Help", "Sum Multi-Hand Players"};
    for (const char* t : toggles)
        if (entry.key == t) return true;
    return entry.tag != 0 || entry.key == "Summary Chart";
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

ResultsBars::ResultsBars(QMainWindow& window) : QObject(&window), window_(window) {
    const auto& bands = resultsWindowBands();
    // The popups first, so that openers find them.
    for (const ToolBand& band : bands)
        if (band.kind == BandKind::Popup) {
            auto* menu = new QMenu(text(band.caption), &window_);
            menu->setObjectName(text(band.key));
            popups_[band.key] = menu;
        }
    for (const ToolBand& band : bands) {
        if (band.kind == BandKind::Popup) {
            for (const ToolEntry& entry : band.tools)
                addTool(band.key, popups_[band.key], entry);
        } else if (band.kind == BandKind::ToolBar) {
            auto* bar = new QToolBar(text(band.caption), &window_);
            bar->setObjectName(text(band.key));
            bar->setMovable(false);
            bars_[band.key] = bar;
            window_.addToolBar(Qt::TopToolBarArea, bar);
            if (band.key == "GBar") window_.addToolBarBreak();
            for (const ToolEntry& entry : band.tools)
                addTool(band.key, bar, entry);
        } else {
            QMenuBar* menuBar = window_.menuBar();
            menuBar->setObjectName("Menu");
            for (const ToolEntry& entry : band.tools) {
                if (entry.kind == ToolKind::OpensPopup) {
                    QMenu* menu = popups_[entry.opens];
                    QAction* a = menuBar->addMenu(menu);
                    a->setText(text(entry.caption));
                    a->setObjectName(text(entry.key));
                    tools_[band.key][entry.key] = a;
                } else if (entry.kind == ToolKind::TextField) {
                    auto* holder = new QWidget(menuBar);
                    auto* layout = new QHBoxLayout(holder);
                    layout->setContentsMargins(40, 0, 4, 0);
                    currentTable_ = new QLineEdit(holder);
                    currentTable_->setObjectName("Current Table");
                    currentTable_->setReadOnly(true);
                    currentTable_->setToolTip(text(entry.tip));
                    currentTable_->setFixedWidth(entry.width);
                    layout->addWidget(currentTable_);
                    menuBar->setCornerWidget(holder, Qt::TopRightCorner);
                }
            }
        }
    }
}

QAction* ResultsBars::addTool(const std::string& band, QWidget* host, const ToolEntry& entry) {
    auto* menu = qobject_cast<QMenu*>(host);
    auto* bar = qobject_cast<QToolBar*>(host);
    if (entry.groupStart) {
        if (menu) menu->addSeparator();
        if (bar) bar->addSeparator();
    }
    QAction* action = nullptr;
    switch (entry.kind) {
        case ToolKind::Button: {
            action = new QAction(text(entry.caption), host);
            action->setToolTip(text(entry.tip.empty() ? entry.caption : entry.tip));
            action->setCheckable(isToggle(entry));
            const QString key = text(entry.key);
            const int tag = entry.tag;
            connect(action, &QAction::triggered, this, [this, key, tag] { emit toolClicked(key, tag); });
            host->addAction(action);
            break;
        }
        case ToolKind::OpensPopup: {
            QMenu* popup = popups_[entry.opens];
            if (menu) {
                action = menu->addMenu(popup);
                action->setText(text(entry.caption));
            } else {
                auto* button = new QToolButton(bar);
                button->setText(text(entry.caption));
                button->setToolTip(text(entry.tip));
                button->setMenu(popup);
                button->setPopupMode(QToolButton::InstantPopup);
                action = bar->addWidget(button);
            }
            break;
        }
        case ToolKind::DropDown: {
            auto* combo = new QComboBox(host);
            combo->setObjectName(text(entry.key));
            combo->setToolTip(text(entry.tip));
            if (entry.width > 0) combo->setMinimumContentsLength(entry.width / 10 + 2);
            const QString key = text(entry.key);
            connect(combo, &QComboBox::textActivated, this,
                    [this, key](const QString& t) { emit comboChanged(key, t); });
            if (!combos_.count(entry.key)) combos_[entry.key] = combo;
            if (bar) {
                action = bar->addWidget(combo);
            } else {
                auto* holder = new QWidget(host);
                auto* layout = new QHBoxLayout(holder);
                layout->setContentsMargins(6, 2, 6, 2);
                layout->addWidget(new QLabel(text(entry.caption), holder));
                layout->addWidget(combo);
                auto* widgetAction = new QWidgetAction(host);
                widgetAction->setDefaultWidget(holder);
                host->addAction(widgetAction);
                action = widgetAction;
            }
            break;
        }
        case ToolKind::Label: {
            auto* label = new QLabel(text(entry.caption), host);
            if (entry.key == "Seat") seatLabel_ = label;
            action = bar ? bar->addWidget(label) : nullptr;
            break;
        }
        case ToolKind::TextField:
            break;
    }
    if (action) {
        action->setObjectName(text(entry.key));
        action->setData(entry.tag);
        tools_[band][entry.key] = action;
    }
    return action;
}

QAction* ResultsBars::tool(const std::string& band, const std::string& key) const {
    auto b = tools_.find(band);
    if (b == tools_.end()) return nullptr;
    auto t = b->second.find(key);
    return t == b->second.end() ? nullptr : t->second;
}

std::vector<QAction*> ResultsBars::tools(const std::string& key) const {
    std::vector<QAction*> found;
    for (const auto& [band, keys] : tools_)
        if (auto t = keys.find(key); t != keys.end()) found.push_back(t->second);
    return found;
}

void ResultsBars::setChecked(const std::string& key, bool checked) {
    for (QAction* a : tools(key))
        if (a->isCheckable()) a->setChecked(checked);
}

void ResultsBars::setEnabled(const std::string& key, bool enabled) {
    for (QAction* a : tools(key))
        a->setEnabled(enabled);
    if (QComboBox* c = combo(key)) c->setEnabled(enabled);
}

void ResultsBars::setChecked(const std::string& band, const std::string& key, bool checked) {
    if (QAction* a = tool(band, key); a && a->isCheckable()) a->setChecked(checked);
}

void ResultsBars::setEnabled(const std::string& band, const std::string& key, bool enabled) {
    if (QAction* a = tool(band, key)) a->setEnabled(enabled);
}

QComboBox* ResultsBars::combo(const std::string& key) const {
    auto c = combos_.find(key);
    return c == combos_.end() ? nullptr : c->second;
}

QMenu* ResultsBars::popup(const std::string& band) const {
    auto p = popups_.find(band);
    return p == popups_.end() ? nullptr : p->second;
}

QToolBar* ResultsBars::bar(const std::string& band) const {
    auto b = bars_.find(band);
    return b == bars_.end() ? nullptr : b->second;
}

void ResultsBars::setBandVisible(const std::string& band, bool visible) {
    if (band == "Menu") {
        window_.menuBar()->setVisible(visible);
        return;
    }
    if (QToolBar* b = bar(band)) b->setVisible(visible);
}

void ResultsBars::addTableTool(const std::string& band, const std::string& key, int table) {
    QMenu* menu = popup(band);
    if (!menu || tool(band, key)) return;
    ToolEntry entry;
    entry.key = key;
    entry.caption = key;
    entry.tip = key;
    entry.tag = table;
    QAction* a = addTool(band, menu, entry);
    (void)a;
}

void ResultsBars::setSortCaptions(const std::vector<std::string>& captions) {
    for (const char* band : {"SA", "SB"}) {
        QMenu* menu = popup(band);
        if (!menu) continue;
        int column = 0;
        for (QAction* a : menu->actions()) {
            const bool shown = captions.empty() ? column < 6 : column < static_cast<int>(captions.size());
            if (column < static_cast<int>(captions.size()))
                a->setText(text(captions[static_cast<std::size_t>(column)]));
            a->setVisible(shown);
            ++column;
        }
    }
}

}  // namespace zb::results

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
bool isToggle(const ToolSpec& spec) {
    static const char* const toggles[] = {"Unlock", "Reverse",           "sidebyside",
                                          "Link",   "Show Balloon Help", "Sum Multi-Hand Players"};
    for (const char* t : toggles)
        if (spec.key == t) return true;
    return spec.tag != 0 || spec.key == "Summary Chart";
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

ResultsBars::ResultsBars(QMainWindow& window) : QObject(&window), window_(window) {
    const auto& bands = resultsWindowBands();
    // The popups first, so that openers find them.
    for (const BandSpec& band : bands)
        if (band.kind == BandKind::Popup) {
            auto* menu = new QMenu(text(band.caption), &window_);
            menu->setObjectName(text(band.key));
            popups_[band.key] = menu;
        }
    for (const BandSpec& band : bands) {
        if (band.kind == BandKind::Popup) {
            for (const ToolSpec& spec : band.tools)
                addTool(band.key, popups_[band.key], spec);
        } else if (band.kind == BandKind::ToolBar) {
            auto* bar = new QToolBar(text(band.caption), &window_);
            bar->setObjectName(text(band.key));
            bar->setMovable(false);
            bars_[band.key] = bar;
            window_.addToolBar(Qt::TopToolBarArea, bar);
            if (band.key == "GBar") window_.addToolBarBreak();
            for (const ToolSpec& spec : band.tools)
                addTool(band.key, bar, spec);
        } else {
            QMenuBar* menuBar = window_.menuBar();
            menuBar->setObjectName("Menu");
            for (const ToolSpec& spec : band.tools) {
                if (spec.kind == ToolKind::OpensPopup) {
                    QMenu* menu = popups_[spec.opens];
                    QAction* a = menuBar->addMenu(menu);
                    a->setText(text(spec.caption));
                    a->setObjectName(text(spec.key));
                    tools_[band.key][spec.key] = a;
                } else if (spec.kind == ToolKind::TextField) {
                    auto* holder = new QWidget(menuBar);
                    auto* layout = new QHBoxLayout(holder);
                    layout->setContentsMargins(40, 0, 4, 0);
                    currentTable_ = new QLineEdit(holder);
                    currentTable_->setObjectName("Current Table");
                    currentTable_->setReadOnly(true);
                    currentTable_->setToolTip(text(spec.tip));
                    currentTable_->setFixedWidth(spec.width);
                    layout->addWidget(currentTable_);
                    menuBar->setCornerWidget(holder, Qt::TopRightCorner);
                }
            }
        }
    }
}

QAction* ResultsBars::addTool(const std::string& band, QWidget* host, const ToolSpec& spec) {
    auto* menu = qobject_cast<QMenu*>(host);
    auto* bar = qobject_cast<QToolBar*>(host);
    if (spec.groupStart) {
        if (menu) menu->addSeparator();
        if (bar) bar->addSeparator();
    }
    QAction* action = nullptr;
    switch (spec.kind) {
        case ToolKind::Button: {
            action = new QAction(text(spec.caption), host);
            action->setToolTip(text(spec.tip.empty() ? spec.caption : spec.tip));
            action->setCheckable(isToggle(spec));
            const QString key = text(spec.key);
            const int tag = spec.tag;
            connect(action, &QAction::triggered, this, [this, key, tag] { emit toolClicked(key, tag); });
            host->addAction(action);
            break;
        }
        case ToolKind::OpensPopup: {
            QMenu* popup = popups_[spec.opens];
            if (menu) {
                action = menu->addMenu(popup);
                action->setText(text(spec.caption));
            } else {
                auto* button = new QToolButton(bar);
                button->setText(text(spec.caption));
                button->setToolTip(text(spec.tip));
                button->setMenu(popup);
                button->setPopupMode(QToolButton::InstantPopup);
                action = bar->addWidget(button);
            }
            break;
        }
        case ToolKind::DropDown: {
            auto* combo = new QComboBox(host);
            combo->setObjectName(text(spec.key));
            combo->setToolTip(text(spec.tip));
            if (spec.width > 0) combo->setMinimumContentsLength(spec.width / 10 + 2);
            const QString key = text(spec.key);
            connect(combo, &QComboBox::textActivated, this,
                    [this, key](const QString& t) { emit comboChanged(key, t); });
            if (!combos_.count(spec.key)) combos_[spec.key] = combo;
            if (bar) {
                action = bar->addWidget(combo);
            } else {
                auto* holder = new QWidget(host);
                auto* layout = new QHBoxLayout(holder);
                layout->setContentsMargins(6, 2, 6, 2);
                layout->addWidget(new QLabel(text(spec.caption), holder));
                layout->addWidget(combo);
                auto* widgetAction = new QWidgetAction(host);
                widgetAction->setDefaultWidget(holder);
                host->addAction(widgetAction);
                action = widgetAction;
            }
            break;
        }
        case ToolKind::Label: {
            auto* label = new QLabel(text(spec.caption), host);
            if (spec.key == "Seat") seatLabel_ = label;
            action = bar ? bar->addWidget(label) : nullptr;
            break;
        }
        case ToolKind::TextField:
            break;
    }
    if (action) {
        action->setObjectName(text(spec.key));
        action->setData(spec.tag);
        tools_[band][spec.key] = action;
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
    ToolSpec spec;
    spec.key = key;
    spec.caption = key;
    spec.tip = key;
    spec.tag = table;
    QAction* a = addTool(band, menu, spec);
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

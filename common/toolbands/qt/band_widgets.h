// The one Qt builder of tool bands: builds a window's band description
// (tool_bands.h) into tool bars, a menu bar and menus, and hands every click
// back as the tool that was clicked, so that the window runs the tool's
// command by its enum (onCommand). The window then reaches every tool by its
// name, in one band or in all of them, to check, enable, show or caption it.
//
// In a main window the tool bars go along the top in band order (a new row
// after a band that asks for one) and the menus into its menu bar; in any
// other window the bars and the menu bar are made and the window places them
// (bar(), menuBar()).
//
// Check marks follow the tool's rule: a "toggles" tool changes on a click
// before its command runs; a "set by window" tool keeps its mark through the
// click and shows only what the window sets.
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/toolbands/tool_bands.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace zb::bands {

class BandWidgets : public QObject {
    Q_OBJECT
public:
    BandWidgets(BandSet bands, QMainWindow& window);
    BandWidgets(BandSet bands, QWidget& window);
    ~BandWidgets() override;

    // --- dispatch
    // Runs on every click of a button or a menu entry, after its check mark
    // has followed its rule; `checked` is the mark then.
    using Handler = std::function<void(const Tool& tool, bool checked)>;
    void onTool(Handler handler) { handler_ = std::move(handler); }
    // The same with the tool's command as the window's enum.
    template <typename Command, typename Run>
    void onCommand(Run run) {
        onTool([run](const Tool& tool, bool) { run(tool.commandAs<Command>(), tool); });
    }
    // Runs when a text of a drop-down list is chosen.
    using TextHandler = std::function<void(const Tool& tool, const std::string& text)>;
    void onText(TextHandler handler) { textHandler_ = std::move(handler); }
    // Runs the tool of `name` as its click would (the first tool of the name);
    // false when no band holds it.
    bool trigger(std::string_view name);

    // --- the tools
    const BandSet& bands() const { return bands_; }
    // A tool of a band; nullptr when the band has no such tool.
    QAction* action(std::string_view band, std::string_view name) const;
    // Every tool of the name, in band order.
    std::vector<QAction*> actions(std::string_view name) const;
    // The description of a built tool, nullptr for an action the bands did not build.
    const Tool* toolOf(const QAction* action) const;
    QToolBar* bar(std::string_view band) const;
    QMenu* menu(std::string_view band) const;
    QMenuBar* menuBar() const { return menuBar_; }
    QComboBox* dropDown(std::string_view name) const;  // the first of the name
    QLineEdit* textField(std::string_view name) const;
    QLabel* label(std::string_view name) const;

    // Each of these reaches every tool of the name, or the one of a band.
    void setChecked(std::string_view name, bool checked);
    void setChecked(std::string_view band, std::string_view name, bool checked);
    bool isChecked(std::string_view name) const;  // the first of the name
    void setEnabled(std::string_view name, bool enabled);
    void setEnabled(std::string_view band, std::string_view name, bool enabled);
    void setVisible(std::string_view name, bool visible);
    void setVisible(std::string_view band, std::string_view name, bool visible);
    void setCaption(std::string_view name, const std::string& caption);
    // Shows or hides a tool bar, the menu bar, or a menu of the menu bar.
    void setBandVisible(std::string_view band, bool visible);

    // Adds a tool at the end of a band; nullptr when the band does not exist
    // or already holds a tool of the name.
    QAction* addTool(std::string_view band, const Tool& tool);

private:
    struct Built {
        std::string band;
        Tool tool;
        QAction* action = nullptr;
    };

    void build(QMainWindow* mainWindow, QWidget& window);
    QAction* addToHost(const std::string& band, QWidget* host, const Tool& tool);
    void buildMenuBar(QMainWindow* mainWindow, QWidget& window);
    void run(const Built& built, bool checked);

    BandSet bands_;
    Handler handler_;
    TextHandler textHandler_;
    std::deque<Built> built_;  // in band order; a deque keeps them in place as tools are added
    std::map<std::string, QToolBar*, std::less<>> bars_;
    std::map<std::string, QMenu*, std::less<>> menus_;
    std::map<std::string, QComboBox*, std::less<>> dropDowns_;
    std::map<std::string, QLineEdit*, std::less<>> textFields_;
    std::map<std::string, QLabel*, std::less<>> labels_;
    QMenuBar* menuBar_ = nullptr;
    QMainWindow* mainWindow_ = nullptr;
};

}  // namespace zb::bands

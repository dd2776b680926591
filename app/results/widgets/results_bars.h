// The menus and tool bars of the results window, built from its bands
// (logic/results_toolbar.h) by the one band builder into one menu bar, three
// tool bars and their popup menus. Every tool is reached by its key, in a
// band or across the bars; a click runs the tool's command (the window's
// onTool), a change of a drop-down list reports its key and text (onText).
// Beside the builder's own reach: the seat caption, the current table's
// field, the table tools added to a popup, and the sort popups' captions.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "common/toolbands/qt/band_widgets.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;

namespace zb::results {

class ResultsBars : public bands::BandWidgets {
public:
    explicit ResultsBars(QMainWindow& window);

    // A tool of a band; nullptr when the band has no such tool.
    QAction* tool(const std::string& band, const std::string& key) const { return action(band, key); }
    // Every tool of the key across the bars.
    std::vector<QAction*> tools(const std::string& key) const { return actions(key); }

    // A drop-down list by key (one per key; "Seat/Playerx" is the seat
    // popup's).
    QComboBox* combo(const std::string& key) const { return dropDown(key); }
    QLineEdit* currentTable() const { return textField("Current Table"); }
    QLabel* seatLabel() const { return label("Seat"); }
    QMenu* popup(const std::string& band) const { return menu(band); }

    // Adds a table tool at the end of a table popup.
    void addTableTool(const std::string& band, const std::string& key, int table);

    // The sort popups' entries: captions per column, hidden beyond the list.
    void setSortCaptions(const std::vector<std::string>& captions);
};

}  // namespace zb::results

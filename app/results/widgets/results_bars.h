// The menus and tool bars of the results window, built from the list of
// bands (logic/results_toolbar.h) into one menu bar, three tool bars and
// their popup menus. Every tool is reached by its key, in a band or across
// the bars; a click on any of them reports the tool's key and table number,
// a change of a drop-down list reports its key and text.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;

namespace zb::results {

class ResultsBars : public QObject {
    Q_OBJECT
public:
    explicit ResultsBars(QMainWindow& window);

    // A tool of a band; nullptr when the band has no such tool.
    QAction* tool(const std::string& band, const std::string& key) const;
    // Every tool of the key across the bars.
    std::vector<QAction*> tools(const std::string& key) const;
    void setChecked(const std::string& key, bool checked);  // every tool of the key
    void setEnabled(const std::string& key, bool enabled);  // every tool of the key
    void setChecked(const std::string& band, const std::string& key, bool checked);
    void setEnabled(const std::string& band, const std::string& key, bool enabled);

    // A drop-down list by key (one per key; "Seat/Playerx" is the seat
    // popup's).
    QComboBox* combo(const std::string& key) const;
    QLineEdit* currentTable() const { return currentTable_; }
    QLabel* seatLabel() const { return seatLabel_; }
    QMenu* popup(const std::string& band) const;
    QToolBar* bar(const std::string& band) const;

    // Shows or hides a band: "GBar", "SBar", "PBar" or "Menu".
    void setBandVisible(const std::string& band, bool visible);

    // Adds a table tool at the end of a table popup.
    void addTableTool(const std::string& band, const std::string& key, int table);

    // The sort popups' entries: captions per column, hidden beyond the list.
    void setSortCaptions(const std::vector<std::string>& captions);

signals:
    void toolClicked(QString key, int tag);
    void comboChanged(QString key, QString text);

private:
    QAction* addTool(const std::string& band, QWidget* host, const struct ToolEntry& entry);

    QMainWindow& window_;
    std::map<std::string, QMenu*> popups_;
    std::map<std::string, QToolBar*> bars_;
    std::map<std::string, std::map<std::string, QAction*>> tools_;  // band, key
    std::map<std::string, QComboBox*> combos_;
    QLineEdit* currentTable_ = nullptr;
    QLabel* seatLabel_ = nullptr;
};

}  // namespace zb::results

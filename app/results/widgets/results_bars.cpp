// The menus and tool bars of the results window; see results_bars.h.
#include "app/results/widgets/results_bars.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "app/results/logic/results_toolbar.h"
#include "app/results/logic/tool_dispatch.h"

namespace zb::results {

// The base class builds the bars and popups from the bands; the methods below only add to them or
// relabel them, so they need a constructed object.
ResultsBars::ResultsBars(QMainWindow& window) : bands::BandWidgets(resultsWindowBands(), window) {}

// Table tools share one command, so the tag is what carries the table number; the key serves as
// all three texts.
void ResultsBars::addTableTool(const std::string& band, const std::string& key, int table) {
    ToolEntry entry = bands::button(ResultsCommand::ChooseTable, key, key, key);
    entry.tag = table;
    entry.check = bands::CheckRule::Toggles;  // a table tool shows the table in view
    addTool(band, entry);
}

void ResultsBars::setSortCaptions(const std::vector<std::string>& captions) {
    for (const char* band : {"SA", "SB"}) {
        QMenu* menu = popup(band);
        if (!menu) continue;
        int column = 0;
        for (QAction* a : menu->actions()) {
            // An entry's position is its column. Four captions rename and show entries 0 to 3 and
            // hide the rest; an empty list renames nothing and shows the first six.
            const bool shown = captions.empty() ? column < 6 : column < static_cast<int>(captions.size());
            if (column < static_cast<int>(captions.size()))
                a->setText(QString::fromStdString(captions[static_cast<std::size_t>(column)]));
            a->setVisible(shown);
            ++column;
        }
    }
}

}  // namespace zb::results

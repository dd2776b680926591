// What the two strategy editors share; see editor_shell.h.
#include "app/strategy/logic/editor_shell.h"

#include <algorithm>
#include <cctype>

namespace zb::strategy {

// Supplies the common parts of the strategy editors: a finished tool bar, a lookup of tools by
// name, and the rename question. Status texts are matched on exact tool names, so "Exit" needs its
// capital.
bands::Band editorToolBar(std::vector<bands::Tool> tools) {
    for (bands::Tool& tool : tools) {
        if (tool.name == "new") tool.statusTip = "Creates a new, blank file";
        if (tool.name == "open") tool.statusTip = "Opens or finds a file";
        if (tool.name == "Exit") tool.statusTip = "Closes active file";
    }
    bands::Band band{"SBar", "", bands::BandKind::ToolBar, std::move(tools)};
    band.pointSize = 8;
    band.boldText = false;
    return band;
}

std::string toolNameNoCase(const bands::Band& band, const std::string& name) {
    auto lower = [](std::string s) {
        // The unsigned char parameter matters, because tolower is undefined for negative char
        // values.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (const bands::Tool& tool : band.tools)
        if (lower(tool.name) == lower(name)) return tool.name;
    return {};
}

TextRequest renameRequest(const std::string& current, std::size_t maxLength) {
    return {"Rename", "Change the name and hit Rename", current, maxLength, "Rename"};
}

}  // namespace zb::strategy

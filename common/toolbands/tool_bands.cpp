// The tool bands of a window as data; see tool_bands.h.
#include "common/toolbands/tool_bands.h"

#include <set>

namespace zb::bands {

// Looks up bands and tools by name in a window's description, works out which menus belong in the
// menu bar and checks how tools and menus are linked. The lookups scan in order, so the first
// match wins and a later band of the same name is never found. Returned pointers point into the
// caller's BandSet and last only until it is changed or destroyed.
const Band* findBand(const BandSet& bands, std::string_view name) {
    for (const Band& b : bands)
        if (b.name == name) return &b;
    return nullptr;
}

const Tool* findTool(const Band& band, std::string_view name) {
    for (const Tool& t : band.tools)
        if (t.name == name) return &t;
    return nullptr;
}

const Tool* findTool(const BandSet& bands, std::string_view name) {
    for (const Band& b : bands)
        if (const Tool* t = findTool(b, name)) return t;
    return nullptr;
}

std::vector<const Band*> menuBarMenus(const BandSet& bands) {
    std::set<std::string> opened;
    for (const Band& b : bands)
        for (const Tool& t : b.tools)
            if (t.kind == ToolKind::OpensMenu) opened.insert(t.opens);
    std::vector<const Band*> menus;
    // Needs the names from every band first, since a tool in a later band may open an earlier
    // menu.
    for (const Band& b : bands)
        if (b.kind == BandKind::Menu && !opened.count(b.name)) menus.push_back(&b);
    return menus;
}

std::vector<std::string> bandFaults(const BandSet& bands) {
    std::vector<std::string> faults;
    std::set<std::string> names;
    for (const Band& b : bands) {
        if (!names.insert(b.name).second) faults.push_back("band \"" + b.name + "\" twice");
        // Starts afresh for each band, so one tool name in two bands is no fault.
        std::set<std::string> tools;
        for (const Tool& t : b.tools) {
            if (!tools.insert(t.name).second)
                faults.push_back("tool \"" + t.name + "\" twice in band \"" + b.name + "\"");
            if (t.kind != ToolKind::OpensMenu) continue;
            const Band* menu = findBand(bands, t.opens);
            if (!menu || (menu->kind != BandKind::Menu && menu->kind != BandKind::Popup))
                faults.push_back("tool \"" + t.name + "\" of band \"" + b.name + "\" opens no menu \"" +
                                 t.opens + "\"");
        }
    }
    return faults;
}

}  // namespace zb::bands

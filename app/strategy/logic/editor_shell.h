// What the playing-strategy and the betting-strategy editors share as plain
// C++: the shape of their tool bar "SBar" (text only, small type, a tool
// shown pressed only when the editor says so, the same status texts on New,
// Open and Exit) and the question of a rename.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/ask/ask_user.h"
#include "common/toolbands/tool_bands.h"

namespace zb::strategy {

// The words both editors say, and what their name box holds before a name is typed.
inline constexpr const char* kSelectFirst = "You must select a strategy first.";
inline constexpr const char* kFillInName = "Fill in a strategy name";
inline constexpr const char* kNameBoxInitialText = " ";

// A tool of an editor's bar: pressed only when the editor says so.
template <typename Command>
bands::Tool editorTool(Command command, std::string name, std::string caption, std::string tip) {
    bands::Tool tool = bands::button(command, std::move(name), std::move(caption), std::move(tip));
    tool.check = bands::CheckRule::SetByWindow;
    return tool;
}

// The editors' tool bar "SBar" of `tools`, in 8-point type that is never
// bold; "new", "open" and "Exit" get their status texts.
bands::Band editorToolBar(std::vector<bands::Tool> tools);

// The commands of the tools every editor's bar opens with (Sim Asst, New,
// Open) and ends with (Help, Exit).
template <typename Command>
struct EditorFrameTools {
    Command assistant;
    Command newStrategy;
    Command open;
    Command help;
    Command exit;
};

// The bar "SBar": the frame's opening tools, the editor's `own` tools, then
// the frame's closing ones.
template <typename Command>
bands::Band framedEditorToolBar(const EditorFrameTools<Command>& frame, std::vector<bands::Tool> own) {
    std::vector<bands::Tool> tools{
        editorTool(frame.assistant, "Wizard", "Sim Asst", "Invoke the Sim Assistant"),
        editorTool(frame.newStrategy, "new", "&New", "Create a new strategy"),
        editorTool(frame.open, "open", "&Open", "Open an existing strategy"),
    };
    for (bands::Tool& tool : own) tools.push_back(std::move(tool));
    tools.push_back(editorTool(frame.help, "Help", "&Help", "Help"));
    tools.push_back(editorTool(frame.exit, "Exit", "E&xit", "Exit"));
    return editorToolBar(std::move(tools));
}

// The name of the first tool of `band` that carries `command`; "" for none.
template <typename Command>
std::string toolNameOf(const bands::Band& band, Command command) {
    for (const bands::Tool& tool : band.tools)
        if (tool.commandAs<Command>() == command) return tool.name;
    return {};
}

// The name of the first tool of `band` whose name matches `name` with letter
// case aside; "" for none.
std::string toolNameNoCase(const bands::Band& band, const std::string& name);

// The question of a rename: "Rename", "Change the name and hit Rename",
// offering the current name, at most `maxLength` characters.
TextRequest renameRequest(const std::string& current, std::size_t maxLength);

}  // namespace zb::strategy

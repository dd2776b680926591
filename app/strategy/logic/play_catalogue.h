// The catalogue of playing strategies: the strategies included with the
// program (fixed numbers, captions and groups) and the user's own strategy
// files in the data folder, as the playing-strategy editor lists them.
//
// Numbers up to 99 and 30112 to 30114 are included strategies and are never
// listed as the user's; the other included numbers (30120 and up) are kept
// out of the user's list only by the uniqueness of keys, that is on the
// pages that show the catalogue.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/strategy/logic/strategy_tree.h"

namespace zb::strategy {

struct IncludedStrategy {
    int number;
    const char* caption;
};

struct IncludedGroup {
    const char* caption;  // also the group's key
    std::vector<IncludedStrategy> strategies;
};

// The included strategies as the editor's tree lists them: 14 groups, 69
// strategies, in insertion order.
const std::vector<IncludedGroup>& editorCatalogue();

// Whether a number belongs to an included playing strategy that is never
// listed as a user strategy (up to 99, 30112 to 30114).
bool isReservedPlayNumber(int number);

// Fixed group keys of the editor's tree.
inline constexpr const char* kPlayRootKey = "Playing Strategies";
inline constexpr const char* kMultiParameterKey = "Multi-Parameter Side Count Strategies";
inline constexpr const char* kMultiParameterCaption = "Multi-Parameter Side Counts";
inline constexpr const char* kInferenceGroupKey = "Counting by Inference Strategies";
inline constexpr const char* kPrimaryGroupKey = "Primary Counting Strategies";
inline constexpr const char* kIncludedGroupKey = "Included Strategies";
inline constexpr const char* kUserGroupKey = "User Strategies";

// Which page the editor's tree is filled for.
enum class CatalogueView { NewPage, OpenPage, OtherPage };

struct EditorTreeOptions {
    CatalogueView view = CatalogueView::OtherPage;
    bool showFileNumbers = false;  // add " [<file name>]" to user captions
};

// The editor's tree of the strategies in `dataFolder`: the fixed frame of
// groups, the catalogue on the new and open pages, the user's playing
// strategies ("usp*.dat") and counting-by-inference strategies
// ("usc*.dat"). Files that cannot be read, whose number part is not a
// plain 16-bit number, or whose key is already in the tree are passed
// over without a message. Reads files only; never writes or creates one.
StrategyTree loadEditorTree(const std::filesystem::path& dataFolder, const EditorTreeOptions& options);

// The file names of `dataFolder` that begin with `prefix` and end with
// `extension` (both without regard to letter case), ordinary files only,
// in the order the folder lists them.
std::vector<std::string> listStrategyFiles(const std::filesystem::path& dataFolder, const std::string& prefix,
                                           const std::string& extension);

}  // namespace zb::strategy

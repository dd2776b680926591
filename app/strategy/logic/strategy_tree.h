// A strategy tree as the windows show it: groups and strategies, each node
// with a unique text key, a caption, a parent, its pictures and whether it
// is expanded; a node may keep its children in ascending order of caption.
//
// The tree is built by plain functions (the catalogues of the playing and
// betting windows) and shown by an item model; node positions in insertion
// order (first added = position 1) are kept because the windows preselect
// and fall back by position.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zb::strategy {

// Pictures of the strategy trees' picture list.
inline constexpr int kFolderPicture = 4;
inline constexpr int kSelectedPicture = 10;
inline constexpr int kStrategyPicture = 11;
inline constexpr int kBetStrategyPicture = 12;
inline constexpr int kNoPicture = -1;

struct TreeNode {
    std::string key;
    std::string caption;
    std::string parentKey;  // empty for a root
    int picture = kFolderPicture;
    int selectedPicture = kNoPicture;
    bool expanded = false;
    bool sortedChildren = false;  // children shown in ascending order of caption
};

class StrategyTree {
public:
    // Adds a node; false (and nothing added) when its key is already in the
    // tree or its parent is not.
    bool add(TreeNode node);
    // The node of a key, or nullptr.
    const TreeNode* find(const std::string& key) const;
    TreeNode* find(const std::string& key);
    bool hasChildren(const std::string& key) const;

    // Nodes in insertion order.
    const std::vector<TreeNode>& nodes() const { return nodes_; }
    // The key at insertion position `position` (1 = first added).
    std::optional<std::string> keyAtPosition(int position) const;
    // The children of `parentKey` (empty for the roots) in display order:
    // ascending caption, without regard to letter case and with the card of
    // a next-card strategy ("Next Ace, ...", "Next 2, ...", ..., "Next Ten,
    // ...") in card order, where the parent sorts its children, otherwise
    // insertion order.
    std::vector<const TreeNode*> children(const std::string& parentKey) const;
    // Every node in display order, depth first.
    std::vector<const TreeNode*> displayOrder() const;

private:
    std::vector<TreeNode> nodes_;
};

}  // namespace zb::strategy

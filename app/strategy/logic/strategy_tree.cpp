// A strategy tree as the windows show it; see strategy_tree.h.
#include "app/strategy/logic/strategy_tree.h"

#include <algorithm>
#include <cctype>

#include "common/records/field_text.h"

namespace zb::strategy {

// The parent must be in the tree before its children, so a catalogue has to be built from the top
// down. This also keeps an added node from being its own ancestor, on which the recursion of
// displayOrder relies.
bool StrategyTree::add(TreeNode node) {
    if (find(node.key)) return false;
    if (!node.parentKey.empty() && !find(node.parentKey)) return false;
    // Growing the vector can move the nodes, so pointers obtained from find, children or
    // displayOrder must not be kept across an add.
    nodes_.push_back(std::move(node));
    return true;
}

const TreeNode* StrategyTree::find(const std::string& key) const {
    for (const auto& n : nodes_)
        if (n.key == key) return &n;
    return nullptr;
}

TreeNode* StrategyTree::find(const std::string& key) {
    for (auto& n : nodes_)
        if (n.key == key) return &n;
    return nullptr;
}

bool StrategyTree::hasChildren(const std::string& key) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [&](const TreeNode& n) { return n.parentKey == key; });
}

std::optional<std::string> StrategyTree::keyAtPosition(int position) const {
    if (position < 1 || position > static_cast<int>(nodes_.size())) return std::nullopt;
    return nodes_[static_cast<std::size_t>(position - 1)].key;
}

namespace {

// A caption as it sorts: without regard to letter case, and the card after
// "Next " (the next-card strategies) by its value, as two digits: an ace
// "01", a two "02", ..., a ten "10".
std::string sortText(const std::string& caption) {
    std::string text = foldCase(caption);
    const std::string next = "next ";
    // "Next Ace, ..." becomes "next 01, ..." and "Next Ten, ..." becomes "next 10, ...". Compared
    // as plain text, the ace would come after the 9.
    for (std::size_t at = text.find(next); at != std::string::npos; at = text.find(next, at + 1)) {
        const std::size_t card = at + next.size();
        std::size_t end = card;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
        const std::string word = text.substr(card, end - card);
        std::string value;
        if (word == "ace") value = "01";
        else if (word == "ten") value = "10";
        else if (word.size() == 1 && word[0] >= '2' && word[0] <= '9') value = std::string("0") + word;
        // Any other word after "next " stays as it is. The replacement starts behind `at`, so
        // searching on from `at + 1` remains right when the text changes length.
        if (!value.empty()) text.replace(card, word.size(), value);
    }
    return text;
}

bool captionLess(const TreeNode* a, const TreeNode* b) {
    return sortText(a->caption) < sortText(b->caption);
}

}  // namespace

std::vector<const TreeNode*> StrategyTree::children(const std::string& parentKey) const {
    std::vector<const TreeNode*> out;
    for (const auto& n : nodes_)
        if (n.parentKey == parentKey) out.push_back(&n);
    const TreeNode* parent = parentKey.empty() ? nullptr : find(parentKey);
    // The stable sort keeps nodes with equal captions in insertion order. Roots have no parent
    // node to ask for sorting and so stay in insertion order.
    if (parent && parent->sortedChildren) std::stable_sort(out.begin(), out.end(), captionLess);
    return out;
}

std::vector<const TreeNode*> StrategyTree::displayOrder() const {
    std::vector<const TreeNode*> out;
    // The lambda is handed itself as `self` because it cannot call itself by name. Each node is
    // put out before its children.
    auto walk = [&](auto&& self, const std::string& parent) -> void {
        for (const TreeNode* n : children(parent)) {
            out.push_back(n);
            self(self, n->key);
        }
    };
    walk(walk, "");
    return out;
}

}  // namespace zb::strategy

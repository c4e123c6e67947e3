/*
 * Searches a node tree by name or by a path of names. Both searches share Collect, which walks the
 * tree and applies a test to each node; for paths the test compares the node's own name first and
 * then climbs its parents. The results are plain pointers into the tree, valid only while those
 * nodes exist.
 */
#include "engine/automation/node_path.h"

#include "engine/core/node.h"

namespace engine {
namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        // Empty parts are dropped, so "/a//b/" gives a and b. The parts are views into path and
        // must not outlive it.
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The ancestors must hold parts[0..count) in order, nearest last; taking the nearest ancestor
// that fits each part (from the end) finds an order whenever one exists.
bool AncestorsMatch(const Node& node, const std::vector<std::string_view>& parts, size_t count) {
    const Node* ancestor = node.Parent();
    while (count > 0 && ancestor) {
        if (ancestor->name == parts[count - 1]) --count;
        ancestor = ancestor->Parent();
    }
    return count == 0;
}

template <class Match>
void Collect(Node& node, const Match& match, std::vector<Node*>& out) {
    // Adding a node before its children gives the tree order that callers rely on.
    if (match(node)) out.push_back(&node);
    for (const auto& child : node.Children()) Collect(*child, match, out);
}

}  // namespace

std::vector<Node*> FindByPath(Node& root, std::string_view path) {
    std::vector<std::string_view> parts = SplitPath(path);
    std::vector<Node*> found;
    // An empty path, or one of slashes only, matches nothing; parts.back() below needs at least
    // one part.
    if (parts.empty()) return found;
    Collect(
        root,
        [&](const Node& node) {
            return node.name == parts.back() && AncestorsMatch(node, parts, parts.size() - 1);
        },
        found);
    return found;
}

std::vector<Node*> FindByName(Node& root, std::string_view name) {
    std::vector<Node*> found;
    Collect(
        root, [&](const Node& node) { return node.name == name; }, found);
    return found;
}

std::string FullPath(const Node& node) {
    std::string path = node.name;
    // Climbs to the node without a parent, putting each name in front.
    for (const Node* p = node.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

}  // namespace engine

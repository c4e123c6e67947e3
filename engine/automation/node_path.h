// Finding nodes by PATH: names separated by '/'. A node matches when its own name is the last one
// and the others name some of its ancestors, in order, with gaps allowed
// ("UnitSelectPopup/leftButton" finds the leftButton anywhere below a UnitSelectPopup).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Every node under (and including) `root` that matches, in tree order.
std::vector<Node*> FindByPath(Node& root, std::string_view path);
// Every node with this name, in tree order (the candidates shown when a PATH finds none).
std::vector<Node*> FindByName(Node& root, std::string_view name);
// The node's full path from its root, for messages.
std::string FullPath(const Node& node);

}  // namespace engine

/*
 * Checks path and name lookup on one small tree with two popups under a canvas. Each case gives a
 * path and the full paths expected back, so one comparison covers which nodes were found and in
 * what order. The tree has a nested button, two nodes with the same name and a hidden one, to
 * exercise gaps, ambiguity and inactive nodes.
 */
#include "engine/automation/node_path.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"

namespace engine {
namespace {

// Turning pointers into full paths tells nodes of the same name apart and makes a failure
// readable.
std::vector<std::string> Paths(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* node : nodes) out.push_back(FullPath(*node));
    return out;
}

TEST(FindByPath, GapsAmbiguityAndMisses) {
    auto root = Node::CreateRoot("TobaloManager");
    Node* canvas = root->AddChild("Canvas");
    Node* unitSelect = canvas->AddChild("UnitSelectPopup");
    // The panel between popup and button is the gap that "UnitSelectPopup/leftButton" has to skip.
    unitSelect->AddChild("panel")->AddChild("leftButton");
    unitSelect->AddChild("okButton");
    Node* alert = canvas->AddChild("AlertPopup");
    alert->AddChild("okButton")->SetActive(false);  // hidden nodes count too

    using Strings = std::vector<std::string>;
    struct Case {
        const char* path;
        Strings expected;
    };
    const Case cases[] = {
        {"UnitSelectPopup/leftButton", {"TobaloManager/Canvas/UnitSelectPopup/panel/leftButton"}},
        {"Canvas/panel/leftButton", {"TobaloManager/Canvas/UnitSelectPopup/panel/leftButton"}},
        {"leftButton", {"TobaloManager/Canvas/UnitSelectPopup/panel/leftButton"}},
        {"okButton",
         {"TobaloManager/Canvas/UnitSelectPopup/okButton", "TobaloManager/Canvas/AlertPopup/okButton"}},
        {"AlertPopup/okButton", {"TobaloManager/Canvas/AlertPopup/okButton"}},
        {"TobaloManager", {"TobaloManager"}},
        {"panel/UnitSelectPopup/leftButton", {}},  // ancestors out of order
        {"AlertPopup/leftButton", {}},
        {"rightButton", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths(FindByPath(*root, c.path)), c.expected) << c.path;
    EXPECT_EQ(Paths(FindByName(*root, "okButton")).size(), 2u);
    // The found pointers refer to nodes of this tree, so it is destroyed only after the last
    // lookup.
    Node::DestroyRoot(std::move(root));
}

}  // namespace
}  // namespace engine

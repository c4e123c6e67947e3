/*
 * Checks a node tree's activation, update, destruction, lookup and transform behaviour by
 * recording which lifecycle hooks fire and in what order. Each Probe appends its name and the hook
 * to the shared events list, and the tests compare that list with an exact sequence. Tests clear
 * the list after building their tree, so that only the step under test is judged. The root is a
 * plain Node, so it leaves no entries of its own.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/test_frame.h"

namespace engine {
namespace {

// Outlives each test, so SetUp empties it before a new tree is built.
std::vector<std::string> events;

class Probe : public Node {
public:
    const char* ClassName() const override { return "Probe"; }

protected:
    void Awake() override { events.push_back(name + ".Awake"); }
    void OnEnable() override { events.push_back(name + ".OnEnable"); }
    void OnDisable() override { events.push_back(name + ".OnDisable"); }
    void Update() override { events.push_back(name + ".Update"); }
    void OnDestroy() override { events.push_back(name + ".OnDestroy"); }
};

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ResetCore();
        events.clear();
        root = Node::CreateRoot("root");
    }
    std::unique_ptr<Node> root;
};

// Hooks run parent first, both on the way down and on the way up. Switching panel off leaves
// button's own flag true; only its state in the hierarchy changes.
TEST_F(NodeTest, HooksFollowActivationThroughTheSubtree) {
    auto* panel = root->AddChild<Probe>("panel");
    auto* button = panel->AddChild<Probe>("button");
    EXPECT_EQ(events,
              (std::vector<std::string>{"panel.Awake", "panel.OnEnable", "button.Awake", "button.OnEnable"}));

    events.clear();
    panel->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"panel.OnDisable", "button.OnDisable"}));
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(button->ActiveInHierarchy());

    // A child switched off on its own stays off when the parent comes back; Awake runs once.
    events.clear();
    button->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"panel.OnEnable"}));
    // The list was not cleared, so panel's entry is still first. No second Awake appears for
    // either node.
    button->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"panel.OnEnable", "button.OnEnable"}));
}

// screen woke when it was added, so activating it gives only OnEnable, while title gets its
// postponed Awake first.
TEST_F(NodeTest, NodesBuiltUnderAnInactiveParentWakeWhenItIsActivated) {
    auto* screen = root->AddChild<Probe>("screen");
    screen->SetActive(false);
    events.clear();
    screen->AddChild<Probe>("title");
    EXPECT_TRUE(events.empty());
    screen->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"screen.OnEnable", "title.Awake", "title.OnEnable"}));
}

// b is switched off before the list is cleared, so its OnDisable is dropped and a b.Update entry
// would fail the test.
TEST_F(NodeTest, UpdateReachesActiveNodesParentsFirst) {
    auto* a = root->AddChild<Probe>("a");
    a->AddChild<Probe>("a1");
    root->AddChild<Probe>("b")->SetActive(false);
    events.clear();
    testkit::RunFrame(root.get());
    EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "a1.Update"}));
}

TEST_F(NodeTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* a = root->AddChild<Probe>("a");
    a->AddChild<Probe>("a1");
    events.clear();
    // Only marks the node: the child count stays 1 and no hook fires until the frame runs. Then
    // the whole subtree gets OnDisable before any node gets OnDestroy.
    a->Destroy();
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_TRUE(events.empty());
    testkit::RunFrame(root.get());
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"a.OnDisable", "a1.OnDisable", "a.OnDestroy", "a1.OnDestroy"}));
}

// a1 goes away along with a, yet it was also destroyed by its own call; one flush has to cope with
// both requests.
TEST_F(NodeTest, DestroyingParentAndChildInOneFrameIsSafe) {
    auto* a = root->AddChild<Probe>("a");
    auto* a1 = a->AddChild<Probe>("a1");
    a->Destroy();
    a1->Destroy();
    Node::FlushDestroyed();
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(NodeTest, DestroyRootSendsDestroyToEveryNode) {
    root->AddChild<Probe>("a")->AddChild<Probe>("a1");
    events.clear();
    // No frame is run here: the hooks must have fired by the time the call returns.
    Node::DestroyRoot(std::move(root));
    EXPECT_EQ(events,
              (std::vector<std::string>{"a.OnDisable", "a1.OnDisable", "a.OnDestroy", "a1.OnDestroy"}));
}

TEST_F(NodeTest, FindChildAndSiblingOrder) {
    auto* list = root->AddChild("list");
    for (const char* n : {"item0", "item1", "item2"}) list->AddChild(n);
    list->FindChild("item1")->AddChild("label");
    EXPECT_EQ(root->FindChild("list/item1/label")->name, "label");
    EXPECT_EQ(root->FindChild("list/missing"), nullptr);

    // Starting from item0, item1, item2, this gives item1, item2, item0; moving item2 to index 0
    // then gives item2, item1, item0.
    list->FindChild("item0")->SetAsLastSibling();
    list->FindChild("item2")->SetSiblingIndex(0);
    std::vector<std::string> order;
    for (const auto& child : list->Children()) order.push_back(child->name);
    EXPECT_EQ(order, (std::vector<std::string>{"item2", "item1", "item0"}));
}

TEST_F(NodeTest, TransformsComposeScaleRotationAndPosition) {
    auto* parent = root->AddChild("parent");
    parent->localPosition = {10, 0};
    parent->localRotation = 90;
    parent->localScale = {2, 2};
    auto* child = parent->AddChild("child");
    child->localPosition = {1, 0};

    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns 90 degrees
    // to (0, 2) and shifts by (10, 0) to (10, 2).
    Vec2 world = child->WorldPosition();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    Vec2 back = parent->WorldToLocal(world);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);

    // The inverse runs backwards: (6, 0) less (10, 0) is (-4, 0), turned back 90 degrees is (0,
    // 4), halved is (0, 2).
    child->SetWorldPosition({6, 0});
    EXPECT_NEAR(child->localPosition.x, 0, 1e-5);
    EXPECT_NEAR(child->localPosition.y, 2, 1e-5);
}

TEST_F(NodeTest, SetParentKeepsTheWorldPlacementAndUpdatesActivation) {
    auto* from = root->AddChild("from");
    from->localPosition = {5, 5};
    auto* to = root->AddChild<Probe>("to");
    to->localPosition = {-5, 0};
    to->SetActive(false);
    auto* moved = from->AddChild<Probe>("moved");
    moved->localPosition = {1, 1};
    events.clear();

    // World placement is (5, 5) + (1, 1) = (6, 6) and must survive the move, although the new
    // parent sits at (-5, 0). That parent is inactive, so moved gets OnDisable.
    moved->SetParent(to);
    EXPECT_EQ(moved->Parent(), to);
    EXPECT_EQ(from->ChildCount(), 0);
    EXPECT_NEAR(moved->WorldPosition().x, 6, 1e-5);
    EXPECT_NEAR(moved->WorldPosition().y, 6, 1e-5);
    EXPECT_FALSE(moved->ActiveInHierarchy());
    EXPECT_EQ(events, (std::vector<std::string>{"moved.OnDisable"}));

    moved->SetParent(moved);  // refused: never under itself
    EXPECT_EQ(moved->Parent(), to);
}

}  // namespace
}  // namespace engine

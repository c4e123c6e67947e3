// The scene tree. A parent owns its children; every screen element is a Node subclass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/affine.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {

class Node {
public:
    explicit Node(std::string nodeName = "Node") : name(std::move(nodeName)) {}
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    virtual const char* ClassName() const { return "Node"; }

    // Unique for the life of the process and never reused. A node made after another was freed
    // may get its address, so whatever remembers nodes across frames keeps this, not the pointer.
    uint64_t Id() const { return id_; }

    // A tree root: active in the hierarchy (its Awake and OnEnable run here) and owned by the
    // caller. Release it with DestroyRoot so that every node gets OnDisable and OnDestroy.
    template <class T = Node, class... A>
    static std::unique_ptr<T> CreateRoot(std::string rootName, A&&... args) {
        auto root = std::make_unique<T>(std::forward<A>(args)...);
        root->name = std::move(rootName);
        root->isRoot_ = true;
        root->RefreshHierarchyActive();
        return root;
    }
    static void DestroyRoot(std::unique_ptr<Node> root);

    // Creates a child (last sibling). When this node is active in the hierarchy, the child's
    // Awake and OnEnable run before this returns: build a subtree under an inactive node when
    // those hooks must see it complete.
    template <class T = Node, class... A>
    T* AddChild(std::string childName, A&&... args) {
        auto child = std::make_unique<T>(std::forward<A>(args)...);
        child->name = std::move(childName);
        T* raw = child.get();
        AdoptChild(std::move(child));
        return raw;
    }
    Node* AdoptChild(std::unique_ptr<Node> child);
    // Moves this node under another parent; the world position, rotation and scale stay
    // unless worldPositionStays is false.
    void SetParent(Node* newParent, bool worldPositionStays = true);

    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const { return children_[static_cast<size_t>(index)].get(); }
    // A direct child by name, or a path of names separated by '/'; nullptr if none.
    Node* FindChild(std::string_view path) const;
    bool IsAncestorOf(const Node* other) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Activation. OnEnable/OnDisable run through the subtree whenever ActiveInHierarchy changes;
    // Awake runs once, the first time a node becomes active in the hierarchy. Deactivation stops
    // the routines of every node it reaches (tweens keep running).
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    // Deferred to the end of the frame (FlushDestroyed); its routines stop and the tweens of its
    // subtree die at once. A root is destroyed by its owner (DestroyRoot) instead.
    void Destroy();
    bool IsDestroying() const { return destroying_; }
    // Runs the deferred destroys; the frame loop calls it last in each frame.
    static void FlushDestroyed();

    // Update of this node and its active descendants, parents first, siblings in order.
    void UpdateTree();
    // Whether the last UpdateTree from a root ran an Update that wants the next frame soon: a
    // window's loop sleeps only while none does. Any overridden Update counts unless its class
    // says, through UpdateNeedsFrames, that it is at rest.
    static bool UpdatesNeedFrames() { return updatesNeedFrames_; }

    // Transform, relative to the parent. Rotation in degrees, counter-clockwise.
    Vec2 localPosition;
    float localRotation = 0;
    Vec2 localScale{1, 1};
    // Turn about the vertical axis in degrees, drawn as a horizontal squash by its cosine (a card
    // turning over); at ±90 the node is edge-on: invisible and never hit.
    float localRotationY = 0;

    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    float WorldRotation() const;
    Vec2 LossyScale() const;
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

    // Opacity as tweens see it; graphics override these (the default node has none).
    virtual float Opacity() const { return 1; }
    virtual void SetOpacity(float) {}

    // Routines owned by this node: they run at once up to their first wait and stop when the
    // node is deactivated or destroyed. A routine started on an inactive node does not run.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string routineName, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view routineName);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update();
    // Asked after an overridden Update: false when that Update only reacts to input or to a
    // change that wakes the loop anyway (the back key, a glide that has stopped).
    virtual bool UpdateNeedsFrames() const { return true; }
    virtual void OnDestroy() {}

private:
    friend class RoutineScheduler;
    friend class TweenManager;

    void RefreshHierarchyActive();
    void PropagateEnable();
    void PropagateDisable();
    void SendDestroy();
    void KillTweensAndRoutinesInSubtree();
    std::unique_ptr<Node> DetachChild(Node* child);

    static uint64_t NextId();

    const uint64_t id_ = NextId();
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool awoken_ = false;
    bool isRoot_ = false;
    bool destroying_ = false;
    bool queuedForDestroy_ = false;
    int routineCount_ = 0;  // kept by the scheduler: skips scans for nodes without routines
    int tweenCount_ = 0;    // kept by the tween manager, likewise

    static inline bool updatesNeedFrames_ = false;
    static inline bool baseUpdateRan_ = false;
};

}  // namespace engine

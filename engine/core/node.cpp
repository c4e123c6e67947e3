/*
 * Keeps a tree of nodes in which each parent owns its children, and works out activity, transforms
 * and lifetime from the parent links. Changes of activity go through RefreshHierarchyActive, which
 * compares the wanted state with the current one and sends enable or disable hooks down the
 * subtree. Destroy only queues a node. FlushDestroyed later runs its final hooks and detaches it,
 * which frees it. World transforms are computed up the parent chain on each call, with nothing
 * cached.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/core/logger.h"
#include "engine/core/tween.h"

namespace engine {
namespace {

// Non-owning pointers: a queued node still belongs to its parent, so its destructor must take it
// out of this list.
std::vector<Node*>& PendingDestroys() {
    static std::vector<Node*> pending;
    return pending;
}

}  // namespace

// Relaxed order is enough because only uniqueness matters. Counting starts at 1, so 0 is never
// handed out first.
uint64_t Node::NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Sends no hooks: OnDisable and OnDestroy must have run before deletion. The children are freed
// after this body and clean up after themselves in the same way.
Node::~Node() {
    if (queuedForDestroy_) std::erase(PendingDestroys(), this);
    if (routineCount_ > 0) RoutineScheduler::Main().StopOwnedBy(this);
    if (tweenCount_ > 0) TweenManager::Main().Kill(this);
}

// The hooks run while the whole tree still exists; the memory goes when the parameter is released
// on return.
void Node::DestroyRoot(std::unique_ptr<Node> root) {
    if (!root) return;
    if (root->activeInHierarchy_) root->PropagateDisable();
    root->KillTweensAndRoutinesInSubtree();
    root->SendDestroy();
}

Node* Node::AdoptChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->isRoot_ = false;
    children_.push_back(std::move(child));
    // Last, because Awake and OnEnable may run here and should find the node already linked to its
    // parent.
    raw->RefreshHierarchyActive();
    return raw;
}

// Hands ownership to the caller without running hooks or changing the active flags. Returns null
// when the node is not a direct child.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (!parent_ || !newParent || newParent == this || IsAncestorOf(newParent)) {
        Logger::Error("SetParent: cannot move '" + name + "' under '" +
                      (newParent ? newParent->name : "none") +
                      "' (only owned nodes move, and never under themselves)");
        return;
    }
    // World values are read before the move, since they depend on the old parent chain.
    Vec2 worldPosition = WorldPosition();
    float worldRotation = WorldRotation();
    Vec2 worldScale = LossyScale();
    newParent->children_.push_back(parent_->DetachChild(this));
    // Must follow DetachChild, which clears parent_.
    parent_ = newParent;
    if (worldPositionStays) {
        Vec2 parentScale = newParent->LossyScale();
        localRotation = worldRotation - newParent->WorldRotation();
        // A world scale of 6 under a parent scale of 2 becomes 3 locally. On an axis where the
        // parent's scale is 0, the world value is kept to avoid dividing by zero.
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        SetWorldPosition(worldPosition);
    }
    RefreshHierarchyActive();
}

// Takes the first child matching each part and does not backtrack: with two children named "a",
// "a/b" searches only the first. An empty path gives nullptr, and "a/" finds the same node as "a".
Node* Node::FindChild(std::string_view path) const {
    const Node* node = this;
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<Node*>(node);
}

bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// Clamps the index, then shifts the siblings in between by one. Moving A from 0 to 2 in A B C D
// gives B C A D; moving D from 3 to 1 gives A D B C.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int last = static_cast<int>(siblings.size()) - 1;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, last);
    auto first = siblings.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else if (to < from) {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->ChildCount() - 1);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyActive();
}

void Node::RefreshHierarchyActive() {
    // A node without a parent is active only if it was made a root, so a detached or unattached
    // node counts as inactive.
    bool shouldBeActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : isRoot_);
    if (shouldBeActive && !activeInHierarchy_) {
        PropagateEnable();
    } else if (!shouldBeActive && activeInHierarchy_) {
        PropagateDisable();
    }
}

void Node::PropagateEnable() {
    activeInHierarchy_ = true;
    if (!awoken_) {
        // Set before Awake so that a hook which toggles activity cannot run Awake twice.
        awoken_ = true;
        Awake();
    }
    // Each hook may switch this node off again; then the rest of the subtree stays off.
    if (!activeInHierarchy_) return;
    OnEnable();
    // Indexed because hooks may add children and reallocate the vector. A child added by OnEnable
    // has already been enabled, and the check below skips it.
    for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
        Node* child = children_[i].get();
        if (child->activeSelf_ && !child->activeInHierarchy_) child->PropagateEnable();
    }
}

void Node::PropagateDisable() {
    // Cleared before the hook, so StartRoutine refuses routines started from OnDisable.
    activeInHierarchy_ = false;
    StopAllRoutines();
    OnDisable();
    for (size_t i = 0; i < children_.size() && !activeInHierarchy_; ++i) {
        Node* child = children_[i].get();
        if (child->activeInHierarchy_) child->PropagateDisable();
    }
}

void Node::SendDestroy() {
    // A node that was never active got no Awake, so it gets no OnDestroy either.
    if (awoken_) OnDestroy();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SendDestroy();
}

void Node::KillTweensAndRoutinesInSubtree() {
    StopAllRoutines();
    if (tweenCount_ > 0) TweenManager::Main().Kill(this);
    for (auto& child : children_) child->KillTweensAndRoutinesInSubtree();
}

void Node::Destroy() {
    if (queuedForDestroy_) return;
    if (!parent_) {
        Logger::Error("Destroy: '" + name + "' has no parent; its owner releases it");
        return;
    }
    // Never cleared again: it keeps the node out of updates and new routines until it is freed,
    // whereas queuedForDestroy_ tracks only membership of the list.
    destroying_ = true;
    queuedForDestroy_ = true;
    KillTweensAndRoutinesInSubtree();
    PendingDestroys().push_back(this);
}

void Node::FlushDestroyed() {
    auto& pending = PendingDestroys();
    // One at a time: hooks may destroy more nodes, and a destroyed ancestor takes its queued
    // descendants out of the list as they are deleted.
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        node->queuedForDestroy_ = false;
        if (node->activeInHierarchy_) node->PropagateDisable();
        // Repeated after Destroy because tweens may have been started since, for example by
        // OnDisable.
        node->KillTweensAndRoutinesInSubtree();
        node->SendDestroy();
        // The returned owner is discarded, which deletes the node and its subtree here.
        if (node->parent_) node->parent_->DetachChild(node);
    }
}

void Node::Update() {
    baseUpdateRan_ = true;  // no override: this node never needs a frame for its Update
}

void Node::UpdateTree() {
    if (isRoot_) updatesNeedFrames_ = false;
    if (!activeInHierarchy_ || destroying_) return;
    baseUpdateRan_ = false;
    Update();
    // Read before the children update, because they share and overwrite the same static flag. Once
    // one node has asked for frames, the rest are not asked.
    if (!baseUpdateRan_ && !updatesNeedFrames_) updatesNeedFrames_ = UpdateNeedsFrames();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateTree();
}

Affine Node::LocalMatrix() const {
    if (localRotationY == 0) return Affine::FromTRS(localPosition, localRotation, localScale);
    // At 60 degrees the width is halved; at 180 the cosine is -1 and the node is mirrored.
    float squash = std::cos(localRotationY * (std::numbers::pi_v<float> / 180.0f));
    // cos(±90°) is not exactly 0 in float: snap, so that edge-on means no width at all.
    if (std::abs(squash) < 1e-6f) squash = 0;
    return Affine::FromTRS(localPosition, localRotation, {localScale.x * squash, localScale.y});
}

Affine Node::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec2 Node::WorldPosition() const {
    return parent_ ? parent_->LocalToWorld(localPosition) : localPosition;
}

void Node::SetWorldPosition(Vec2 world) {
    localPosition = parent_ ? parent_->WorldToLocal(world) : world;
}

// A plain sum of angles, which takes no account of localRotationY or of mirroring by a negative
// scale.
float Node::WorldRotation() const {
    return parent_ ? parent_->WorldRotation() + localRotation : localRotation;
}

// Combines the scales alone, without rotation or the localRotationY squash, so it can differ from
// the stretch in WorldMatrix.
Vec2 Node::LossyScale() const {
    return parent_ ? parent_->LossyScale().Scaled(localScale) : localScale;
}

Vec2 Node::LocalToWorld(Vec2 local) const {
    return WorldMatrix().Apply(local);
}

Vec2 Node::WorldToLocal(Vec2 world) const {
    return WorldMatrix().Inverse().Apply(world);
}

RoutineHandle Node::StartRoutine(Routine routine) {
    return StartRoutine(std::string{}, std::move(routine));
}

RoutineHandle Node::StartRoutine(std::string routineName, Routine routine) {
    if (!activeInHierarchy_ || destroying_) {
        Logger::Error("Routine " + routineName + " not started: node '" + name + "' is inactive");
        // The refused routine is destroyed on return without any of its body having run, since
        // routines begin suspended.
        return {};
    }
    return RoutineScheduler::Main().Start(std::move(routine), this, std::move(routineName));
}

void Node::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Main().Stop(handle);
}

void Node::StopRoutine(std::string_view routineName) {
    if (routineCount_ > 0) RoutineScheduler::Main().StopNamed(this, routineName);
}

void Node::StopAllRoutines() {
    if (routineCount_ > 0) RoutineScheduler::Main().StopOwnedBy(this);
}

}  // namespace engine

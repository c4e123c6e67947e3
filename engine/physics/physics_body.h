// A node that a physics body moves: it follows its body after every step, and moving the node
// from code moves the body. One optional box collider, solid or trigger; contact events name the
// other body (and so its tag).
#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/core/node.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsBody;

struct Contact {
    PhysicsBody* other;
    bool isTrigger;  // either collider is a trigger
};

class PhysicsBody : public Node {
public:
    enum class Type { Static, Kinematic, Dynamic };
    enum class ForceMode { Force, Impulse };

    explicit PhysicsBody(std::string nodeName = "PhysicsBody");
    ~PhysicsBody() override;
    const char* ClassName() const override { return "PhysicsBody"; }

    std::string tag;
    Callback<const Contact&> ON_CONTACT_BEGIN;
    Callback<const Contact&> ON_CONTACT_END;

    void SetType(Type type);
    Type GetType() const { return type_; }
    void SetGravityScale(float scale);
    float GravityScale() const { return gravityScale_; }
    // Mass in kilograms (0: from the collider's area).
    void SetMass(float mass);
    float Mass() const;
    void SetFixedRotation(bool fixed);
    // A resting body falls asleep and then misses triggers that code moves onto it: a player's
    // body that waits on the ground for moving items stays awake.
    void SetSleepingAllowed(bool allowed);
    // Off: the body neither moves nor touches anything (it stays where it is).
    void SetSimulated(bool simulated);
    bool Simulated() const { return simulated_; }

    // Velocity in world units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

    // The box, centred on the node plus offset, in the node's units (scaled by its world scale).
    void SetBox(Vec2 size, Vec2 offset = {}, bool isTrigger = false);
    Vec2 BoxSize() const { return boxSize_; }
    bool IsTrigger() const { return isTrigger_; }
    void SetColliderEnabled(bool enabled);
    bool ColliderEnabled() const { return colliderEnabled_; }
    bool Touchable() const;  // active, simulated and with an enabled collider

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void CreateBody();
    void RebuildFixture();
    void ApplyMass();
    void PushTransformIfMoved();  // before a step: code may have moved the node
    void PullTransform();         // after a step
    void Remeasure();             // the world's units per metre changed

    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    Type type_ = Type::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 0;
    bool fixedRotation_ = false;
    bool sleepingAllowed_ = true;
    bool simulated_ = true;
    Vec2 boxSize_;
    Vec2 boxOffset_;
    bool hasBox_ = false;
    bool isTrigger_ = false;
    bool colliderEnabled_ = true;
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
};

}  // namespace engine

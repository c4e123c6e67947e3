/*
 * Ties a scene node to a Box2D body. Settings live in the node's fields and are also passed to the
 * body once it exists, which is from the first enable until the destructor. PushTransformIfMoved
 * carries the node's placement to the body and PullTransform brings the simulated one back. The
 * synced position and rotation hold the last placement both sides agreed on, so a move made
 * elsewhere can be told from the simulation's own.
 */
#include "engine/physics/physics_body.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

b2BodyType ToBox2D(PhysicsBody::Type type) {
    switch (type) {
        case PhysicsBody::Type::Static:
            return b2_staticBody;
        case PhysicsBody::Type::Kinematic:
            return b2_kinematicBody;
        case PhysicsBody::Type::Dynamic:
            return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

PhysicsBody::PhysicsBody(std::string nodeName) : Node(std::move(nodeName)) {}

PhysicsBody::~PhysicsBody() {
    if (body_) PhysicsWorld::Main().Remove(this);
}

void PhysicsBody::CreateBody() {
    PhysicsWorld& world = PhysicsWorld::Main();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position = B2(world.ToMeters(WorldPosition()));
    def.angle = WorldRotation() / kDegreesPerRadian;
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.allowSleep = sleepingAllowed_;
    def.enabled = simulated_;
    // Leads from the Box2D body back to this node.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.Box2D().CreateBody(&def);
    // The body starts at the node's placement, so the first push finds nothing to do.
    syncedPosition_ = WorldPosition();
    syncedRotation_ = WorldRotation();
    world.Add(this);
    RebuildFixture();
}

void PhysicsBody::RebuildFixture() {
    if (!body_) return;
    if (fixture_) body_->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (hasBox_ && colliderEnabled_) {
        PhysicsWorld& world = PhysicsWorld::Main();
        Vec2 scale = LossyScale();
        // A mirrored node has a negative scale, which must not make the size negative, while the
        // offset keeps the sign and changes sides. With scale -3, a width of 2 gives a half width
        // of 3 units and an offset of 1 becomes -3.
        Vec2 half = world.ToMeters(boxSize_.Scaled({std::abs(scale.x), std::abs(scale.y)}) * 0.5f);
        b2PolygonShape box;
        // The minimum keeps a box with zero size or scale from collapsing into an invalid polygon.
        box.SetAsBox(std::max(half.x, 1e-4f), std::max(half.y, 1e-4f),
                     B2(world.ToMeters(boxOffset_.Scaled(scale))), 0);
        b2FixtureDef def;
        def.shape = &box;
        def.density = 1;
        def.isSensor = isTrigger_;
        fixture_ = body_->CreateFixture(&def);
    }
    // Box2D recomputes the mass from the density when fixtures change, so the set mass must be
    // applied again.
    ApplyMass();
}

void PhysicsBody::ApplyMass() {
    if (!body_ || type_ != Type::Dynamic || mass_ <= 0) return;
    b2MassData data;
    body_->GetMassData(&data);
    // Inertia grows with the mass: going from mass 4 to 8 doubles it. Without a fixture the mass
    // can be 0, hence the guard.
    if (data.mass > 0) data.I *= mass_ / data.mass;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void PhysicsBody::OnEnable() {
    if (!body_) {
        CreateBody();
    } else {
        body_->SetEnabled(simulated_);
        // NaN equals nothing, so the comparison in PushTransformIfMoved is sure to see a move.
        syncedPosition_ = {std::nanf(""), 0};  // take the node's placement at the next step
    }
}

void PhysicsBody::OnDisable() {
    if (body_) body_->SetEnabled(false);
}

void PhysicsBody::SetType(Type type) {
    type_ = type;
    if (body_) {
        body_->SetType(ToBox2D(type));
        // Changing the type makes Box2D recompute the mass.
        ApplyMass();
    }
}

void PhysicsBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void PhysicsBody::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

float PhysicsBody::Mass() const {
    return body_ ? body_->GetMass() : mass_;
}

void PhysicsBody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) body_->SetFixedRotation(fixed);
}

void PhysicsBody::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

void PhysicsBody::SetSimulated(bool simulated) {
    simulated_ = simulated;
    // On an inactive node the flag is just stored; OnEnable applies it.
    if (body_ && ActiveInHierarchy()) body_->SetEnabled(simulated);
}

Vec2 PhysicsBody::Velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return PhysicsWorld::Main().ToUnits({v.x, v.y});
}

void PhysicsBody::SetVelocity(Vec2 velocity) {
    if (body_) body_->SetLinearVelocity(B2(PhysicsWorld::Main().ToMeters(velocity)));
}

void PhysicsBody::AddForce(Vec2 force, ForceMode mode) {
    if (!body_) return;
    b2Vec2 meters = B2(PhysicsWorld::Main().ToMeters(force));
    if (mode == ForceMode::Impulse) {
        // The last argument wakes a sleeping body, which would otherwise ignore the push.
        body_->ApplyLinearImpulseToCenter(meters, true);
    } else {
        body_->ApplyForceToCenter(meters, true);
    }
}

void PhysicsBody::SetBox(Vec2 size, Vec2 offset, bool isTrigger) {
    boxSize_ = size;
    boxOffset_ = offset;
    isTrigger_ = isTrigger;
    hasBox_ = true;
    RebuildFixture();
}

void PhysicsBody::SetColliderEnabled(bool enabled) {
    if (colliderEnabled_ == enabled) return;
    colliderEnabled_ = enabled;
    RebuildFixture();
}

bool PhysicsBody::Touchable() const {
    return ActiveInHierarchy() && simulated_ && colliderEnabled_ && fixture_ != nullptr;
}

void PhysicsBody::Remeasure() {
    // The scale is built into the fixture, so it is rebuilt, and the placement is pushed again
    // even if unchanged.
    syncedPosition_ = {std::nanf(""), 0};
    RebuildFixture();
}

void PhysicsBody::PushTransformIfMoved() {
    if (!body_ || !body_->IsEnabled()) return;
    Vec2 position = WorldPosition();
    float rotation = WorldRotation();
    if (position == syncedPosition_ && rotation == syncedRotation_) return;
    body_->SetTransform(B2(PhysicsWorld::Main().ToMeters(position)), rotation / kDegreesPerRadian);
    syncedPosition_ = position;
    syncedRotation_ = rotation;
}

void PhysicsBody::PullTransform() {
    if (!body_ || !body_->IsEnabled() || type_ == Type::Static) return;
    b2Vec2 p = body_->GetPosition();
    SetWorldPosition(PhysicsWorld::Main().ToUnits({p.x, p.y}));
    float parentRotation = Parent() ? Parent()->WorldRotation() : 0;
    // Box2D's angle is a world angle: 90 degrees under a parent at 30 gives a local 60.
    if (!fixedRotation_) localRotation = body_->GetAngle() * kDegreesPerRadian - parentRotation;
    // Read back from the node, not from Box2D, so rounding in the conversion does not look like a
    // move.
    syncedPosition_ = WorldPosition();
    syncedRotation_ = WorldRotation();
}

}  // namespace engine

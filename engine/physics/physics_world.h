// The 2D physics world (Box2D), stepped by the frame loop at a fixed rate. Contact events are
// collected during a step and delivered after it, when bodies may be changed freely.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

class b2World;

namespace engine {

class PhysicsBody;

class PhysicsWorld {
public:
    static constexpr float kFixedStep = 1.0f / 60;
    static constexpr int kMaxStepsPerFrame = 4;  // a slow frame drops time rather than spiral

    static PhysicsWorld& Main();
    PhysicsWorld();
    ~PhysicsWorld();

    // Gravity in world units per second squared.
    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const { return gravity_; }
    // World units per Box2D metre. Box2D is tuned for bodies of 0.1 to 10 m (and caps a body's
    // motion at 2 m per step): scenes measured in canvas units set e.g. 100. Existing bodies keep
    // their place and size in units.
    void SetUnitsPerMeter(float units);
    float UnitsPerMeter() const { return unitsPerMeter_; }

    // Runs the fixed steps that fit in this frame's time, then delivers the contact events.
    void Step(float deltaTime);

    b2World& Box2D() { return *world_; }
    Vec2 ToMeters(Vec2 units) const { return units / unitsPerMeter_; }
    Vec2 ToUnits(Vec2 meters) const { return meters * unitsPerMeter_; }

private:
    friend class PhysicsBody;
    class ContactListener;
    struct ContactEvent {
        PhysicsBody* a;
        PhysicsBody* b;
        bool begin;
    };

    void Add(PhysicsBody* body);
    void Remove(PhysicsBody* body);
    void DeliverEvents();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener> listener_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<ContactEvent> events_;  // reused every step
    Vec2 gravity_{0, -9.81f};
    float unitsPerMeter_ = 1;
    double pending_ = 0;
};

}  // namespace engine

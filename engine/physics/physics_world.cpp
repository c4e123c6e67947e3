#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/physics_body.h"

namespace engine {

class PhysicsWorld::ContactListener : public b2ContactListener {
public:
    explicit ContactListener(std::vector<ContactEvent>& events) : events_(events) {}
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

private:
    void Record(b2Contact* contact, bool begin) {
        auto* a = reinterpret_cast<PhysicsBody*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
        auto* b = reinterpret_cast<PhysicsBody*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
        if (a && b) events_.push_back({a, b, begin});
    }
    std::vector<ContactEvent>& events_;
};

PhysicsWorld& PhysicsWorld::Main() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<ContactListener>(events_)) {
    world_->SetContactListener(listener_.get());
    SetGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
    for (PhysicsBody* body : bodies_) {
        body->body_ = nullptr;
        body->fixture_ = nullptr;
    }
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    gravity_ = gravity;
    Vec2 meters = ToMeters(gravity);
    world_->SetGravity({meters.x, meters.y});
}

void PhysicsWorld::SetUnitsPerMeter(float units) {
    if (units <= 0) return;
    if (units == unitsPerMeter_) return;
    unitsPerMeter_ = units;
    SetGravity(gravity_);
    // Bodies keep their place and size in world units: both are measured again in metres.
    for (PhysicsBody* body : bodies_) body->Remeasure();
}

void PhysicsWorld::Add(PhysicsBody* body) {
    bodies_.push_back(body);
}

void PhysicsWorld::Remove(PhysicsBody* body) {
    std::erase(bodies_, body);
    // Box2D ends the body's touching contacts as it destroys it (adding events that name it), so
    // the events are cleaned after: none waiting for delivery may reach a body that is gone.
    if (body->body_) world_->DestroyBody(body->body_);
    body->body_ = nullptr;
    body->fixture_ = nullptr;
    for (ContactEvent& e : events_) {
        if (e.a == body) e.a = nullptr;
        if (e.b == body) e.b = nullptr;
    }
}

void PhysicsWorld::Step(float deltaTime) {
    pending_ += deltaTime;
    int steps = 0;
    // The virtual clock's 1/60 s frame is exactly one step.
    while (pending_ + 1e-6 >= kFixedStep && steps < kMaxStepsPerFrame) {
        pending_ -= kFixedStep;
        ++steps;
        for (PhysicsBody* body : bodies_) body->PushTransformIfMoved();
        world_->Step(kFixedStep, 8, 3);
        for (PhysicsBody* body : bodies_) body->PullTransform();
        DeliverEvents();
    }
    if (steps == kMaxStepsPerFrame) pending_ = std::min(pending_, static_cast<double>(kFixedStep));
    pending_ = std::max(pending_, 0.0);
}

void PhysicsWorld::DeliverEvents() {
    // By index: a handler that switches a collider off adds its end events to this list.
    for (size_t i = 0; i < events_.size(); ++i) {
        const ContactEvent e = events_[i];
        bool isTrigger = (e.a && e.a->isTrigger_) || (e.b && e.b->isTrigger_);
        auto deliver = [&](PhysicsBody* to, PhysicsBody* other) {
            if (!to || !other) return;
            // A touch is judged once: after a handler has switched either collider off, the
            // same contact is not reported to the other side.
            if (e.begin && !(to->Touchable() && other->Touchable())) return;
            (e.begin ? to->ON_CONTACT_BEGIN : to->ON_CONTACT_END)(Contact{other, isTrigger});
        };
        deliver(e.a, e.b);
        deliver(events_[i].b, events_[i].a);
    }
    events_.clear();
}

}  // namespace engine

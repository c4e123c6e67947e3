/*
 * Runs physics bodies in the shared world and checks what the nodes, velocities and contact
 * handlers show afterwards. Each test hangs bodies under a root node, sets them up through their
 * setters, advances the world by whole fixed steps and then reads the results. Contact handlers
 * run inside those step calls, after the bodies have moved, so logs and counters are complete once
 * the stepping returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/test_frame.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

class PhysicsTest : public ::testing::Test {
protected:
    // The world is one static object that outlives each test, so a scale or gravity set by an
    // earlier test would carry over without this.
    void SetUp() override {
        testkit::ResetCore();
        root = Node::CreateRoot("root");
        PhysicsWorld::Main().SetUnitsPerMeter(1);
        PhysicsWorld::Main().SetGravity({0, -10});
    }
    // One call per step: a single call with the whole time would run at most kMaxStepsPerFrame
    // steps and drop the rest.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) PhysicsWorld::Main().Step(PhysicsWorld::kFixedStep);
    }
    std::unique_ptr<Node> root;
};

TEST_F(PhysicsTest, BodiesFallWithTheirGravityScaleAndTheNodeFollows) {
    auto* falling = root->AddChild<PhysicsBody>("falling");
    falling->SetBox({1, 1});
    auto* floating = root->AddChild<PhysicsBody>("floating");
    floating->localPosition = {5, 0};
    floating->SetGravityScale(0);
    floating->SetBox({1, 1});
    Steps(60);
    // 60 steps are one second: 10 units/s down, and about 5.1 units fallen.
    EXPECT_NEAR(falling->Velocity().y, -10, 0.2f);
    EXPECT_LT(falling->localPosition.y, -4.5f);
    EXPECT_EQ(floating->localPosition, Vec2(5, 0));

    floating->SetVelocity({2, 0});
    Steps(30);
    EXPECT_NEAR(floating->localPosition.x, 6, 0.05f);
}

TEST_F(PhysicsTest, CodeThatMovesTheNodeMovesTheBody) {
    // Gravity stays 10 units per second squared; only its value in metres shrinks, to 0.1.
    PhysicsWorld::Main().SetUnitsPerMeter(100);  // canvas-sized units
    auto* car = root->AddChild<PhysicsBody>("car");
    car->SetBox({100, 50});
    car->SetMass(2);
    Steps(10);
    car->localPosition = {300, 0};  // put back by the game
    // Clears the speed gained in ten steps of falling, so the velocity check below starts from
    // zero.
    car->SetVelocity({});
    Steps(1);
    EXPECT_NEAR(car->localPosition.x, 300, 1e-3);
    EXPECT_NEAR(car->Mass(), 2, 1e-4);
    car->AddForce({0, 2 * 600}, PhysicsBody::ForceMode::Impulse);  // 600 units/s up
    // The impulse of 1200 on mass 2 adds 600 at once, without a step; the one step since the reset
    // had already taken 10/60 off.
    EXPECT_NEAR(car->Velocity().y, 600 - 10 * PhysicsWorld::kFixedStep, 0.01f);
}

TEST_F(PhysicsTest, TriggerContactsNameTheOtherTagAndCountOnce) {
    auto* player = root->AddChild<PhysicsBody>("car");
    player->tag = "Player";
    player->SetGravityScale(0);
    player->SetBox({1, 1});
    auto* item = root->AddChild<PhysicsBody>("item");
    item->tag = "Item";
    item->SetType(PhysicsBody::Type::Static);
    item->localPosition = {3, 0};
    item->SetBox({1, 1}, {}, true);

    std::vector<std::string> log;
    int hits = 0;
    // Delivery checks that both bodies are touchable before each begin call, so switching the
    // collider off here silences the other side's handler.
    auto hit = [&] {
        ++hits;
        item->SetColliderEnabled(false);  // one touch is judged once
    };
    item->ON_CONTACT_BEGIN = [&](const Contact& c) {
        log.push_back("item begins with " + c.other->tag);
        if (c.other->tag == "Player") hit();
    };
    player->ON_CONTACT_BEGIN = [&](const Contact& c) {
        log.push_back("car begins with " + c.other->tag);
        if (c.other->tag == "Item") hit();
    };
    player->ON_CONTACT_END = [&](const Contact& c) { log.push_back("car ends with " + c.other->tag); };

    player->SetVelocity({6, 0});
    // At 0.1 units a step the boxes, half a unit to each side, meet near x = 2, after about 20
    // steps.
    Steps(30);
    EXPECT_EQ(hits, 1);
    ASSERT_GE(log.size(), 2u);
    // Which side Box2D reports first depends on its proxy order; only one of them is judged.
    EXPECT_TRUE(log[0] == "item begins with Player" || log[0] == "car begins with Item") << log[0];
    // The end event joins the list while it is being delivered and goes out in the same pass; ends
    // are reported even with the collider off.
    EXPECT_EQ(log[1], "car ends with Item");  // the collider went away
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsTest, DeactivatedOrUnsimulatedBodiesStayPut) {
    auto* body = root->AddChild<PhysicsBody>("body");
    body->SetBox({1, 1});
    body->SetSimulated(false);
    Steps(30);
    EXPECT_EQ(body->localPosition, Vec2(0, 0));
    // Simulation is back on first, so that only the inactive node holds the body still.
    body->SetSimulated(true);
    body->SetActive(false);
    Steps(30);
    EXPECT_EQ(body->localPosition, Vec2(0, 0));
    body->SetActive(true);
    Steps(30);
    EXPECT_LT(body->localPosition.y, -1);
    body->Destroy();
    Node::FlushDestroyed();
    // The world keeps plain pointers to its bodies, so this step would reach freed memory if the
    // destroyed one were still listed.
    Steps(1);
}

TEST_F(PhysicsTest, AnAwakeRestingBodyStillMeetsTriggersMovedOntoIt) {
    auto* ground = root->AddChild<PhysicsBody>("ground");
    ground->SetType(PhysicsBody::Type::Static);
    ground->localPosition = {0, -1};
    ground->SetBox({20, 1});
    auto makeCar = [&](const char* name, float x, bool mayFallAsleep) {
        auto* car = root->AddChild<PhysicsBody>(name);
        // The ground's top is at -0.5 and the car's underside at -0.49, so it settles almost at
        // once.
        car->localPosition = {x, 0.01f};
        car->SetFixedRotation(true);
        car->SetSleepingAllowed(mayFallAsleep);
        car->SetBox({1, 1});
        return car;
    };
    makeCar("sleeper", -5, true);
    makeCar("waiting", 5, false);
    auto* item = root->AddChild<PhysicsBody>("item");
    item->SetType(PhysicsBody::Type::Static);
    item->localPosition = {0, 10};
    item->SetBox({1, 1}, {}, true);
    std::vector<std::string> met;
    item->ON_CONTACT_BEGIN = [&](const Contact& c) { met.push_back(c.other->name); };
    Steps(120);  // both rest on the ground; Box2D sleeps a body after half a second of rest

    for (float x : {-5.0f, 5.0f}) {
        item->localPosition = {x, 0};  // moved by code, as a road moves its items
        Steps(2);
    }
    EXPECT_EQ(met, std::vector<std::string>{"waiting"});
}

TEST_F(PhysicsTest, ANewUnitScaleKeepsBodiesWhereTheyAreAndAsBigAsTheyAre) {
    PhysicsWorld::Main().SetUnitsPerMeter(100);
    PhysicsWorld::Main().SetGravity({0, -1000});
    auto* ground = root->AddChild<PhysicsBody>("ground");
    ground->SetType(PhysicsBody::Type::Static);
    ground->SetBox({2000, 200});
    auto* box = root->AddChild<PhysicsBody>("box");
    // Ground top at 100 plus half the box's height gives 150.
    box->localPosition = {300, 150};  // resting on the ground
    box->SetBox({100, 100});
    Steps(30);
    const Vec2 rest = box->localPosition;
    EXPECT_NEAR(rest.y, 150, 2);

    // The box's centre goes from (3, 1.5) to (2, 1) metres; were places rescaled but not sizes,
    // the boxes would overlap and be pushed apart.
    PhysicsWorld::Main().SetUnitsPerMeter(150);  // the same world measured in other units
    Steps(30);
    EXPECT_NEAR(box->localPosition.x, rest.x, 0.01f);
    EXPECT_NEAR(box->localPosition.y, rest.y, 2);  // neither teleported nor sunk into the ground
}

TEST_F(PhysicsTest, ABodyDeletedWhileTouchingIsNeverNamedAgain) {
    auto* item = root->AddChild<PhysicsBody>("item");
    item->SetType(PhysicsBody::Type::Static);
    item->SetBox({1, 1}, {}, true);
    // A tree dropped without deactivation (its owner simply deletes it): the body goes while the
    // contact still touches.
    auto other = Node::CreateRoot("other");
    auto* car = other->AddChild<PhysicsBody>("car");
    car->tag = "Player";
    car->SetGravityScale(0);
    car->SetBox({1, 1});
    std::vector<std::string> ended;
    item->ON_CONTACT_END = [&](const Contact& c) { ended.push_back(c.other->tag); };
    Steps(2);  // touching
    // Deletion between steps leaves an end event waiting for the next delivery; the car's pointer
    // in it is nulled, and delivery skips a pair with a null side.
    other.reset();
    Steps(2);
    EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace engine

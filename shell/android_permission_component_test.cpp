/*
 * Drives the permission walk through a real navigator and alert popup, with a simulated service
 * that gives one fixed answer. Progress is read mostly from the log lines the component writes,
 * and the end of the walk from its active state. Time passes only when a test runs frames, so the
 * wait after an allowed permission can be checked from both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/node_path.h"
#include "engine/core/logger.h"
#include "engine/core/test_frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/alert_popup.h"
#include "shell/android_permission_component.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_navigator_layout.h"

namespace {

using Answer = SimulatedPermissionService::Answer;

class PermissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testkit::ResetCore();
        root = engine::Node::CreateRoot<engine::Canvas>("Canvas");
        navigator = TobaloNavigatorLayout::Build(root.get());
        navigator->Initialize();
        component = root->AddChild<AndroidPermissionComponent>("AndroidPermissionComponent");
        // Starts inactive, so that it is Activate that switches it on.
        component->SetActive(false);
        // The sink captures the fixture and writes to its log, so TearDown must remove it before
        // the fixture goes.
        sink = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::Logger::RemoveSink(sink);
        engine::Node::DestroyRoot(std::move(root));
    }

    // May be called again within a test: a new service replaces the old one and the walk starts
    // from the first permission.
    void Start(Answer answer) {
        component->SetPermissionService(std::make_unique<SimulatedPermissionService>(answer));
        component->SetNavigator(navigator);
        component->Activate();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::testkit::RunFrame(root.get());
    }
    // Matches a whole line exactly, not a part of one.
    bool Logged(std::string_view line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    std::string AlertText(std::string_view field) {
        // The path must find a text node: neither an empty result nor another node type is checked
        // for.
        return static_cast<engine::Text*>(engine::FindByPath(*root, field).front())->text;
    }

    std::unique_ptr<engine::Canvas> root;
    // This and the component are plain pointers into the tree under root, so they must not be used
    // once it is destroyed.
    TobaloNavigator* navigator = nullptr;
    AndroidPermissionComponent* component = nullptr;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(PermissionTest, AlreadyGrantedCompletesAtOnce) {
    Start(Answer::Granted);
    EXPECT_TRUE(Logged(">>> RequestPermission : android.permission.WRITE_EXTERNAL_STORAGE"));
    // The list holds one permission, so index 1 is already past its end and completion follows.
    EXPECT_TRUE(Logged(">>> CheckNextPermission : 1"));
    EXPECT_TRUE(Logged("--- Complete CheckPermissions ---"));
    EXPECT_FALSE(component->ActiveSelf());
}

TEST_F(PermissionTest, AllowingCompletesThreeTenthsOfASecondLater) {
    Start(Answer::Allow);
    Frames(17);  // 0.283 s
    EXPECT_FALSE(Logged("--- Complete CheckPermissions ---"));
    EXPECT_TRUE(component->ActiveSelf());
    // 19 frames of a sixtieth of a second make about 0.317 s, just past the 0.3 s wait.
    Frames(2);
    EXPECT_TRUE(Logged("--- Complete CheckPermissions ---"));
    EXPECT_FALSE(component->ActiveSelf());
}

TEST_F(PermissionTest, DeactivatingDuringTheWaitCancelsThePendingStep) {
    Start(Answer::Allow);
    Frames(5);
    component->Deactivate();
    // Together with the 5 frames before, far longer than the wait, so a step that was still
    // pending would have logged by now.
    Frames(30);
    EXPECT_FALSE(Logged(">>> CheckNextPermission : 1"));
}

TEST_F(PermissionTest, RefusalsShowTheTerminationAlertAndKeepTheComponentActive) {
    // Both refusals must look the same to the user, and the second round also shows that the alert
    // can be opened again.
    for (Answer answer : {Answer::Deny, Answer::Never}) {
        Start(answer);
        EXPECT_TRUE(navigator->GetAlertPopup()->IsShow());
        EXPECT_EQ(AlertText("AlertPopup/alertText"), "The app grant permission has been denied.");
        EXPECT_EQ(AlertText("AlertPopup/errorText"), "The app will be terminated.");
        EXPECT_TRUE(component->ActiveSelf());
        navigator->BackButtonAction();
        EXPECT_FALSE(navigator->GetAlertPopup()->IsShow());
        EXPECT_TRUE(component->ActiveSelf()) << "no further request after the alert is closed";
    }
}

TEST(SimulatedPermissionServiceTest, ParsesTheFourAnswers) {
    EXPECT_EQ(SimulatedPermissionService::ParseAnswer("granted"), Answer::Granted);
    EXPECT_EQ(SimulatedPermissionService::ParseAnswer("allow"), Answer::Allow);
    EXPECT_EQ(SimulatedPermissionService::ParseAnswer("deny"), Answer::Deny);
    EXPECT_EQ(SimulatedPermissionService::ParseAnswer("never"), Answer::Never);
    // Matching is case-sensitive.
    EXPECT_EQ(SimulatedPermissionService::ParseAnswer("Allow"), std::nullopt);
}

}  // namespace

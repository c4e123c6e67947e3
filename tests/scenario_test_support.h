// What the in-process scenario tests share: the fixture course, a node found by name, and a
// fixture that runs tobalo's own scene headless, each test in its own folder of the build tree
// (its screenshots land there) with a fresh data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/tobalo_scene.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/core/node.h"
#include "engine/platform/application.h"
#include "shell/parent_gate_popup.h"

namespace scenario_test {

inline const std::filesystem::path kFixture = std::filesystem::path(TOBALO_BINARY_DIR) / "fixture-course";

inline engine::Node* FindNamed(engine::Node& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const auto& child : node.Children()) {
        if (engine::Node* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ASSERT_TRUE(fs::is_directory(kFixture / "resources")) << "the fixture course is built by CTest";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = fs::path(TOBALO_BINARY_DIR) / "tests" / "scenarios" /
               (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(work);
        fs::create_directories(work);
        fs::current_path(work);
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        options.resourcesDir = (kFixture / "resources").string();
        options.dataDir = (work / "data").string();
    }

    void Start() {
        app = std::make_unique<engine::Application>(options);
        runner = std::make_unique<engine::ScriptRunner>(*app);  // hears the start-up traces
        ASSERT_TRUE(app->Start(TobaloScene(appOptions)));
    }

    // A few commands written in the test; 0 when every command passed.
    int Run(std::string_view commands) {
        auto parsed = engine::ParseScript(commands, "inline");
        EXPECT_TRUE(parsed.script) << parsed.error;
        return parsed.script ? runner->Run(*parsed.script) : 1;
    }

    template <class T>
    T* Find(std::string_view name) {
        auto* found = dynamic_cast<T*>(FindNamed(app->Root(), name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The tap that answers the grown-ups' question now shown (call it once the question is
    // asked): the right number, or (`right` false) the next one.
    std::string AnswerGate(bool right = true) {
        auto* gate = Find<ParentGatePopup>("ParentGatePopup");
        if (!gate) return "expect ParentGatePopup visible";
        const int index = (gate->CorrectIndex() + (right ? 0 : 1)) % ParentGatePopup::ANSWER_COUNT;
        return "expect ParentGatePopup visible\ntap ParentGatePopup/answerButton" + std::to_string(index) +
               "\n";
    }
    // The bin's tap, through the grown-ups' question, into delete mode.
    std::string EnterDeleteMode() {
        EXPECT_EQ(Run("tap deleteModeButton"), 0);
        return AnswerGate();
    }

    std::filesystem::path work;
    engine::Options options;
    AppOptions appOptions;  // the app's own flags
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::ScriptRunner> runner;  // after app: ends first
};

}  // namespace scenario_test

// Scenario tests of the whole app, headless on the fixture course: each builds tobalo's own
// scene, runs automation scripts from tests/scripts/app/ against it and checks, beside what the
// scripts expect, what a script cannot see (the app quitting, the libraries' packages, files).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/alert_popup.h"
#include "app/ebook_audio_clips.h"
#include "app/ebook_sprites.h"
#include "app/tobalo_manager.h"
#include "app/tobalo_scene.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/core/node.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"
#include "menus/book_list_menu.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(TOBALO_BINARY_DIR) / "fixture-course";
const fs::path kScripts = fs::path(TOBALO_SOURCE_DIR) / "tests" / "scripts" / "app";

engine::Node* FindNamed(engine::Node& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const auto& child : node.Children()) {
        if (engine::Node* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

class AppScenarioTest : public ::testing::Test {
protected:
    // Each test runs in its own folder of the build tree (its screenshots land there) with a
    // fresh data folder.
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kFixture / "resources")) << "the fixture course is built by CTest";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        work = fs::path(TOBALO_BINARY_DIR) / "tests" / "scenarios" / name;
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
        ASSERT_TRUE(app->Start(BuildTobaloScene));
    }

    // A script of tests/scripts/app; 0 when every command passed.
    int RunScript(const std::string& fileName) { return runner->RunFile((kScripts / fileName).string()); }

    // A few commands written in the test.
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

    // A file below the data folder, as a stored download.
    void Store(const fs::path& relative, std::string_view content) {
        const fs::path path = work / "data" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    fs::path work;
    engine::Options options;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::ScriptRunner> runner;  // after app: ends first
};

TEST_F(AppScenarioTest, BookToContentsAndBackByButtonAndKey) {
    Start();
    EXPECT_EQ(RunScript("book_road.txt"), 0);
}

TEST_F(AppScenarioTest, HomeWithThreeScreensOpenLeavesOnlyTheBookList) {
    Start();
    EXPECT_EQ(RunScript("home.txt"), 0);
}

TEST_F(AppScenarioTest, ReviewUnitShowsOnlyChantAndStoryTheNextBookAllFive) {
    Start();
    EXPECT_EQ(RunScript("review_unit.txt"), 0);
}

TEST_F(AppScenarioTest, UnitStripReopensOnItsFirstPage) {
    Start();
    EXPECT_EQ(RunScript("unit_pages.txt"), 0);
}

}  // namespace

// Draws the frame's panels and pictures over a plain white screen and checks the dimming that
// the child sees behind each panel. The pictures are kept in the build tree (screenshots/).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "games/frame/frame_test_scene.h"
#include "games/frame/word_game_frame_layout.h"

namespace {

struct FrameLookTest : ::testing::Test {
    void SetUp() override {
        auto* white = scene.canvas->AddChild<engine::Image>("white");
        white->SetAnchors({0, 0}, {1, 1});
        white->SetSizeDelta({0, 0});
        frame = WordGameFrameLayout::Build(scene.canvas.get());
        frame.Open(GameType::GAME01, 5, {}, nullptr, nullptr);
        renderer = engine::Renderer::Offscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
    }
    engine::PixelBuffer Draw(const std::string& name) {
        scene.Frames(40);  // the bounce settles
        renderer->BeginFrame(engine::Color::Black());
        engine::Canvas::DrawAll(*renderer);
        renderer->EndFrame();
        const auto folder = std::filesystem::path(TOBALO_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SaveScreenshot((folder / ("frame_" + name + ".png")).string()));
        return renderer->ReadPixels();
    }
    frame_testing::FrameScene scene;
    WordGameFrame frame;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(FrameLookTest, StartPanelDimsDeeperThanTheEndPanel) {
    const engine::Color start = Draw("start").At(20, 20);
    EXPECT_NEAR(start.r, 1 - 219 / 255.0f, 0.02f);  // white under black at 219
    frame.startOverPopup->HideStartPopup();
    frame.progressStepComponent->SetProgress(2);
    frame.displayCorrect->Show(true, nullptr);
    EXPECT_EQ(Draw("correct").At(20, 20), engine::Color::White());
    frame.displayCorrect->Show(false, nullptr);
    Draw("wrong");
    frame.displayCorrect->Hide();
    frame.ShowEnd(true);
    EXPECT_NEAR(Draw("mission_clear").At(20, 20).r, 1 - 128 / 255.0f, 0.02f);
    frame.ShowEnd(false);
    EXPECT_NEAR(Draw("game_over").At(20, 20).r, 1 - 128 / 255.0f, 0.02f);
}

}  // namespace

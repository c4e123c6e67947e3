// tobalo: parses the command line, opens the platform and runs the app's scene.
#include <cstdio>
#include <string>

#include "engine/core/tween.h"
#include "engine/platform/application.h"
#include "engine/platform/options.h"
#include "engine/render/text_image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

// Stands in for the app's scene until it is wired in: a sky, a greeting and a floating apple.
void BuildStandInScene(engine::Application& app) {
    using namespace engine;
    auto* canvas = app.Root().AddChild<Canvas>("Canvas");
    auto* sky = canvas->AddChild<Image>("sky");
    sky->SetAnchors({0, 0}, {1, 1});
    sky->SetSizeDelta({0, 0});
    sky->color = Color::FromRGBA8(0x8E, 0xD1, 0xFC);
    TextStyle style;
    style.fontSize = 96;
    style.color = Color::FromRGBA8(0x1B, 0x2A, 0x4A);
    auto* greeting = canvas->AddChild<Image>("greeting");
    greeting->sprite =
        RenderText(TextLayout::Layout("Hello, <color #E4007F>tobalo</color>! \xF0\x9F\x8D\x8E", style))
            .texture;
    greeting->SetNativeSize();
    Tweens::MoveLocalY(greeting, greeting->localPosition.y + 30, 1.2f)
        .Ease(Ease::InOutQuad)
        .Loops(-1, LoopType::Yoyo);
}

}  // namespace

int main(int argc, char** argv) {
    engine::OptionsResult parsed = engine::ParseOptions(argc, argv);
    if (parsed.help) {
        std::fputs(engine::Usage().data(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "tobalo: %s\n%s", parsed.error.c_str(), engine::Usage().data());
        return 2;
    }
    engine::Options options = *parsed.options;
    if (std::string error = engine::ApplySettingsFile(options); !error.empty()) {
        std::fprintf(stderr, "tobalo: %s\n", error.c_str());
        return 2;
    }
    engine::Application app(options);
    if (!app.Start(BuildStandInScene)) return 1;
    return app.Run();
}

/*
 * Builds one falling letter: a picture stretched over a 170 by 170 node, with its label raised by
 * 6.
 */
#include "games/letters/game01_example_layout.h"

#include "shell/shell_style.h"

Game01Example* Game01ExampleLayout::Build(engine::UINode* parent, std::string name) {
    auto* example = parent->AddChild<Game01Example>(std::move(name));
    example->SetSizeDelta({SIZE, SIZE});
    example->examImage = example->AddChild<engine::Image>("examImage");
    ShellStyle::Stretch(example->examImage);
    // Catching is judged by distance from the player, so the picture needs no pointer hits.
    example->examImage->raycastTarget = false;
    example->examText =
        ShellStyle::AddLabel(example, "examText", 100, ShellStyle::NAVY, {SIZE, SIZE}, {0, 6});
    return example;
}

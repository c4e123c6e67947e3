/*
 * Builds the crossword tool's node tree and hands its parts to the screen object, which then runs
 * by itself. The scene function adds a canvas, has the screen built inactive under it, activates
 * it and makes the first grid. The screen's builder sets up the board with a single hidden
 * template cell and the control panel with its fields and buttons. It also passes on the cell
 * builder as a function pointer, through which the screen creates further cells as the grid grows.
 */
#include "tools/crossword_tool_main_layout.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"
#include "tools/crossword_component.h"

namespace {

constexpr engine::Color kSky = engine::Color::FromRGBA8(0xCF, 0xEB, 0xFF);
constexpr engine::Color kField = engine::Color::FromRGBA8(0xEA, 0xF2, 0xFF);
constexpr engine::Color kMakeColor = engine::Color::FromRGBA8(0x3C, 0x8D, 0xE0);
constexpr engine::Vec2 kBoardSize{1000, 1000};
constexpr engine::Vec2 kBoardPosition{-430, 0};
// Smaller than the 1000-unit board, so that the largest grid leaves 100 units of it uncovered in
// each direction.
constexpr float kBoardRoom = 900;
constexpr engine::Vec2 kPanelSize{760, 1000};
constexpr engine::Vec2 kPanelPosition{540, 0};
constexpr engine::Vec2 kButtonSize{300, 120};
constexpr float kFieldFont = 56;
// Goes into both size fields, so the first make asks for a 6 x 6 grid.
constexpr int kStartSize = 6;

engine::InputField* AddField(engine::UINode* parent, std::string name, engine::Vec2 size,
                             engine::Vec2 position, engine::HorizontalAlign align) {
    auto* field = parent->AddChild<engine::InputField>(std::move(name));
    field->sprite = UiArt::Load("grid_tile");
    field->type = engine::ImageType::Sliced;
    field->borders = {26, 26, 26, 26};
    field->color = kField;
    field->SetSizeDelta(size);
    field->SetAnchoredPosition(position);
    field->textComponent->fontSize = kFieldFont;
    field->textComponent->color = ShellStyle::NAVY;
    field->textComponent->SetAlignment(align, engine::VerticalAlign::Middle);
    return field;
}

engine::Button* AddButton(engine::UINode* parent, std::string name, std::string_view label,
                          engine::Color color, engine::Vec2 position) {
    engine::Button* button = ShellStyle::AddPillButton(parent, std::move(name), label, color, position);
    button->SetSizeDelta(kButtonSize);
    // The cast is unchecked: it relies on the pill button having a child called "label" that is a
    // Text.
    auto* text = static_cast<engine::Text*>(button->FindChild("label"));
    // The label is resized along with the button, so that its text is laid out over the new area.
    text->SetSizeDelta(kButtonSize);
    text->fontSize = 48;
    return button;
}

}  // namespace

// `index` only goes into the node's name; the screen sets `cellIndex` when it adds the cell to its
// list. The signature has to match the `makeCell` pointer.
CrosswordComponent* CrosswordComponentLayout::Build(engine::GridLayout* parent, size_t index) {
    auto* cell = parent->AddChild<CrosswordComponent>(fmt::format("CrosswordComponent{}", index));
    // The zero size and position are placeholders, as the field is stretched over the cell on the
    // next line.
    cell->inputText = AddField(cell, "inputText", {0, 0}, {0, 0}, engine::HorizontalAlign::Center);
    ShellStyle::Stretch(cell->inputText);
    cell->inputText->textComponent->SetSizeDelta({0, 0});
    // Not a second text node: the cell's letter and the field's typed text are drawn by the same
    // object.
    cell->wordText = cell->inputText->textComponent;
    cell->lockButton = cell->AddChild<engine::Button>("lockButton");
    cell->lockButton->sprite = UiArt::Load("round_button");
    // Equal anchors tie the button to one corner of the cell instead of stretching it.
    cell->lockButton->SetAnchors({1, 1}, {1, 1});
    // Comes after the field, text and button pointers have all been set.
    cell->Initialize();
    return cell;
}

CrosswordToolMain* CrosswordToolMainLayout::Build(engine::UINode* parent, engine::Random& random) {
    // Built inactive: its start connects the buttons once everything is in place.
    auto owned = std::make_unique<CrosswordToolMain>(random);
    // Set before the node joins the tree, so that attaching it does not enable a half-built screen
    // whose button pointers are still null.
    owned->SetActive(false);
    // The parent owns the screen from here on; `screen` and the returned pointer only refer to it.
    auto* screen = static_cast<CrosswordToolMain*>(parent->AdoptChild(std::move(owned)));
    ShellStyle::Stretch(screen);
    auto* backdrop = screen->AddChild<engine::Image>("backdrop");
    ShellStyle::Stretch(backdrop);
    backdrop->color = kSky;

    engine::Image* board = ShellStyle::AddPanel(screen, kBoardSize, kBoardPosition);
    board->name = "boardPanel";
    auto* group = board->AddChild<engine::GridLayout>("presetGroup");
    screen->presetGroup = group;
    screen->gridLayoutGroup = group;
    screen->presetRoom = kBoardRoom;
    // Gives the layout a usable column count before the first make replaces it with the grid's
    // own.
    group->constraintCount = kStartSize;
    screen->templateCell = CrosswordComponentLayout::Build(group, 0);
    // Hidden until the first make takes it as cell 0; cells from index 1 on come from `makeCell`.
    screen->templateCell->SetActive(false);
    screen->makeCell = &CrosswordComponentLayout::Build;

    engine::Image* panel = ShellStyle::AddPanel(screen, kPanelSize, kPanelPosition);
    panel->name = "controlPanel";
    ShellStyle::AddLabel(panel, "title", 64, ShellStyle::NAVY, {700, 100}, {0, 410})->text =
        "Crossword boards";
    const auto center = engine::HorizontalAlign::Center;
    screen->rowInputText = AddField(panel, "rowInputText", {150, 120}, {-250, 260}, center);
    ShellStyle::AddLabel(panel, "times", 64, ShellStyle::NAVY, {60, 120}, {-145, 260})->text = "x";
    screen->colInputText = AddField(panel, "colInputText", {150, 120}, {-40, 260}, center);
    // Both fields need a text before the scene's first make reads them.
    screen->rowInputText->text = screen->colInputText->text = std::to_string(kStartSize);
    screen->makeButton = AddButton(panel, "makeButton", "Make", kMakeColor, {200, 260});
    screen->wordInputText =
        AddField(panel, "wordInputText", {360, 120}, {-150, 100}, engine::HorizontalAlign::Left);
    screen->randomButton = AddButton(panel, "randomButton", "Place", kMakeColor, {200, 100});
    screen->lockButton = AddButton(panel, "lockButton", "Lock all", ShellStyle::NAVY, {-170, -80});
    screen->fillButton = AddButton(panel, "fillButton", "Fill", ShellStyle::OK_GREEN, {170, -80});
    screen->resetButton = AddButton(panel, "resetButton", "Reset", ShellStyle::CANCEL_CORAL, {-170, -240});
    screen->copyButton = AddButton(panel, "copyButton", "Copy", ShellStyle::OK_GREEN, {170, -240});
    screen->helpText =
        ShellStyle::AddLabel(panel, "helpText", 40, ShellStyle::SOFT_NAVY, {700, 110}, {0, -390});
    screen->helpText->text = "Type the word or place it,\nlock its cells, then fill and copy.";
    // A refusal stands where the help was, in the colour of the tool's stop buttons.
    screen->messageText =
        ShellStyle::AddLabel(panel, "messageText", 34, ShellStyle::CANCEL_CORAL, {700, 110}, {0, -390});
    ShellStyle::FitInside(screen->messageText, 24);
    // The help and the message share one spot, so only one may show. The screen starts with the
    // help, and `ShowRefusal` switches between them later.
    screen->messageText->SetActive(false);
    return screen;
}

void BuildCrosswordToolScene(engine::Application& app) {
    auto* canvas = app.Root().AddChild<engine::Canvas>("Canvas");
    // As the app scales: a screen wider than the reference keeps the canvas's height, so that
    // the board and its panel stay whole on it.
    canvas->scaler.FitWholeReference(engine::Canvas::ScreenSize());
    // The screen's grid keeps a reference to the shared random source instead of owning one.
    CrosswordToolMain* tool = CrosswordToolMainLayout::Build(canvas, engine::Random::Shared());
    // Has to follow the build, because enabling adds listeners through the button pointers set
    // there.
    tool->SetActive(true);
    // Reads the "6" in both fields and brings the list to 36 cells: the template and 35 new ones.
    tool->MakeCorssword();
}

// The crossword layout tool as an author uses it: taps on its buttons and cells, letters typed
// into its fields, the clipboard it writes.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/input_field.h"
#include "tools/crossword_component.h"
#include "tools/crossword_tool_main.h"
#include "tools/crossword_tool_main_layout.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Drives the real tool in a headless application: SetUp builds the scene and finds the tool, tests
// act through injected taps and key events, then read cells, log lines and the clipboard. Errors
// go to `errors` and lines of any other level to `traces`, both gathered from before the
// application starts, so an exact match on `errors` also covers startup unless a test clears it
// first.
class CrosswordToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = engine::Logger::AddSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : traces).emplace_back(line);
        });
        engine::Options options;
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        app = std::make_unique<engine::Application>(options);
        // Seeded before the scene is built, so draws from the shared generator start from the same
        // state on each run.
        engine::Random::Shared().Seed(4);
        ASSERT_TRUE(app->Start(BuildCrosswordToolScene));
        tool = dynamic_cast<CrosswordToolMain*>(app->Root().FindChild("Canvas/CrosswordToolMain"));
        ASSERT_NE(tool, nullptr);
        app->RunFrame();
    }
    void TearDown() override {
        // The application goes first, while the sink and both vectors still exist, so lines logged
        // during its shutdown have somewhere to go. The sink holds `this` and must be removed
        // before the fixture dies.
        app.reset();
        engine::Logger::RemoveSink(sink);
    }

    // Presses and releases at the centre of the node's world rectangle, with a frame run after
    // each, so the press is handled before the release arrives.
    void Tap(engine::UINode* node) {
        const engine::Rect r = node->RectInWorld();
        const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        engine::Input::InjectPress(at);
        app->RunFrame();
        engine::Input::InjectRelease(at);
        app->RunFrame();
    }
    void Tap(const char* button) { Tap(static_cast<engine::UINode*>(tool->FindChild(button))); }
    // Taps the field, clears it and types `text` as the keyboard would.
    void Type(engine::InputField* field, const std::string& text) {
        Tap(field);
        ASSERT_TRUE(field->IsFocused());
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_BACKSPACE;
        while (!field->text.empty()) engine::InputField::HandleEvent(event);
        // Clearing the event drops the key data and zeroes the text buffer. The copy leaves the
        // last byte untouched, so the text stays terminated; longer input would be cut to fit.
        event = {};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
        engine::InputField::HandleEvent(event);
    }
    void MakeGrid(int size) {
        Type(tool->RowInputText(), std::to_string(size));
        Type(tool->ColInputText(), std::to_string(size));
        Tap("controlPanel/makeButton");
    }
    // Cells are indexed row by row: in a grid of 3, index 4 is the middle cell. An index past the
    // list throws.
    CrosswordComponent* Cell(size_t i) { return tool->WordList().at(i); }
    // Counts active cells, not list entries, because the list keeps surplus cells after a grid
    // shrinks.
    size_t Shown() {
        const auto& cells = tool->WordList();
        return std::count_if(cells.begin(), cells.end(), [](auto* c) { return c->ActiveInHierarchy(); });
    }

    std::unique_ptr<engine::Application> app;
    CrosswordToolMain* tool = nullptr;
    std::vector<std::string> traces;
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(CrosswordToolTest, TypedLockedLettersStayOutOfTheFillAndTheClipboardHoldsTheCopy) {
    MakeGrid(3);
    ASSERT_EQ(Shown(), 9u);
    Type(Cell(0)->InputText(), "a");
    Type(Cell(4)->InputText(), "b");
    Tap(Cell(0)->LockButton());
    Tap(Cell(4)->LockButton());
    EXPECT_TRUE(Cell(0)->GetIsLock());
    EXPECT_FALSE(Cell(0)->InputText()->editable);
    EXPECT_EQ(Cell(0)->LockButton()->color, engine::Color::Black());
    EXPECT_EQ(Cell(1)->LockButton()->color, engine::Color::White());
    EXPECT_THAT(tool->Grid().LockWordList(), ElementsAre("a", "b"));
    Tap("controlPanel/fillButton");
    EXPECT_THAT(traces, Contains("ClickFillButton"));
    // Nine cells less the two locked ones leave seven, so a set of seven also proves that no
    // filler repeats.
    std::set<std::string> fillers;
    for (size_t i = 0; i < 9; ++i) {
        if (i != 0 && i != 4) fillers.insert(Cell(i)->GetWord());
    }
    EXPECT_EQ(fillers.size(), 7u);
    EXPECT_THAT(fillers, Not(Contains("a")));
    EXPECT_THAT(fillers, Not(Contains("b")));
    EXPECT_EQ(Cell(0)->GetWord(), "a");

    // Overwrites the clipboard first, so the later comparison can pass only if the copy button
    // wrote to it.
    engine::Application::SetClipboardText("something else");
    Tap("controlPanel/copyButton");
    std::string expected;
    for (size_t r = 0; r < 3; ++r) {
        if (r > 0) expected += ",\n";
        expected += "\"" + Cell(3 * r)->GetWord() + "," + Cell(3 * r + 1)->GetWord() + "," +
                    Cell(3 * r + 2)->GetWord() + "\"";
    }
    EXPECT_EQ(engine::Application::ClipboardText(), expected);
    EXPECT_THAT(traces, Contains(expected));
}

TEST_F(CrosswordToolTest, SmallerGridHidesTheSurplusCellsAndCopiesItsRows) {
    MakeGrid(6);
    EXPECT_EQ(Shown(), 36u);
    MakeGrid(4);
    // The 36 cells of the larger grid stay in the list; 20 of them are merely inactive.
    EXPECT_EQ(tool->WordList().size(), 36u);
    EXPECT_EQ(Shown(), 16u);
    EXPECT_EQ(tool->GridLayoutGroup()->constraintCount, 4);
    Tap("controlPanel/copyButton");
    const std::string copied = engine::Application::ClipboardText();
    // Line breaks stand only between rows, so four rows give three.
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 3);
}

TEST_F(CrosswordToolTest, SizesThatAreNotWholeNumbersChangeNothing) {
    MakeGrid(3);
    Type(Cell(2)->InputText(), "k");
    errors.clear();
    // Only the row field changes; the column field still holds 3 from the grid made above.
    Type(tool->RowInputText(), "3.5");
    Tap("controlPanel/makeButton");
    EXPECT_THAT(errors, ElementsAre("row and col must be whole numbers."));
    EXPECT_EQ(Shown(), 9u);
    EXPECT_EQ(Cell(2)->GetWord(), "k");
}

// A refused make leaves the board as it was laid out, and says why on the screen.
TEST_F(CrosswordToolTest, ARefusedMakeChangesNeitherTheLayoutNorTheCells) {
    MakeGrid(4);
    Type(Cell(5)->InputText(), "k");
    // With four cells to a row, index 5 is second in the second row; three to a row would make it
    // third, and five would make it first. A changed layout would therefore show in its position.
    const engine::Vec2 cellPlace = Cell(5)->localPosition;
    const auto* message = tool->MessageText();
    EXPECT_FALSE(message->ActiveSelf());
    // One size is not square and the other is square but large. Each pass ends with a copy that
    // hides the message, so the second refusal has to show it again.
    for (const char* size : {"3x5", "65x65"}) {
        const std::string text = size;
        const size_t x = text.find('x');
        Type(tool->RowInputText(), text.substr(0, x));
        Type(tool->ColInputText(), text.substr(x + 1));
        Tap("controlPanel/makeButton");
        EXPECT_EQ(tool->GridLayoutGroup()->constraintCount, 4) << size;
        EXPECT_EQ(Shown(), 16u) << size;
        EXPECT_EQ(Cell(5)->GetWord(), "k") << size;
        EXPECT_EQ(Cell(5)->localPosition, cellPlace) << size;
        EXPECT_TRUE(message->ActiveInHierarchy()) << size;
        EXPECT_FALSE(tool->FindChild("controlPanel/helpText")->ActiveSelf()) << size;
        Tap("controlPanel/copyButton");
        const std::string copied = engine::Application::ClipboardText();
        EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 3) << size;
        // The "k" sits in the second row, so the first row is four empty cells: three commas in
        // quotes, then the comma that separates rows.
        EXPECT_EQ(copied.substr(0, copied.find('\n')), "\",,,\",") << size;
    }
    EXPECT_FALSE(message->ActiveSelf());  // the copy went through
}

TEST_F(CrosswordToolTest, ALetterThatCopyWouldSplitIsRefusedOnTheScreen) {
    MakeGrid(2);
    Type(Cell(1)->InputText(), "b");
    Type(Cell(1)->InputText(), ",");
    // Typing first erased the "b", so a refused comma leaves the cell empty rather than restoring
    // the old letter.
    EXPECT_EQ(Cell(1)->GetWord(), "");
    EXPECT_EQ(tool->Grid().GetWord(1), "");
    EXPECT_TRUE(tool->MessageText()->ActiveInHierarchy());
    EXPECT_EQ(tool->MessageText()->text, "A cell cannot hold \",\": the copied rows split cells at commas.");
    // This letter takes two bytes in UTF-8, so it also shows that a cell accepts a letter longer
    // than one byte. Accepting it hides the message.
    Type(Cell(0)->InputText(), "\u00E9");
    EXPECT_FALSE(tool->MessageText()->ActiveSelf());
    Tap("controlPanel/copyButton");
    EXPECT_EQ(engine::Application::ClipboardText(), "\"\u00E9,\",\n\",\"");
}

TEST_F(CrosswordToolTest, PlacedWordIsShownLockedAndALongWordStopsOnASmallGrid) {
    MakeGrid(2);
    Type(tool->WordInputText(), "hello");
    Tap("controlPanel/randomButton");
    EXPECT_THAT(traces, Contains("ClickRandom"));
    EXPECT_THAT(errors, ElementsAre("nextEnableIndexes is ZERO"));
    // A multiset keeps repeats, so a letter placed twice would fail the comparison. Only "h" and
    // "e" of the word land before the error stops it.
    std::multiset<std::string> placed;
    for (size_t i = 0; i < 4; ++i) {
        if (Cell(i)->GetIsLock()) placed.insert(Cell(i)->GetWord());
    }
    EXPECT_EQ(placed, (std::multiset<std::string>{"h", "e"}));
    // Lock all now unlocks every lettered cell; a fill then refuses lock-all until reset.
    Tap("controlPanel/lockButton");
    Tap("controlPanel/lockButton");
    Tap("controlPanel/fillButton");
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Cell(i)->GetWord().empty());
    Tap("controlPanel/resetButton");
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Cell(i)->GetWord(), "");
        EXPECT_FALSE(Cell(i)->GetIsLock());
        EXPECT_TRUE(Cell(i)->InputText()->editable);
    }
}

}  // namespace

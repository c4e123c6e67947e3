// The layout check: every screen of the app at four screen sizes, headless on the fixture course,
// and every word and sentence of the authored course (course/books) fed through the labels and
// boxes that show them. A screen fails when a text breaks inside a word or does not fit its box,
// when a control lies partly off the screen or under another control it does not belong to, or
// when two pieces of one row or grid (siblings named by class and index) share one place. Nothing
// is drawn: the check reads the layout. A new screen is one more row of Screens().
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/node_facts.h"
#include "engine/render/rich_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "games/cards/game06_card.h"
#include "games/driving/game08_item_controller.h"
#include "games/frame/game_start_over_popup.h"
#include "games/game02/game02_question_box.h"
#include "games/grid/letter_grid_cross_words.h"
#include "games/letters/game01_correct_word_box.h"
#include "games/pond/game07_hint.h"
#include "games/pond/game07_lotus.h"
#include "media/flash_card_component.h"
#include "tests/scenario_test_support.h"
#include "tools/crossword_tool_main_layout.h"

namespace fs = std::filesystem;

namespace {

using engine::Node;
using engine::Rect;
using engine::UINode;
using Faults = std::vector<std::string>;

// ---- What a screen must hold ----

std::string PathOf(const Node& node) {
    std::string path = node.name;
    for (const Node* n = node.Parent(); n && n->Parent(); n = n->Parent()) path = n->name + "/" + path;
    return path;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The lines' words are the text's words: a word cut in two shows as two. A line may end after a
// slash (a path in a message), whose next line goes on with the same word.
bool KeepsWordsWhole(std::string_view text, const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    bool joinNext = false;
    for (const std::string& line : lines) {
        std::vector<std::string> words = Words(line);
        for (size_t i = 0; i < words.size(); ++i) {
            if (i == 0 && joinNext && !shown.empty())
                shown.back() += words[i];
            else
                shown.push_back(words[i]);
        }
        joinNext = !line.empty() && line.back() == '/';
    }
    return shown == Words(text);
}

void CheckText(const engine::Text& label, const std::string& where, Faults& faults) {
    if (!label.ActiveInHierarchy() || label.text.empty()) return;
    const auto facts = engine::TextLayoutOf(label);
    const std::string plain = engine::ParseRichText(label.text).plain;
    std::string shown;
    for (const std::string& line : facts->lines) shown += (shown.empty() ? "" : " / ") + line;
    if (!facts->fits)
        faults.push_back(where + ": " + PathOf(label) + " \"" + plain + "\" does not fit its box");
    if (!KeepsWordsWhole(plain, facts->lines))
        faults.push_back(where + ": " + PathOf(label) + " breaks inside a word: " + shown);
}

void CheckTexts(const Node& node, const std::string& where, Faults& faults) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* label = dynamic_cast<const engine::Text*>(&node)) CheckText(*label, where, faults);
    for (const auto& child : node.Children()) CheckTexts(*child, where, faults);
}

float Area(const Rect& r) {
    return std::max(0.0f, r.w) * std::max(0.0f, r.h);
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Two places share one when they overlap by more than an edge's antialiasing.
bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = Intersection(a, b);
    return both.w > 2 && both.h > 2 && Area(both) > 0.01f * std::min(Area(a), Area(b));
}

bool IsAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

// What a finger presses: an interactable button, or a node that takes presses or clicks.
// Surfaces that span much of the screen (swipe and touch areas, dimmers) are not controls.
// A handler need not be hit itself: a press on a picture inside it bubbles up to it.
bool IsControl(const UINode& ui, float screenArea) {
    if (!ui.ActiveInHierarchy() || Area(ui.RectInWorld()) > 0.2f * screenArea) return false;
    if (auto* button = dynamic_cast<const engine::Button*>(&ui))
        return button->raycastTarget && button->interactable;
    return dynamic_cast<const engine::PointerClickHandler*>(&ui) != nullptr ||
           dynamic_cast<const engine::PointerDownHandler*>(&ui) != nullptr ||
           dynamic_cast<const engine::PointerUpHandler*>(&ui) != nullptr;
}

void CollectControls(Node& node, float screenArea, std::vector<UINode*>& controls) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* ui = dynamic_cast<UINode*>(&node); ui && IsControl(*ui, screenArea)) controls.push_back(ui);
    for (const auto& child : node.Children()) CollectControls(*child, screenArea, controls);
}

// Controls a finger can reach (the topmost hit at their centre is theirs: not behind a popup's
// dimmer or clipped away) lie wholly on the screen and under no other control.
void CheckControls(Node& root, engine::Vec2 screen, const std::string& where, Faults& faults) {
    std::vector<UINode*> controls, reachable, hits;
    CollectControls(root, screen.x * screen.y, controls);
    // A swipe surface over a strip hands its taps on to what is below it; a dimmer does not.
    auto passesTapsOn = [&](const UINode* hit) {
        return Area(hit->RectInWorld()) > 0.2f * screen.x * screen.y &&
               dynamic_cast<const engine::PointerHandlerBase*>(hit) != nullptr;
    };
    for (UINode* control : controls) {
        engine::EventSystem::RaycastAll(control->RectInWorld().Center(), hits);
        auto top = std::find_if(hits.begin(), hits.end(), [&](const UINode* hit) {
            return IsAncestor(control, hit) || IsAncestor(hit, control) || !passesTapsOn(hit);
        });
        if (top != hits.end() && (IsAncestor(control, *top) || IsAncestor(*top, control)))
            reachable.push_back(control);
    }
    constexpr float kSlack = 1;
    for (size_t i = 0; i < reachable.size(); ++i) {
        const Rect r = reachable[i]->RectInWorld();
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > screen.x + kSlack || r.y + r.h > screen.y + kSlack)
            faults.push_back(where + ": " + PathOf(*reachable[i]) + " lies partly off the screen");
        for (size_t j = i + 1; j < reachable.size(); ++j) {
            if (IsAncestor(reachable[i], reachable[j]) || IsAncestor(reachable[j], reachable[i])) continue;
            if (Overlap(r, reachable[j]->RectInWorld()))
                faults.push_back(where + ": " + PathOf(*reachable[i]) + " and " + PathOf(*reachable[j]) +
                                 " overlap");
        }
    }
}

// Repeated pieces (BookListMenu0, Game07Lotus3, ...) that a child reads or taps each stand in a
// place of their own while on the screen (drifting decorations and pieces waiting off the screen
// aside).
bool IsPiece(const UINode& node, engine::Vec2 screen) {
    const std::string_view name = node.name, cls = node.ClassName();
    if (!node.ActiveInHierarchy() || name.size() <= cls.size() || name.substr(0, cls.size()) != cls ||
        !std::all_of(name.begin() + static_cast<long>(cls.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const Rect r = node.RectInWorld();
    if (Area(Intersection(r, {0, 0, screen.x, screen.y})) <= 0) return false;
    std::function<bool(const Node&)> readOrTapped = [&](const Node& n) {
        if (!n.ActiveInHierarchy()) return false;
        if (auto* ui = dynamic_cast<const UINode*>(&n); ui && ui->raycastTarget) return true;
        if (auto* label = dynamic_cast<const engine::Text*>(&n); label && !label->text.empty()) return true;
        return std::any_of(n.Children().begin(), n.Children().end(),
                           [&](const auto& c) { return readOrTapped(*c); });
    };
    return readOrTapped(node);
}

void CheckPieces(const Node& node, engine::Vec2 screen, const std::string& where, Faults& faults) {
    if (!node.ActiveInHierarchy()) return;
    std::vector<const UINode*> pieces;
    for (const auto& child : node.Children()) {
        auto* ui = dynamic_cast<const UINode*>(child.get());
        if (ui && IsPiece(*ui, screen)) pieces.push_back(ui);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (pieces[i]->ClassName() == std::string_view(pieces[j]->ClassName()) &&
                Overlap(pieces[i]->RectInWorld(), pieces[j]->RectInWorld()))
                faults.push_back(where + ": " + PathOf(*pieces[i]) + " and " + pieces[j]->name +
                                 " share one place");
        }
    }
    for (const auto& child : node.Children()) CheckPieces(*child, screen, where, faults);
}

// ---- The course's words ----

struct CourseUnit {
    std::string book;
    int unit = 0;
    std::string game;
    std::vector<std::string> words;
    std::vector<std::string> sentences;
};

const std::vector<CourseUnit>& Course() {
    static const std::vector<CourseUnit> units = [] {
        std::vector<CourseUnit> all;
        for (int level = 1; level <= 4; ++level) {
            std::ifstream in(fs::path(TOBALO_SOURCE_DIR) / "course" / "books" /
                             ("level" + std::to_string(level) + ".json"));
            const nlohmann::json book = nlohmann::json::parse(in);
            int number = 0;
            for (const auto& unit : book.at("units")) {
                CourseUnit u{book.at("book"), ++number, unit.value("game", ""), {}, {}};
                for (const auto& entry : unit.value("words", nlohmann::json::array())) {
                    u.words.push_back(entry.at(0));
                    if (entry.size() > 2) u.sentences.push_back(entry.at(2));
                }
                all.push_back(std::move(u));
            }
        }
        return all;
    }();
    return units;
}

size_t LongestWord(const CourseUnit& unit) {
    size_t longest = 0;
    for (const std::string& word : unit.words) longest = std::max(longest, word.size());
    return longest;
}

// ---- The walk ----

engine::Vec2 ScreenPixels() {
    return engine::Canvas::ScreenSize();
}

// The node of that name on the screen shown (every game has its own "hint", "wordText", ...),
// else the first of that name.
Node* ShownNamed(Node& node, std::string_view name) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.name == name) return &node;
    for (const auto& child : node.Children())
        if (Node* found = ShownNamed(*child, name)) return found;
    return nullptr;
}

template <class T = Node>
T* Named(Node& root, std::string_view name) {
    Node* shown = ShownNamed(root, name);
    return dynamic_cast<T*>(shown ? shown : scenario_test::FindNamed(root, name));
}

// What a screen's work in the app sees: the scene, the screen's name, the faults found so far,
// and a way to let a frame pass (destroyed nodes go, new ones are laid out).
struct Context {
    Node& root;
    const std::string& where;
    Faults& faults;
    std::function<void()> nextFrame;
};

struct Screen {
    std::string name;
    std::string commands;  // from the screen before
    // Work done in the app after the commands (an end panel shown, words fed through a label);
    // it checks what it changes and adds what fails.
    std::function<void(Context&)> action = nullptr;
    bool piecesApart = true;   // mid-play pieces move freely
    bool answersGate = false;  // the grown-ups' question standing after the commands is answered
};

// The start-over popup of the game on screen (every game owns one, hidden during play).
Node* ShownGamesPopup(Node& node) {
    if (!node.ActiveInHierarchy()) return nullptr;
    for (const auto& child : node.Children()) {
        if (child->name == "startOverPopup") return child.get();
        if (Node* found = ShownGamesPopup(*child)) return found;
    }
    return nullptr;
}

// The end panel of the game on screen, shown as the game shows it.
void ShowEndPanel(Context& c) {
    auto* over = dynamic_cast<GameStartOverPopup*>(ShownGamesPopup(c.root));
    if (!over) {
        c.faults.push_back(c.where + ": no game's start-over popup is shown");
        return;
    }
    over->SetMissionClearTextImage();
    over->ShowGameOverPopup();
}

void FeedFlashCards(Context& c) {
    auto& [root, where, faults, nextFrame] = c;
    auto* card = Named<FlashCardComponent>(root, "FlashCardComponent1");
    ASSERT_NE(card, nullptr);
    for (const CourseUnit& unit : Course()) {
        for (const std::string& word : unit.words) {
            card->SetTextFontOption(static_cast<int>(LongestWord(unit)), BookType::L1);
            card->SetCardText(word);
            CheckText(*card->CardText(), where + " " + unit.book + " unit " + std::to_string(unit.unit),
                      faults);
        }
    }
}

void FeedGame01(Context& c) {
    auto& [root, where, faults, nextFrame] = c;
    auto* box = Named<Game01CorrectWordBox>(root, "correctWordBox");
    auto* rect = Named<UINode>(root, "wordBoxRectTf");
    auto* picture = Named<UINode>(root, "exampleImage");
    auto* pass = Named<UINode>(root, "passButton");
    ASSERT_TRUE(box && rect && picture && pass);
    // The falling letters pass behind the picture and the word box.
    auto* letters = Named<UINode>(root, "exampleGroup");
    ASSERT_TRUE(letters && letters->Parent());
    const auto& order = letters->Parent()->Children();
    auto place = [&](const Node* n) {
        while (n && n->Parent() &&
               std::none_of(order.begin(), order.end(), [&](const auto& o) { return o.get() == n; }))
            n = n->Parent();
        return std::find_if(order.begin(), order.end(), [&](const auto& o) { return o.get() == n; }) -
               order.begin();
    };
    if (place(letters) > place(box) || place(letters) > place(picture))
        faults.push_back(where + ": the falling letters pass over the word box or the picture");
    const Rect card =
        picture->Parent() ? static_cast<UINode*>(picture->Parent())->RectInWorld() : picture->RectInWorld();
    for (const CourseUnit& unit : Course()) {
        for (const std::string& word : unit.words) {
            box->Initialize(word);
            box->WordListToString();
            const std::string at = where + " \"" + word + "\"";
            CheckTexts(*box, at, faults);
            const Rect r = rect->RectInWorld();
            if (Overlap(r, card) || Overlap(r, pass->RectInWorld()))
                faults.push_back(at + ": the word box overlaps the picture or the pass button");
        }
    }
}

void FeedSigns(Context& c) {
    auto& [root, where, faults, nextFrame] = c;
    auto* left = Named<engine::Text>(root, "exampleTextL");
    auto* right = Named<engine::Text>(root, "exampleTextR");
    ASSERT_TRUE(left && right);
    for (const CourseUnit& unit : Course()) {
        for (const std::string& word : unit.words) {
            left->text = right->text = word;
            CheckText(*left, where, faults);
            CheckText(*right, where, faults);
        }
    }
}

void FeedSentence(std::string_view label, Context& c) {
    auto& [root, where, faults, nextFrame] = c;
    auto* text = Named<engine::Text>(root, label);
    ASSERT_NE(text, nullptr) << label;
    const std::string kept = text->text;
    for (const CourseUnit& unit : Course()) {
        for (const std::string& sentence : unit.sentences) {
            text->text = sentence;
            CheckText(*text, where, faults);
        }
    }
    text->text = kept;
}

// Every leaf with the longest words at once: neighbours must still stand apart.
void FeedLeaves(Context& c) {
    auto& [root, where, faults, nextFrame] = c;
    std::vector<std::string> words;
    for (const CourseUnit& unit : Course()) words.insert(words.end(), unit.words.begin(), unit.words.end());
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::vector<Game07Lotus*> leaves;
    for (int i = 0; auto* leaf = Named<Game07Lotus>(root, "Game07Lotus" + std::to_string(i)); ++i)
        leaves.push_back(leaf);
    ASSERT_FALSE(leaves.empty());
    for (const std::string& word : words) {
        for (Game07Lotus* leaf : leaves) leaf->SetWordText(word);
        CheckTexts(*leaves.front()->Parent(), where + " \"" + word + "\"", faults);
        if (&word - words.data() < 3)
            CheckPieces(*leaves.front()->Parent(), ScreenPixels(), where + " \"" + word + "\"", faults);
    }
    auto* hint = Named<Game07Hint>(root, "hint");
    ASSERT_NE(hint, nullptr);
    for (const CourseUnit& unit : Course()) {
        for (const std::string& sentence : unit.sentences) {
            hint->SetHintText(sentence);
            CheckTexts(*hint, where, faults);
        }
    }
}

void FeedCards(Context& c) {
    auto& [root, where, faults, nextFrame] = c;
    auto* card = Named<Game06Card>(root, "Game06Card0");
    ASSERT_NE(card, nullptr);
    for (const CourseUnit& unit : Course()) {
        for (const std::string& word : unit.words) {
            card->SetTextFontOption(LongestWord(unit));
            card->SetCardText(word);
            card->ShowAsWord(true);
            CheckTexts(*card, where, faults);
        }
    }
}

// Boards of any size fit the board's panel, clear of the sentence and the picture.
void FeedBoards(Context& c) {
    auto& [root, where, faults, nextFrame] = c;
    auto* board = Named<LetterGridCrossWords>(root, "crossWords");
    auto* panel = Named<UINode>(root, "boardPanel");
    auto* sentence = Named<UINode>(root, "sentencePanel");
    auto* picture = Named<UINode>(root, "pictureCard");
    ASSERT_TRUE(board && panel && sentence && picture);
    for (int n : {6, 7, 8, 10}) {
        board->ClearCrossWords();
        nextFrame();
        board->Initialize(LetterGridCrossWords::Words(static_cast<size_t>(n),
                                                      std::vector<std::string>(static_cast<size_t>(n), "m")));
        nextFrame();
        const std::string at = where + " " + std::to_string(n) + "x" + std::to_string(n);
        const Rect inside = panel->RectInWorld();
        for (int i = 0; i < n * n; ++i) {
            const Rect cell = board->WordBox(i)->RectInWorld();
            if (cell.x < inside.x - 1 || cell.y < inside.y - 1 || cell.x + cell.w > inside.x + inside.w + 1 ||
                cell.y + cell.h > inside.y + inside.h + 1) {
                faults.push_back(at + ": cell " + std::to_string(i) + " lies outside the board's panel");
                break;
            }
        }
        if (Overlap(inside, sentence->RectInWorld()) || Overlap(inside, picture->RectInWorld()))
            faults.push_back(at + ": the board overlaps the sentence or the picture");
        CheckTexts(*board, at, faults);
        CheckPieces(*board, ScreenPixels(), at, faults);
    }
}

// The page arrows keep clear of the strip's window (the tiles and their shadows).
void CheckPageArrows(Context& c) {
    auto* window = Named<UINode>(c.root, "unitListWindow");
    ASSERT_NE(window, nullptr);
    for (const char* arrow : {"leftButton", "rightButton"}) {
        auto* button = Named<UINode>(*window->Parent(), arrow);
        ASSERT_NE(button, nullptr);
        if (Area(Intersection(button->RectInWorld(), window->RectInWorld())) > 0)
            c.faults.push_back(c.where + ": the page arrow " + arrow + " stands over the tiles");
    }
}

// The video keeps its shape: the picture shown has the video's width to height.
void CheckVideoShape(Context& c) {
    auto* video = Named<engine::Image>(c.root, "videoImage");
    ASSERT_TRUE(video && video->sprite);
    ASSERT_TRUE(video->ActiveInHierarchy()) << c.where << ": no picture";
    const Rect shown = engine::ScreenRect(*video);
    const float want =
        static_cast<float>(video->sprite->Width()) / static_cast<float>(video->sprite->Height());
    if (std::abs(shown.w / shown.h - want) > 0.01f * want)
        c.faults.push_back(c.where + ": the video is drawn " + std::to_string(shown.w / shown.h) +
                           " wide to high, it is " + std::to_string(want));
}

// Mid-turn the listen button stays on the card's side that shows, narrowing with it.
void CheckListenButtonMidTurn(Context& c) {
    auto* card = Named<FlashCardComponent>(c.root, "FlashCardComponent0");
    ASSERT_NE(card, nullptr);
    auto* listen = Named<UINode>(*card, "listenButton");
    const Rect side =
        std::abs(card->CardImageGroup()->localRotationY) < std::abs(card->CardTextGroup()->localRotationY)
            ? card->CardImageGroup()->RectInWorld()
            : card->CardTextGroup()->RectInWorld();
    const Rect button = listen->RectInWorld();
    if (button.x < side.x - 1 || button.x + button.w > side.x + side.w + 1)
        c.faults.push_back(c.where + ": the listen button stands beyond its turning card");
}

// The driving game's word signs and its question box (the word, or the sentence).
void FeedGame02(Context& c) {
    auto& [root, where, faults, nextFrame] = c;
    auto* question = Named<Game02QuestionBox>(root, "questionBox");
    auto* sentence = Named<engine::Text>(root, "highLevelExampleText");
    std::vector<Game08ItemController*> items;
    std::function<void(Node&)> collect = [&](Node& n) {
        if (auto* item = dynamic_cast<Game08ItemController*>(&n)) items.push_back(item);
        for (const auto& child : n.Children()) collect(*child);
    };
    if (Node* game = Named(root, "Game08Main")) collect(*game);
    ASSERT_TRUE(question && sentence && !items.empty());
    for (const CourseUnit& unit : Course()) {
        for (size_t i = 0; i < unit.words.size(); ++i) {
            question->SetLowLevelExampleText(unit.words[i]);
            if (i < unit.sentences.size()) question->SetHighLevelExampleText(unit.sentences[i]);
            for (Game08ItemController* item : items) item->SetItemName(unit.words[i]);
            CheckTexts(*question, where, faults);
            for (Game08ItemController* item : items) {
                item->SetActive(true);
                CheckTexts(*item, where, faults);
            }
        }
    }
    for (Game08ItemController* item : items) item->SetActive(false);
}

std::string ToUnit(int book, int unit) {
    std::string commands = "key back\nframes 2\ntap TobaloNavigator/homeButton\nframes 2\ntap BookListMenu" +
                           std::to_string(book) + "\ntap contentsButton\n";
    if (unit >= 5) commands += "tap UnitSelectPopup/rightButton\nwait 1\n";
    return commands + "tap UnitListMenu" + std::to_string(unit) + "\nframes 2\n";
}

// A game's three moments: the start panel (with its words fed through), mid-play, the end panel.
void AddGame(std::vector<Screen>& screens, const std::string& game, const std::string& screen, int book,
             int unit, std::function<void(Context&)> feed = nullptr) {
    screens.push_back(
        {game + " start", ToUnit(book, unit) + "tap ContentsListMenu4\nframes 3\n", std::move(feed)});
    screens.push_back({game + " mid-play", "tap " + screen + "/startButton\nwait 3\n", nullptr, false});
    screens.push_back({game + " end", "", ShowEndPanel});
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = [] {
        std::vector<Screen> s = {
            {"book list", "frames 2\n"},
            {"grown-ups' question", "tap deleteModeButton\n"},
            {"book list delete mode", "", nullptr, true, true},
            {"delete question", "tap BookListMenu2/deleteDataButton\n"},
            {"exit question", "tap DownloadAlertPopup/cancelButton\ntap deleteModeButton\nkey back\n"},
            {"grown-ups' page", "tap AppExitPopup/cancelButton\ntap grownUpsButton\n", nullptr, true, true},
            {"reset question", "tap resetProgressButton\n"},
            {"audio or units", "key back\nkey back\ntap BookListMenu0\n"},
            {"audio player", "tap audioButton\nwait 1\n"},
            {"unit selection page 1", "key back\ntap contentsButton\n", CheckPageArrows},
            {"unit selection page 2", "tap UnitSelectPopup/rightButton\nwait 1\n", CheckPageArrows},
            {"contents", "tap UnitListMenu5\nframes 2\n"},
            {"flash cards", "tap ContentsListMenu0\nframes 2\n", FeedFlashCards},
            {"flash card turning", "tap-at 960 600\nframes 8\n", CheckListenButtonMidTurn},
            {"flash card turned", "wait 1\n"},
            {"video player", "key back\ntap ContentsListMenu1\nwait 1\n", CheckVideoShape},
            {"video download question", "key back\ntap ContentsListMenu2\nframes 2\n"},
        };
        AddGame(s, "GAME06", "Game06Main", 0, 0, FeedCards);
        AddGame(s, "GAME01", "Game01Main", 0, 1, FeedGame01);
        AddGame(s, "GAME03 low", "Game03Main", 0, 2, FeedSigns);
        AddGame(s, "GAME02 low", "Game08Main", 0, 8, FeedGame02);
        AddGame(s, "GAME03 high", "Game03Main", 1, 0,
                [](Context& c) { FeedSentence("highLevelExampleText", c); });
        AddGame(s, "GAME02 high", "Game08Main", 1, 1, FeedGame02);
        AddGame(s, "GAME04", "Game04Main", 2, 0, [](Context& c) {
            FeedSentence("sentenceText", c);
            FeedBoards(c);
        });
        AddGame(s, "GAME07", "Game07Main", 2, 1, FeedLeaves);
        AddGame(s, "GAME05", "Game05Main", 3, 0, FeedBoards);
        return s;
    }();
    return screens;
}

class LayoutCheckTest : public scenario_test::ScenarioTest,
                        public ::testing::WithParamInterface<engine::Vec2> {
protected:
    void Check(const std::string& where, bool piecesApart, Faults& faults) {
        CheckTexts(app->Root(), where, faults);
        CheckControls(app->Root(), screen, where, faults);
        if (piecesApart) CheckPieces(app->Root(), screen, where, faults);
    }

    void StoreVideo() {
        const fs::path stored = work / "data" / "DownloadAssets" / "sound" / "sound_l1_u6.mp4";
        fs::create_directories(stored.parent_path());
        fs::copy_file(scenario_test::kFixture / "server" / "sound" / "sound_l1_u1.mp4", stored);
    }

    engine::Vec2 screen;
};

TEST_P(LayoutCheckTest, EveryScreenAndEveryWordFits) {
    screen = GetParam();
    options.width = static_cast<int>(screen.x);
    options.height = static_cast<int>(screen.y);
    options.offline = true;  // a covered video asks about its download
    StoreVideo();
    Start();
    Faults faults;
    for (const Screen& step : Screens()) {
        const std::string where =
            step.name + " at " + std::to_string(options.width) + "x" + std::to_string(options.height);
        ASSERT_EQ(Run(step.commands), 0) << where;
        if (step.answersGate) {
            ASSERT_EQ(Run(AnswerGate() + "frames 2\n"), 0) << where;
        }
        Context context{app->Root(), where, faults, [this] { ASSERT_EQ(Run("frames 1\n"), 0); }};
        if (step.action) step.action(context);
        Check(where, step.piecesApart, faults);
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_P(LayoutCheckTest, TheCrosswordToolFits) {
    screen = GetParam();
    options.width = static_cast<int>(screen.x);
    options.height = static_cast<int>(screen.y);
    app = std::make_unique<engine::Application>(options);
    runner = std::make_unique<engine::ScriptRunner>(*app);
    ASSERT_TRUE(app->Start(BuildCrosswordToolScene));
    Faults faults;
    ASSERT_EQ(Run("frames 3\n"), 0);
    Check("the crossword tool at " + std::to_string(options.width) + "x" + std::to_string(options.height),
          true, faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_P(LayoutCheckTest, TheBookDownloadQuestionFits) {
    screen = GetParam();
    options.width = static_cast<int>(screen.x);
    options.height = static_cast<int>(screen.y);
    appOptions.offerDownload = "L2";
    Start();
    Faults faults;
    ASSERT_EQ(Run("frames 2\ntap BookListMenu1\nframes 2\nexpect DownloadAlertPopup visible\n"), 0);
    Check("the book download question at " + std::to_string(options.width) + "x" +
              std::to_string(options.height),
          true, faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutCheckTest,
                         ::testing::Values(engine::Vec2{1920, 1080}, engine::Vec2{1024, 768},
                                           engine::Vec2{1280, 800}, engine::Vec2{2560, 1080}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

// The check itself: a cut word and a word that stands whole on its line.
TEST(LayoutCheckRulesTest, AWordCutBetweenLinesIsFound) {
    EXPECT_TRUE(KeepsWordsWhole("I see a thermometer.", {"I see a", "thermometer."}));
    EXPECT_FALSE(KeepsWordsWhole("thermometer", {"thermomet", "er"}));
    EXPECT_TRUE(KeepsWordsWhole("/home/child/file", {"/home/", "child/file"}));
}

}  // namespace

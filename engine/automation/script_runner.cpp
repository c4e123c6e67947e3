/*
 * Drives the application from parsed script commands: input is injected, frames are stepped, and
 * the scene tree or the captured log is then checked. Run takes a whole script and RunInteractive
 * one line at a time, but both lay out the canvases and pass the command to Execute, whose
 * returned string is the verdict: empty for a pass, otherwise the reason. The first reason ends
 * the run with exit code 1. Log lines arrive through a sink into a list guarded by a mutex. The
 * screen size must be set before the first layout, so both entry points begin with it.
 */
#include "engine/automation/script_runner.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/automation/node_facts.h"
#include "engine/automation/node_path.h"
#include "engine/automation/scene_dump.h"
#include "engine/core/logger.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

constexpr float kDefaultSwipeSeconds = 0.25f;

// Rounds to the nearest frame, so a product that float error leaves just under a whole number
// still gives that number. A very short time gives 0 frames.
int FramesFor(float seconds) {
    return static_cast<int>(std::lround(seconds * static_cast<float>(Time::kVirtualFramesPerSecond)));
}

// Full paths, joined by ", ", so that nodes sharing a name can be told apart in an error message.
std::string ListPaths(const std::vector<Node*>& nodes) {
    std::string list;
    for (const Node* node : nodes) list += (list.empty() ? "" : ", ") + FullPath(*node);
    return list;
}

// Whole or not at all: a reader never sees half a dump.
std::string WriteFileAtomically(const std::string& path, const std::string& content) {
    // The temporary file sits beside the target, so the rename stays inside one directory and need
    // not copy between file systems.
    std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename. Binary mode keeps the bytes as
        // given.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The flush belongs to the test: write may only fill the stream's buffer, and a full disk
        // would then show up at the flush.
        if (!out || !out.write(content.data(), static_cast<std::streamsize>(content.size())) ||
            !out.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return fmt::format("cannot write {}", path);
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return fmt::format("cannot write {}", path);
    }
    return {};
}

}  // namespace

// The sink keeps a raw pointer to this runner. The mutex covers log_ here and in LogContains, so a
// line logged on another thread cannot grow the vector during a search.
ScriptRunner::ScriptRunner(Application& app) : app_(app) {
    sinkId_ = Logger::AddSink([this](LogLevel, std::string_view line) {
        std::lock_guard lock(logMutex_);
        // Stored as a string of its own, because the view need not outlive the call.
        log_.emplace_back(line);
    });
}

// Runs before the members are destroyed, so the sink is unregistered while log_ and logMutex_
// still exist.
ScriptRunner::~ScriptRunner() {
    Logger::RemoveSink(sinkId_);
}

int ScriptRunner::Run(const Script& script) {
    // Places are read before the first frame has told the canvases the screen's size.
    Renderer& renderer = app_.GetRenderer();
    Canvas::SetScreenSize({static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())});
    for (const ScriptCommand& command : script.commands) {
        // Each command reads the geometry a child sees: the layout the next frame draws, also
        // before the first frame and after work done at the end of the last one.
        Canvas::UpdateAllLayouts();
        // Quitting is not a failure in itself: a command during which the app quits can still
        // pass, and the next one, if there is one, is refused here.
        std::string why = app_.QuitRequested() ? "the app has already quit" : Execute(command);
        if (!why.empty()) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", script.fileName.c_str(), command.line,
                         command.source.c_str(), why.c_str());
            return 1;
        }
    }
    std::printf("%s: %zu commands passed\n", script.fileName.c_str(), script.commands.size());
    return 0;
}

// Stops early, without an error, once the app wants to quit. A count of zero or less runs nothing
// and leaves ranFrame_ as it was.
void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !app_.QuitRequested(); ++i) app_.RunScriptedFrame();
    ranFrame_ = ranFrame_ || count > 0;
}

// Script coordinates are reference canvas units. On a screen of half the reference size the scale
// is 0.5, so 390, 250 becomes pixel 195, 125.
Vec2 ScriptRunner::ToScreen(float x, float y) const {
    return Vec2{x, y} * ReferenceScale();
}

// A case-sensitive substring search within single lines. The list is not cleared between commands,
// so a line logged long before the check counts, and the same check can pass twice.
bool ScriptRunner::LogContains(const std::string& text) {
    std::lock_guard lock(logMutex_);
    for (const std::string& line : log_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Hidden nodes count as matches too, so a path can be ambiguous although one candidate is visible.
// `why` is written only when null is returned.
Node* ScriptRunner::FindOne(const std::string& path, std::string& why) {
    std::vector<Node*> found = FindByPath(app_.Root(), path);
    if (found.size() == 1) return found.front();
    if (found.size() > 1) {
        why = fmt::format("{} matches {} nodes: {}", path, found.size(), ListPaths(found));
        return nullptr;
    }
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. "CardMenu0/okButton" gives "okButton".
    std::string last = path.substr(path.find_last_of('/') + 1);
    // This second search only serves the message: it shows where the name does exist when the
    // parents in the path were wrong.
    std::vector<Node*> named = FindByName(app_.Root(), last);
    why = named.empty()
              ? fmt::format("no node matches {} (none is named '{}')", path, last)
              : fmt::format("no node matches {}; nodes named '{}': {}", path, last, ListPaths(named));
    return nullptr;
}

// The numbers are indexed without a size check, so the parser must have supplied as many as the
// verb reads. The fifth number of a swipe is the optional one.
std::string ScriptRunner::Execute(const ScriptCommand& command) {
    const std::vector<float>& n = command.numbers;
    switch (command.verb) {
        case ScriptVerb::Wait:
            Frames(FramesFor(n[0]));
            return {};
        case ScriptVerb::Frames:
            Frames(static_cast<int>(n[0]));
            return {};
        case ScriptVerb::Tap:
        case ScriptVerb::TapAt: {
            Vec2 at;
            if (command.verb == ScriptVerb::Tap) {
                std::string why;
                Node* node = FindOne(command.path, why);
                if (!node) return why;
                // A hidden node still has a rectangle, so without this check the tap would press
                // whatever is at that place.
                if (!node->ActiveInHierarchy()) return fmt::format("{} is hidden", FullPath(*node));
                at = ScreenRect(*node).Center();
            } else {
                at = ToScreen(n[0], n[1]);
            }
            Input::InjectPress(at);
            // Press and release get a frame each, so that one frame sees the pointer down before
            // the next sees it up. A tap therefore costs two frames.
            Frames(1);
            Input::InjectRelease(at);
            Frames(1);
            return {};
        }
        case ScriptVerb::Press:
            // Ends with the pointer still down, so that Move and Release commands can continue the
            // gesture.
            Input::InjectPress(ToScreen(n[0], n[1]));
            Frames(1);
            return {};
        case ScriptVerb::Move:
            Input::InjectMove(ToScreen(n[0], n[1]));
            Frames(1);
            return {};
        case ScriptVerb::Release:
            Input::InjectRelease(ToScreen(n[0], n[1]));
            Frames(1);
            return {};
        case ScriptVerb::Swipe: {
            Vec2 from = ToScreen(n[0], n[1]), to = ToScreen(n[2], n[3]);
            // A duration of 0 gives 0 frames. Raising it to 1 avoids dividing by zero below and
            // keeps one move, which lands on `to`.
            int steps = std::max(1, FramesFor(n.size() > 4 ? n[4] : kDefaultSwipeSeconds));
            Input::InjectPress(from);
            Frames(1);
            // Starts at 1 because the press already stands at `from`. With 4 steps the fractions
            // are 0.25, 0.5, 0.75 and 1. With the press and the release, the swipe takes steps + 2
            // frames.
            for (int i = 1; i <= steps; ++i) {
                Input::InjectMove(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
                Frames(1);
            }
            Input::InjectRelease(to);
            Frames(1);
            return {};
        }
        case ScriptVerb::KeyBack:
            Input::InjectBackKey();
            Frames(1);
            return {};
        case ScriptVerb::Screenshot:
            if (!ranFrame_) Frames(1);  // there is nothing drawn before the first frame
            return app_.SaveScreenshot(command.path) ? std::string()
                                                     : fmt::format("cannot save {}", command.path);
        case ScriptVerb::Dump: {
            // RunInteractive points dumpOut_ at its answer stream, so there the dump comes out
            // just before its "ok".
            if (command.path.empty()) {
                // One line, so that a program reading the answers takes it with one read.
                std::fputs((DumpSceneText(app_.Root()) + "\n").c_str(), dumpOut_);
                return {};
            }
            return WriteFileAtomically(command.path, DumpSceneText(app_.Root(), 2) + "\n");
        }
        case ScriptVerb::Expect:
            return Expect(command);
        case ScriptVerb::ExpectLog:
            return LogContains(command.text)
                       ? std::string()
                       : fmt::format("no trace or error line contains \"{}\"", command.text);
    }
    // Every case above returns, so this is reached only by a verb value that has no case.
    return "unknown command";
}

std::string ScriptRunner::Expect(const ScriptCommand& command) {
    // Settled before FindOne, which treats no match as a failure, while here it is the pass.
    // Several matches fail like one.
    if (command.expectation == Expectation::Missing) {
        std::vector<Node*> found = FindByPath(app_.Root(), command.path);
        return found.empty() ? std::string() : fmt::format("{} is there: {}", command.path, ListPaths(found));
    }
    std::string why;
    // The node must exist from here on, so `hidden` fails for a path that matches nothing.
    Node* node = FindOne(command.path, why);
    if (!node) return why;
    bool visible = node->ActiveInHierarchy();
    switch (command.expectation) {
        case Expectation::Visible:
            return visible ? std::string() : fmt::format("{} is hidden", FullPath(*node));
        case Expectation::Hidden:
            return visible ? fmt::format("{} is visible", FullPath(*node)) : std::string();
        case Expectation::Text: {
            if (!visible) return fmt::format("{} is hidden", FullPath(*node));
            std::optional<std::string> text = TextOf(*node);
            // The optional tells a node that has no text at all from one whose text is empty.
            if (!text) return fmt::format("{} ({}) has no text", FullPath(*node), node->ClassName());
            return *text == command.text ? std::string() : fmt::format("text is \"{}\"", *text);
        }
        case Expectation::Interactable:
        case Expectation::NotInteractable: {
            // A node with no answer fails both expectations; it does not count as not
            // interactable.
            std::optional<bool> interactable = InteractableOf(*node);
            if (!interactable)
                return fmt::format("{} ({}) is not a button", FullPath(*node), node->ClassName());
            bool wanted = command.expectation == Expectation::Interactable;
            return *interactable == wanted ? std::string()
                                           : fmt::format("{} is {}", FullPath(*node),
                                                         *interactable ? "interactable" : "not interactable");
        }
        // Already returned above; listed so that the switch names this value too.
        case Expectation::Missing:
            break;
    }
    return {};
}

int ScriptRunner::RunInteractive(std::istream& in, std::FILE* out) {
    Renderer& renderer = app_.GetRenderer();
    Canvas::SetScreenSize({static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())});
    dumpOut_ = out;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Each line is parsed as a script of its own, so the parser's line number is useless here
        // and lineNumber counts the real one, blank and comment lines included.
        ScriptParseResult parsed = ParseScript(line, "-");
        std::string why;
        if (!parsed.script) {
            why = parsed.error.substr(parsed.error.find(": ") + 2);  // "-:1: " says nothing here
        } else if (parsed.script->commands.empty()) {
            continue;
        } else {
            const ScriptCommand& command = parsed.script->commands.front();
            Canvas::UpdateAllLayouts();  // as in Run: the geometry the next frame draws
            why = app_.QuitRequested() ? "the app has already quit" : Execute(command);
            if (!why.empty()) why = command.source + ": " + why;
        }
        std::fputs(why.empty() ? "ok\n" : ("error: " + why + "\n").c_str(), out);
        // A pipe is normally buffered in full blocks. Without the flush a driver waiting for this
        // answer before sending its next command would wait forever.
        std::fflush(out);
        if (!why.empty()) {
            std::fprintf(stderr, "-:%d: %s\n", lineNumber, why.c_str());
            return 1;
        }
    }
    return 0;
}

int ScriptRunner::RunFile(const std::string& path) {
    if (path == "-") return RunInteractive(std::cin, stdout);
    ScriptParseResult parsed = LoadScript(path);
    if (!parsed.script) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 1;
    }
    return Run(*parsed.script);
}

// The temporary runner lives until RunFile has returned, then its destructor removes the log sink.
int RunScript(Application& app, const std::string& path) {
    return ScriptRunner(app).RunFile(path);
}

}  // namespace engine

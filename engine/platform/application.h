// The app's shell: the window (or, headless, an offscreen surface with SDL's dummy drivers), the
// clock (virtual headless and for a script, else real), the scene tree built by the app's factory,
// and the frame loop:
//   poll input -> MainThread::Drain -> UI pointer events -> Update -> routines -> tweens ->
//   physics step -> frame hooks (physics, then services; HTTP and the null sound device are
//   built in) -> draw
//   (world, then canvases) -> end-of-frame routines -> deferred destroys (-> a pending restart).
// Headless, the draw step is skipped unless pixels are asked for (SaveScreenshot, Pixels) or
// DrawEveryFrame is on: game time then runs far faster than real time, and what is asked for is
// drawn from the scene as it stands. In a window a frame draws only what changed on screen, and
// between frames the loop sleeps until input arrives or a tween, routine or service is due.
#pragma once

#include <SDL_events.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/options.h"
#include "engine/render/renderer.h"

struct SDL_Window;

namespace engine {

class EventSystem;
struct PixelBuffer;
class Node;
class WorldPass;

class Application {
public:
    using SceneFactory = std::function<void(Application&)>;
    using FrameHook = std::function<void()>;
    using EventHook = std::function<void(const SDL_Event&)>;

    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application that is running, or null.
    static Application* Current();

    // Opens the window or the offscreen surface and builds the scene; false (logged) when the
    // display cannot be opened.
    bool Start(SceneFactory factory);
    // Runs frames until Quit; returns the exit code.
    int Run();
    // Runs the frame loop as Run does for `seconds` of real time, or until Quit (benchmarks of
    // the loop at rest).
    void RunFor(double seconds);
    // One frame (automation and tests step with this).
    void RunFrame();
    // One frame of a script: headless at once; in a window no sooner than a frame's time after the
    // last, so that the window shows the script at its own pace (the clock is virtual either way).
    void RunScriptedFrame();
    // Wall time the last RunFrame spent on the main thread's own work, without the headless waits
    // for background jobs and video pictures (FrameWait): a figure for stalls, not a rule.
    double LastFrameOwnSeconds() const { return lastFrameOwnSeconds_; }

    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }
    // At the end of this frame the whole scene is destroyed and the factory builds it anew.
    void Restart();

    // The scene's root; the factory builds under it. Rebuilt by Restart.
    Node& Root() { return *root_; }
    Renderer& GetRenderer() { return *renderer_; }
    EventSystem& Events() { return *events_; }
    bool Headless() const { return options_.headless; }

    // Run once a frame after tweens, in the order added; `physics` hooks run before the others.
    int AddFrameHook(FrameHook hook, bool physics = false);
    // Every SDL event, after the input layer saw it (text input, window events).
    int AddEventHook(EventHook hook);
    void RemoveHook(int id);

    // Both draw the whole scene first unless the last frame drew all of it as it stands.
    bool SaveScreenshot(const std::string& path);
    PixelBuffer Pixels();
    // Headless: draw in every frame as a window does, only what changed (frame-cost benchmarks,
    // tests of what is drawn); off by default.
    void DrawEveryFrame(bool everyFrame) { drawEveryFrame_ = everyFrame; }
    // Seconds the loop may sleep after this frame before another is needed: 0 while anything
    // moves or waits frame by frame, at most a quarter of a second (a stall's longest step).
    double SecondsUntilFrameNeeded() const;
    void SetFullScreen(bool fullScreen);
    bool FullScreen() const;
    // The screen stays on (video playing) or follows the system's sleep timeout.
    void SetScreenNeverSleep(bool neverSleep);
    bool ScreenNeverSleep() const { return screenNeverSleep_; }
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& text);

private:
    struct Hook {
        int id;
        bool physics;
        FrameHook frame;
        EventHook event;
    };

    bool OpenDisplay();
    // Headless: waits for the background jobs in flight before the virtual clock moves on.
    void AwaitBackgroundJobs();
    void PollEvents();
    void RunHooks(bool physics);
    void Draw(Renderer::Redraw redraw);
    void DrawIfStale();
    void WaitForNextFrame(double spentSeconds);
    void DelayRestOfFrame(double spentSeconds);
    void BuildScene();
    void DestroyScene();

    Options options_;
    SceneFactory factory_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<WorldPass> world_;
    std::unique_ptr<Node> root_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    bool hooksRemoved_ = false;
    bool sdlStarted_ = false;
    // The sound device opens beside the first frames (it can take a tenth of a second): until it
    // has, sound waits on the null device, which is not advanced meanwhile.
    std::future<void> audioOpening_;
    void AdvanceSound();
    bool quitRequested_ = false;
    bool restartRequested_ = false;
    bool screenNeverSleep_ = false;
    bool drawEveryFrame_ = false;
    bool drawnStale_ = true;        // the pixels do not show the scene's last frame wholly as it stands
    bool backgroundStuck_ = false;  // a job outlived the wait cap; not waited for until idle
    int exitCode_ = 0;
    double lastFrameOwnSeconds_ = 0;
};

}  // namespace engine

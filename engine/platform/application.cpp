#include "engine/platform/application.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/audio/mixer.h"
#include "engine/core/background_job.h"
#include "engine/core/frame_wait.h"
#include "engine/core/logger.h"
#include "engine/core/main_thread.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/net/network.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/world/camera.h"
#include "engine/world/world_pass.h"

namespace engine {
namespace {

Application* current = nullptr;

constexpr int kHeadlessWidth = 1920;
constexpr int kHeadlessHeight = 1080;
constexpr float kWindowShareOfDisplay = 0.8f;  // a window that fits the desktop, in its shape
constexpr double kFrameSeconds = 1.0 / Time::kVirtualFramesPerSecond;
constexpr double kBackgroundWaitSeconds = 30;

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {
    current = this;
    MainThread::BindToCurrentThread();
    Logger::SetVerbose(options_.verbose);
    Network::SetOffline(options_.offline);
    Http::SetSimulatedRate(options_.netRate);
    if (!options_.dataDir.empty()) Files::SetDataFolder(options_.dataDir);
    if (!options_.resourcesDir.empty()) Files::SetResourcesFolder(options_.resourcesDir);
    // A script runs on the virtual clock in a window too: the same frames as headless, the same run.
    Time::UseVirtual(options_.headless || !options_.script.empty());
    if (options_.seed) Random::Shared().Seed(*options_.seed);
}

Application::~Application() {
    if (root_) DestroyScene();
    events_.reset();
    world_.reset();
    renderer_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (audioOpening_.valid()) audioOpening_.wait();
    if (!options_.headless) Mixer::Default().CloseDevice();
    if (sdlStarted_) SDL_Quit();
    if (current == this) current = nullptr;
}

Application* Application::Current() {
    return current;
}

bool Application::Start(SceneFactory factory) {
    factory_ = std::move(factory);
    if (!OpenDisplay()) return false;
    events_ = std::make_unique<EventSystem>();
    world_ = std::make_unique<WorldPass>();
    // A scene built now lays itself out for the real drawing size, not the reference one.
    const Vec2 pixels{static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
    Canvas::SetScreenSize(pixels);
    Camera::SetScreenSize(pixels);
    BuildScene();
    return true;
}

bool Application::OpenDisplay() {
    if (options_.headless) {
        // No display server at all: SDL's dummy drivers, whatever the environment says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Logger::Error(std::string("Cannot open the display: ") + SDL_GetError() +
                      " (--headless runs without one)");
        return false;
    }
    sdlStarted_ = true;
    SDL_EnableScreenSaver();  // the system's sleep timeout until a player asks otherwise
    const bool sized = options_.width > 0;
    if (options_.headless) {
        const int w = sized ? options_.width : kHeadlessWidth, h = sized ? options_.height : kHeadlessHeight;
        renderer_ = Renderer::Offscreen(w, h);
        Screen::SetResolution(w, h);
        Logger::Log("Headless " + std::to_string(w) + "x" + std::to_string(h));
        return renderer_ != nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        // SDL falls back to these when no display server answers: a window nobody can see.
        Logger::Error("No display found (SDL chose its " + driver + " driver); --headless runs without one");
        return false;
    }
    SDL_DisplayMode display{};
    if (SDL_GetDesktopDisplayMode(0, &display) != 0) display = {0, 1920, 1080, 0, nullptr};
    Screen::SetResolution(sized ? options_.width : display.w, sized ? options_.height : display.h);
    const int windowW = sized ? options_.width : static_cast<int>(display.w * kWindowShareOfDisplay);
    const int windowH = sized ? options_.height : static_cast<int>(display.h * kWindowShareOfDisplay);
    window_ = SDL_CreateWindow("tobalo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        Logger::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    renderer_ = Renderer::ForWindow(window_);
    if (renderer_ == nullptr) return false;
    audioOpening_ = std::async(std::launch::async, [] { Mixer::Default().OpenDevice(); });
    Logger::Log("Window " + std::to_string(windowW) + "x" + std::to_string(windowH) + ", screen " +
                std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()));
    return true;
}

void Application::BuildScene() {
    root_ = Node::CreateRoot<Node>("Scene");
    if (factory_) factory_(*this);
    // Frame 0's updates and a script's first command see the scene as it will be drawn.
    Canvas::UpdateAllLayouts();
}

void Application::DestroyScene() {
    MainThread::Drain();  // results already on their way still reach the scene that asked
    Node::DestroyRoot(std::move(root_));
    Node::FlushDestroyed();
    TweenManager::Main().KillAll();
    RoutineScheduler::Main().StopAll();
    Input::Reset();
}

int Application::Run() {
    RunFor(std::numeric_limits<double>::infinity());
    return exitCode_;
}

void Application::RunFor(double seconds) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t begin = SDL_GetPerformanceCounter();
    while (!quitRequested_ && (SDL_GetPerformanceCounter() - begin) / ticksPerSecond < seconds) {
        const uint64_t start = SDL_GetPerformanceCounter();
        RunFrame();
        if (!quitRequested_) WaitForNextFrame((SDL_GetPerformanceCounter() - start) / ticksPerSecond);
    }
}

// Vsync paces a window only when a frame is shown; this caps the rest at 60 Hz, and in a window
// sleeps through the time when nothing is due, waking at once for input.
void Application::WaitForNextFrame(double spentSeconds) {
    const double idle = options_.headless ? 0 : SecondsUntilFrameNeeded();
    if (idle > kFrameSeconds) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>((idle - spentSeconds) * 1000));
    } else {
        DelayRestOfFrame(spentSeconds);
    }
}

void Application::DelayRestOfFrame(double spentSeconds) {
    if (spentSeconds < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spentSeconds) * 1000));
}

void Application::RunScriptedFrame() {
    const uint64_t start = SDL_GetPerformanceCounter();
    RunFrame();
    if (!options_.headless && !quitRequested_) {
        DelayRestOfFrame((SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency()));
    }
}

double Application::SecondsUntilFrameNeeded() const {
    const bool hooked =
        std::any_of(hooks_.begin(), hooks_.end(), [](const Hook& hook) { return hook.frame; });
    if (restartRequested_ || hooked || Node::UpdatesNeedFrames() || BackgroundJob::InFlight() > 0 ||
        MainThread::HasPending() || Http::Busy()) {
        return 0;
    }
    // Capped so that the next frame's step, which the clock caps at this, covers the whole sleep.
    return std::min({TweenManager::Main().NextDueIn(), RoutineScheduler::Main().NextDueIn(Time::Now()),
                     static_cast<double>(Time::kMaxDeltaTime)});
}

void Application::AdvanceSound() {
    if (audioOpening_.valid()) {
        if (audioOpening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        audioOpening_.get();
    }
    Mixer::Default().Advance(Time::DeltaTime());
}

void Application::RunFrame() {
    const auto frameStart = std::chrono::steady_clock::now();
    FrameWait::Take();  // waits outside any frame belong to none
    if (Time::IsVirtual()) AwaitBackgroundJobs();
    Time::BeginFrame();
    PollEvents();
    MainThread::Drain();
    events_->Process(
        {Input::PointerPosition(), Input::PointerDown(), Input::PointerHeld(), Input::PointerUp()});
    root_->UpdateTree();
    RoutineScheduler::Main().ResumeFrame();
    TweenManager::Main().Step(Time::DeltaTime());
    PhysicsWorld::Main().Step(Time::DeltaTime());
    RunHooks(true);
    Http::Poll();
    AdvanceSound();
    RunHooks(false);
    if (!options_.headless || drawEveryFrame_) {
        // What a touch changes is shown at once; what moves by itself may go at the slow rate.
        const bool touched =
            Input::PointerDown() || Input::PointerHeld() || Input::PointerUp() || Input::BackKeyReleased();
        Draw(touched ? Renderer::Redraw::Changed : Renderer::Redraw::SlowMotion);
    } else {
        Canvas::UpdateAllLayouts();  // an undrawn frame leaves the places a drawn one would
        drawnStale_ = true;
    }
    RoutineScheduler::Main().ResumeEndOfFrame();
    Node::FlushDestroyed();
    if (hooksRemoved_) {
        std::erase_if(hooks_, [](const Hook& hook) { return !hook.frame && !hook.event; });
        hooksRemoved_ = false;
    }
    if (restartRequested_) {
        restartRequested_ = false;
        Logger::Log("Restart");
        DestroyScene();
        BuildScene();
    }
    lastFrameOwnSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart - FrameWait::Take())
            .count();
}

// Virtual frames run as fast as the machine allows while background work takes real time, so
// without this wait a script would race a package load or a download.
void Application::AwaitBackgroundJobs() {
    if (BackgroundJob::InFlight() == 0) {
        backgroundStuck_ = false;
        return;
    }
    const FrameWait wait;
    if (backgroundStuck_ || BackgroundJob::WaitForNone(kBackgroundWaitSeconds)) return;
    backgroundStuck_ = true;
    Logger::Error(fmt::format("Background work still running after {} s; frames go on without it",
                              kBackgroundWaitSeconds));
}

void Application::PollEvents() {
    Input::BeginFrame();
    const Vec2 pixels{static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
    Vec2 window = pixels;
    if (window_ != nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        window = {static_cast<float>(w), static_cast<float>(h)};
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) Quit(0);
        // Shown, exposed, resized: what the window showed may be gone.
        if (event.type == SDL_WINDOWEVENT) renderer_->Invalidate();
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            SetFullScreen(!FullScreen());
        }
        if (InputField::HandleEvent(event)) continue;  // a focused text field took the key
        Input::HandleEvent(event, window, pixels);
        const size_t count = hooks_.size();  // hooks added meanwhile start next time
        for (size_t i = 0; i < count; ++i) {
            if (hooks_[i].event) hooks_[i].event(event);
        }
    }
    if (pixels != Canvas::ScreenSize()) {
        Canvas::SetScreenSize(pixels);
        // Laid out again before this frame's updates read any place.
        Canvas::UpdateAllLayouts();
    }
    Camera::SetScreenSize(pixels);
}

void Application::RunHooks(bool physics) {
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks_[i].physics == physics && hooks_[i].frame) hooks_[i].frame();
    }
}

void Application::Draw(Renderer::Redraw redraw) {
    renderer_->BeginFrame(Color::Black());
    world_->Draw(*renderer_);
    Canvas::DrawAll(*renderer_);
    renderer_->EndFrame(redraw, Time::Now());
    // A frame drawn in part, or left for the slow rate, may show a move a little late.
    drawnStale_ = redraw != Renderer::Redraw::Full;
}

void Application::DrawIfStale() {
    if (drawnStale_) Draw(Renderer::Redraw::Full);
}

void Application::Quit(int exitCode) {
    if (!quitRequested_) Logger::Log("Quit " + std::to_string(exitCode));
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Application::Restart() {
    restartRequested_ = true;
}

int Application::AddFrameHook(FrameHook hook, bool physics) {
    hooks_.push_back({nextHookId_, physics, std::move(hook), nullptr});
    return nextHookId_++;
}

int Application::AddEventHook(EventHook hook) {
    hooks_.push_back({nextHookId_, false, nullptr, std::move(hook)});
    return nextHookId_++;
}

void Application::RemoveHook(int id) {
    for (Hook& hook : hooks_) {
        if (hook.id != id) continue;
        hook.frame = nullptr;
        hook.event = nullptr;
        hooksRemoved_ = true;
    }
}

bool Application::SaveScreenshot(const std::string& path) {
    DrawIfStale();
    return renderer_->SaveScreenshot(path);
}

PixelBuffer Application::Pixels() {
    DrawIfStale();
    return renderer_->ReadPixels();
}

void Application::SetFullScreen(bool fullScreen) {
    if (window_ == nullptr) return;
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Logger::Error(std::string("Full screen: ") + SDL_GetError());
    }
}

bool Application::FullScreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Application::SetScreenNeverSleep(bool neverSleep) {
    screenNeverSleep_ = neverSleep;
    if (neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    Logger::Log(neverSleep ? "Screen: never sleep" : "Screen: system timeout");
}

std::string Application::ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void Application::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Logger::Error(std::string("Clipboard: ") + SDL_GetError());
}

}  // namespace engine

// The web page's host: the game in the page's canvas, stepped once per
// display refresh on the real clock, with the mouse or a finger as the
// pointer, sound through the browser, and saves in the browser's storage.
// With an input script in the page's address it plays the script on the
// headless host's fixed step instead and hands out the same report.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "backend/audio_device.h"
#include "backend/frame_renderer.h"
#include "backend/gl_window.h"
#include "backend/sdl_input.h"
#include "backend/window_events.h"
#include "game/util/development_keys.h"
#include "host_options.h"
#include "input_script.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/input/live_input_source.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/json_lines_sdk_sink.h"
#include "run_recorder.h"
#include "script_schedule.h"
#include "start_scene.h"
#include "web_page.h"
#include "web_saves.h"

namespace {

// A script plays on the headless host's step, whatever the display's rate.
constexpr int kScriptFramesPerSecond = 60;
// A script's frames are laid out before it plays; half an hour of play at most.
constexpr std::size_t kMaxScriptFrames = 30 * 60 * kScriptFramesPerSecond;
// A script runs as many game frames per display frame as fit in this, so a
// long script plays faster than real time and the page still draws now and then.
constexpr double kScriptBudgetMs = 40.0;

std::string SceneName(Engine& engine) {
    Scene* s = engine.scenes().activeScene();
    return s ? s->name() : std::string();
}

class WebHost {
public:
    bool Start();
    void Frame();

private:
    bool LoadScript();
    void FitCanvas();
    void PollEvents();
    void RunScriptFrames();
    void Draw();
    void TakeShot(const std::string& name);
    void FinishScript();

    std::string _savesFolder;
    std::unique_ptr<RunRecorder> _recorder;  // a scripted run's report
    std::unique_ptr<HostStart> _start;
    std::unique_ptr<WebSaves> _saves;
    std::unique_ptr<Engine> _engine;
    GlWindow _window;
    FrameRenderer _renderer;
    AudioDevice _audio;
    LiveInputSource* _live = nullptr;
    std::optional<ScriptSchedule> _schedule;
    std::size_t _scriptFrame = 0;
    WindowClock _clock{WindowClock::Clock::now()};
    WindowToPixels _map;
    int _framesDrawn = 0;
    double _firstDrawMs = 0;
};

bool WebHost::LoadScript() {
    std::string error;
    const std::string file = WebPage::ScriptFile(error);
    if (!error.empty()) {
        Log::Error("The page plays without its script: " + error + ".");
        WebPage::Notice("The page plays without its script: " + error + ".");
        return false;
    }
    if (file.empty()) return false;
    std::optional<InputScript> script = InputScript::Load(file, error);
    if (!script) {
        Log::Error("The page plays without its script: " + error);
        WebPage::Notice("The page plays without its script: " + error);
        return false;
    }
    _schedule = ScriptSchedule::From(*script, kScriptFramesPerSecond, kMaxScriptFrames);
    if (_schedule->cut())
        Log::Warning("The script is played for its first " + std::to_string(kMaxScriptFrames) + " frames only.");
    return true;
}

bool WebHost::Start() {
    // A scripted run records from the start, so the report holds the saves' warning too.
    std::string scriptError;
    const bool wantsScript = !WebPage::ScriptFile(scriptError).empty();
    if (wantsScript) _recorder = std::make_unique<RunRecorder>();

    HostOptions options;
    _savesFolder = WebPage::SavesFolder();
    options.dataDir = _savesFolder;
    _start = std::make_unique<HostStart>(options);
    std::string note;
    if (!WebPage::SavesPersistent(note))
        Log::Warning("Saves are kept only while this page is open: " + note + ".");
    _saves = std::make_unique<WebSaves>();
    const bool scripted = LoadScript();

    // Touch screens send finger events; the mouse copies the browser would add are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int width = 0, height = 0;
    if (!WebPage::FixedSize(width, height)) WebPage::FitViewport(width, height);
    std::string error;
    if (!_window.Open("TapePaint", width, height, true, error) || !_renderer.Init(error)) {
        Log::Error("The game cannot draw in this browser: " + error + ".");
        WebPage::Notice("The game cannot draw in this browser: " + error + ".");
        return false;
    }
    WebPage::Place();
    // A CPU-drawn WebGL pays for every sample, as Mesa's software GL does on the desktop.
    if (WebPage::SoftwareWebGl()) _renderer.SetMultisampling(0);
    if (!_audio.Open(error)) Log::Warning("The game runs without sound: " + error);

    // Scripted runs are headless runs shown on a page: the development keys are live there too.
    DevelopmentKeys::live = scripted;
    _engine = std::make_unique<Engine>();
    if (!StartScene(*_engine, "")) return false;
    if (scripted) {
        _engine->Module<InputSystem>().Scripted();
        Log::Info("Page run: scene '" + SceneName(*_engine) + "', " + std::to_string(kScriptFramesPerSecond) +
                  " fps, scripted.");
    } else {
        auto source = std::make_unique<LiveInputSource>();
        _live = source.get();
        _engine->Module<InputSystem>().SetSource(std::move(source));
    }
    _clock = WindowClock(WindowClock::Clock::now());
    return true;
}

void WebHost::FitCanvas() {
    int width = 0, height = 0;
    if (!WebPage::FixedSize(width, height)) WebPage::FitViewport(width, height);
    int current = 0, currentHeight = 0;
    _window.WindowSize(current, currentHeight);
    if (current != width || currentHeight != height) {
        SDL_SetWindowSize(_window.window(), width, height);
        WebPage::Place();
    }
    _window.WindowSize(_map.windowWidth, _map.windowHeight);
    _window.DrawableSize(_map.drawableWidth, _map.drawableHeight);
}

void WebHost::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const WindowEventAction a = ClassifyWindowEvent(e);
        // A hidden tab or a page without focus stands still, as an unfocused window does.
        if (a.focusLost && _live) {
            _clock.Pause();
            _audio.SetPaused(true);
        }
        if (a.focusGained && _live && _clock.paused()) {
            _clock.Resume(WindowClock::Clock::now());
            _audio.SetPaused(false);
        }
        if (a.forGame && _live && !_clock.paused()) FeedInput(e, _map, *_live);
    }
}

void WebHost::Frame() {
    PollEvents();
    FitCanvas();
    Screen::SetSize(_map.drawableWidth, _map.drawableHeight);
    if (_schedule) {
        RunScriptFrames();
        return;
    }
    if (_clock.paused()) return;
    _engine->Step(_clock.Tick(WindowClock::Clock::now()));
    if (auto* sound = _engine->FindModule<AudioSystem>()) _audio.mixer().Sync(*sound);
    _saves->EndFrame();
    Draw();
}

void WebHost::Draw() {
    _renderer.Render(_map.drawableWidth, _map.drawableHeight, 0);
    if (_framesDrawn++ == 0) {
        _firstDrawMs = WebPage::NowMs();
        WebPage::FirstFrameDrawn();
    }
}

void WebHost::RunScriptFrames() {
    if (_scriptFrame == 0)
        for (const std::string& name : _schedule->shotsBeforeStart()) TakeShot(name);
    ScriptedInputSource& input = _engine->Module<InputSystem>().Scripted();
    const double start = WebPage::NowMs();
    const int steps = WebPage::ScriptSteps();
    bool drawn = false;
    for (int done = 0; _scriptFrame < _schedule->frameCount();) {
        const ScriptSchedule::Step* step = _schedule->At(_scriptFrame);
        if (step)
            for (const InputEvent& e : step->events) input.Queue(ScriptSchedule::ToPixels(e));
        _engine->Step(1.f / kScriptFramesPerSecond);
        ++_scriptFrame;
        ++done;
        if (auto* sound = _engine->FindModule<AudioSystem>()) _audio.mixer().Sync(*sound);
        _saves->EndFrame();
        if (step && !step->shots.empty()) {
            // The pictures are of this very frame: it is the one drawn.
            Draw();
            drawn = true;
            for (const std::string& name : step->shots) TakeShot(name);
            break;
        }
        if (steps > 0 ? done >= steps : WebPage::NowMs() - start >= kScriptBudgetMs) break;
    }
    if (!drawn) Draw();
    if (_scriptFrame >= _schedule->frameCount()) FinishScript();
}

void WebHost::TakeShot(const std::string& name) {
    Texture picture;
    FrameRenderer::ReadPixels(0, _map.drawableWidth, _map.drawableHeight, picture);
    const std::string file = "/tmp/tapepaint-shot.png";
    if (!SavePng(picture, file)) return;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WebPage::Shot(name, png);
    Log::Info("Screenshot '" + name + "' handed to the page.");
}

void WebHost::FinishScript() {
    emscripten_cancel_main_loop();
    const std::string scene = SceneName(*_engine);
    const double time = _engine->clock().time;
    const nlohmann::json haptics = RunRecorder::haptics();
    const double drawSeconds = (WebPage::NowMs() - _firstDrawMs) / 1000.0;
    // As the headless host does: the engine goes first, so whatever its
    // objects store on the way out is in the report and in the saves.
    _engine.reset();
    _saves->EndFrame();
    const nlohmann::json report = _recorder->Report(scene, _scriptFrame, time, haptics);
    std::printf("tapepaint: scene '%s', %zu frames, %.2f s game time, %d log errors\n", scene.c_str(), _scriptFrame,
                time, _recorder->log().Count(LogLevel::Error));
    WebPage::RunFigures figures;
    figures.framesDrawn = _framesDrawn;
    figures.drawSeconds = drawSeconds;
    figures.gameFrames = static_cast<int>(_scriptFrame);
    std::ifstream analytics(JsonLinesSdkSink::FileIn(_savesFolder));
    for (std::string line; std::getline(analytics, line);) figures.analyticsLines += !line.empty();
    WebPage::Finish(report.dump(), figures);
}

}  // namespace

int main() {
    // Lives as long as the page: the browser calls its frames after main returns.
    auto* host = new WebHost;
    if (!host->Start()) return 1;
    emscripten_set_main_loop_arg([](void* h) { static_cast<WebHost*>(h)->Frame(); }, host, 0, 0);
    return 0;
}

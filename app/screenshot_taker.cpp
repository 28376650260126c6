#include "screenshot_taker.h"

#include <cstdlib>
#include <system_error>

#include "platform/log/log.h"

#ifdef TP_HAVE_BACKEND
#include "backend/offscreen_renderer.h"
#include "window_host.h"

namespace {

class OffscreenShots : public ScreenshotTaker {
public:
    explicit OffscreenShots(std::filesystem::path folder) : _folder(std::move(folder)) {}
    bool Open(std::string& error) {
        // A few pictures drawn by Mesa's software rasterizer need no thread
        // pool: its per-thread bins cost about 30 MB at 1080 x 1920, and the
        // demo's shots take a tenth of a second longer without them. A value the user set is kept.
        setenv("LP_NUM_THREADS", "0", 0);
        return _renderer.Open(error);
    }

    bool Take(const std::string& name) override {
        std::filesystem::path file = _folder / (name + ".png");
        if (!_renderer.SavePng(file.string())) return false;
        Log::Info("Screenshot '" + name + "' written to " + file.string() + ".");
        return true;
    }

private:
    std::filesystem::path _folder;
    OffscreenRenderer _renderer;
};

}  // namespace
#endif

std::unique_ptr<ScreenshotTaker> ScreenshotTaker::Open(const std::filesystem::path& folder, std::string& error) {
#ifdef TP_HAVE_BACKEND
    if (!HasDisplay()) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are unset); run it under Xvfb: xvfb-run -a tapepaint ...";
        return nullptr;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        error = "cannot make the screenshot folder " + folder.string() + (ec ? ": " + ec.message() : "");
        return nullptr;
    }
    auto shots = std::make_unique<OffscreenShots>(folder);
    if (!shots->Open(error)) return nullptr;
    return shots;
#else
    (void)folder;
    error = "this build has no window backend (SDL2 and epoxy were not found when it was built)";
    return nullptr;
#endif
}

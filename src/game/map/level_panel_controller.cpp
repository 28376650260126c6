/*
 * Connects a zone's panel to its LevelLoader: the ring may fill only while the loader reports an
 * open zone, and the loader's calls run the ring, the overlay and the countdown text.
 */
#include "game/map/level_panel_controller.h"

#include <cmath>
#include <cstdio>

#include "game/level/level_loader.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(LevelPanelController);

void LevelPanelController::Awake() {
    // This override hides the base Awake, so the ring's own setup runs only through this call.
    ZoneFillRing::Awake();
    _levelLoader.Reset(sceneObject()->GetComponentInParent<LevelLoader>());
}

// A panel with no LevelLoader among its parents never fills.
bool LevelPanelController::CanFill() const { return _levelLoader && _levelLoader->IsOpenZone(); }

void LevelPanelController::StartFillTimer(std::function<void()> onComplate) { RunFill(std::move(onComplate)); }

void LevelPanelController::CloseFill() { StopFill(); }

void LevelPanelController::OpenBlocking() {
    if (_block) _block->SetActive(true);
    _isBlock = true;
}

void LevelPanelController::CloseBlocking() {
    if (!_block) return;
    _block->SetActive(false);
    _isBlock = false;
}

void LevelPanelController::UpdateBlockingTimeText(float remainingTime) {
    if (_blockTimeText) _blockTimeText->text = FormatBlockingTime(remainingTime);
}

std::string LevelPanelController::FormatBlockingTime(float remainingTime) {
    // Whole milliseconds first, as a time span would, so 59.9995 s reads 01:00.
    // The last frame of a block overshoots below zero; that reads 00:00, not
    // a negative time.
    long long ms = std::llround(static_cast<double>(remainingTime) * 1000.0);
    if (ms < 0) ms = 0;
    const long long totalSeconds = ms / 1000;
    char text[16];
    // Minutes wrap at the hour: 3725 s is 62 minutes and 5 seconds and reads 02:05.
    std::snprintf(text, sizeof text, "%02lld:%02lld", (totalSeconds / 60) % 60, totalSeconds % 60);
    return text;
}

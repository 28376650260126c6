/*
 * Carries a win or fail raised on DanfelEventHandler through to the end of the level on the map.
 * Won and Failed both go through End, which paints the wall, has it scored, logs the result and
 * calls GoToMap. The _ended flag guards that path: a loaded level clears it, while a GameManager
 * result or End itself sets it, so one load gets at most one forced end.
 */
#include "game/map/development_level_end.h"

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/core/danfel_event_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/level/prefs.h"
#include "game/map/map_controller.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

REGISTER_COMPONENT(DevelopmentLevelEnd);

using DF::Handlers::DanfelEventHandler;

// RunEnded only sets the flag that End tests, so when GameManager's result arrives before the
// handler's, End returns without painting or scoring.
void DevelopmentLevelEnd::OnEnable() {
    LevelLoader::OnLoadedLevel.Add(this, &DevelopmentLevelEnd::LevelLoaded);
    GameManager::OnWinGame.Add(this, &DevelopmentLevelEnd::RunEnded);
    GameManager::OnFailGame.Add(this, &DevelopmentLevelEnd::RunEnded);
    DanfelEventHandler::OnWinGame.Add(this, &DevelopmentLevelEnd::Won);
    DanfelEventHandler::OnFailGame.Add(this, &DevelopmentLevelEnd::Failed);
}

void DevelopmentLevelEnd::OnDisable() {
    LevelLoader::OnLoadedLevel.Remove(this, &DevelopmentLevelEnd::LevelLoaded);
    GameManager::OnWinGame.Remove(this, &DevelopmentLevelEnd::RunEnded);
    GameManager::OnFailGame.Remove(this, &DevelopmentLevelEnd::RunEnded);
    DanfelEventHandler::OnWinGame.Remove(this, &DevelopmentLevelEnd::Won);
    DanfelEventHandler::OnFailGame.Remove(this, &DevelopmentLevelEnd::Failed);
}

// _ended starts out true, so until the first load is reported a key does nothing here.
void DevelopmentLevelEnd::LevelLoaded(const LevelLoader::DTO&) { _ended = false; }

void DevelopmentLevelEnd::End(bool won) {
    if (_ended) return;  // a run that ended by itself goes back on its own
    LevelSettings* level = _mapController ? _mapController->_currentLevel.get() : nullptr;
    if (!level) return;  // a key pressed on the map only counts
    // Set before the painting and the return, so a result raised while those run stops at the
    // guard above.
    _ended = true;
    // Has to come before ReadCalculators, which would otherwise score the wall as the player left
    // it.
    PaintAsPictured(*level, !won);
    if (auto* accuracy = level->sceneObject()->GetComponentInChildren<AccuracyCalculatorManager>()) {
        accuracy->ReadCalculators();
    } else {
        Log::Error("DevelopmentLevelEnd: level " + level->sceneObject()->name() + " has no AccuracyCalculatorManager.");
    }
    // As the finish step does after a won level.
    if (won) Prefs::SetLevelTutorial(0);
    Log::Info(std::string("Development key: level ") + level->sceneObject()->name() + (won ? " won" : " failed") +
              "; back to the map");
    // No null test is needed: without a controller, level would be null and End would have
    // returned above.
    _mapController->GoToMap();
}

void DevelopmentLevelEnd::PaintAsPictured(LevelSettings& level, bool negative) {
    Sprite* sprite = level.LevelSprite();
    Texture* picture = sprite ? sprite->texture.get() : nullptr;
    auto* wall = level.sceneObject()->GetComponentInChildren<PaintableTexture>();
    if (!picture || !wall) return;
    Texture* paint = wall->texture();
    // The scored block is the texture's top-left corner, as big as the picture.
    const int top = paint->height() - picture->height();
    // With a wall 1024 high and a picture 512 high, top is 512, so picture rows 0 to 511 land on
    // wall rows 512 to 1023. Columns past the wall's width are dropped.
    for (int y = 0; y < picture->height() && top + y >= 0; ++y)
        for (int x = 0; x < picture->width() && x < paint->width(); ++x) {
            Rgba8 texel = picture->GetPixel(x, y);
            // Each colour channel is mirrored, so 200 becomes 55, while alpha is kept. The
            // subtraction yields an int, which the braces would not narrow without the casts.
            if (negative) texel = Rgba8{static_cast<uint8_t>(255 - texel.r), static_cast<uint8_t>(255 - texel.g),
                                        static_cast<uint8_t>(255 - texel.b), texel.a};
            paint->SetPixel(x, top + y, texel);
        }
}

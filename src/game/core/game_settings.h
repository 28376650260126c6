#pragma once
#include <string>

#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/sprite.h"

namespace DF::Core {

// Global presentation settings and the stored sound and haptics switches of
// the first scene. The stored switches take effect as soon as it is created,
// before any menu is shown.
class GameSettings : public Component {
public:
    // The last one created.
    static inline Ref<GameSettings> Instance;

    float winPanelDelay = 1.f;
    float failPanelDelay = 1.f;
    std::string gameFont = "DejaVuSans";
    Ref<Sprite> transitionLogo;
    bool showLogs = true;
    FIELDS(winPanelDelay, failPanelDelay, gameFont, transitionLogo, showLogs)

    void Awake() override;

    // Switches the scene's haptics receiver off while status is true.
    static void HapticOption(bool status);
    // Pauses all audio while status is true.
    static void SoundOption(bool status);
    // Authoring action: every text label below the settings, inactive ones
    // included, gets gameFont.
    void ChangeAllFonts();
};

}  // namespace DF::Core

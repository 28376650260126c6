#include "game/extras/panel_texts.h"

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(PanelTexts);

std::string PanelTexts::Shown() const {
    std::string shown;
    for (Text* text : sceneObject()->GetComponentsInChildren<Text>()) {
        // A box faded out at the end of the level row is not read either.
        if (text->alpha() < 0.05f) continue;
        const std::string& words = text->text();
        // A blanked level box shows a single space: nothing to read.
        if (words.find_first_not_of(' ') == std::string::npos) continue;
        shown += (shown.empty() ? "" : " | ") + words;
    }
    return shown;
}

void PanelTexts::OnEnable() { StartRoutine(LogAtEndOfFrame()); }

Routine PanelTexts::LogAtEndOfFrame() {
    co_await EndOfFrame{};
    Log::Info("End panel: " + sceneObject()->name() + " shows: " + Shown());
}

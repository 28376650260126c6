#pragma once
#include "game/level/gameplay_mode_manager.h"
#include "game/taping/tape_curler.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/button.h"

// Runs the workbench as one endless paint-wall stage: gameplay starts at
// once; the rip button ends it and rips every strip with the downward drag,
// as a level's rip step does; once the strips are off, work goes on.
class WorkbenchSession : public Component {
public:
    Ref<Gameplay::GameplayModeManager> _gameplayModeManager;
    Ref<TapeCurler> _tapeCurler;
    Ref<Button> _ripButton;
    FIELDS(_gameplayModeManager, _tapeCurler, _ripButton)

    void RipTapes();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnFinishedCurling();

    bool _isRipping = false;
};

#pragma once
#include "game/level/gameplay_mode.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/paintter.h"
#include "platform/math/math.h"
#include "platform/object/object.h"

namespace Gameplay::Mode {

// The brush: shown and listening only while painting is the current mode,
// and back at its starting place every time the mode is entered.
class PaintingMode : public GameplayMode {
public:
    Ref<Brush> _brush;
    Ref<Paintter> _paintter;
    Ref<BrushController> _brushController;
    Vec3 _firstPos{0.f};
    FIELDS(_brush, _paintter, _brushController, _firstPos)

    void OnEnter(const Item::MenuItem::DTO* menuItemDTO) override;
    void OnExit() override;

protected:
    void Awake() override;

private:
    void SetToolsOn(bool on);
};

}  // namespace Gameplay::Mode

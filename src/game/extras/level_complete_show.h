#pragma once
#include <vector>

#include "platform/loop/event.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The row of level-number boxes on the win panel. When the player moves on,
// the row slides one box to the left, each box taking on the look of its
// left neighbour; hiding the panel puts the row back.
class LevelCompleteShow : public Component {
public:
    // Boxes written from the level number; the box in between keeps its scene text.
    static constexpr int kBoxCount = 7;
    static constexpr float kSlideTime = 1.f;
    static constexpr float kRestoreFadeTime = 0.1f;

    static inline Event<> OnLevelCompleteAnimation;

    // Labels of the boxes, left to right; each label's parent is its box.
    std::vector<Ref<Text>> textsList;
    FIELDS(textsList)

    // The row's look before the slide, one entry per box.
    std::vector<Vec3> posList;
    std::vector<Vec3> scaleList;
    std::vector<float> fadeLists;
    std::vector<float> textFadeLists;
    std::vector<Color> textColorLists;

    void OnEnable() override;
    void OnDisable() override;

    void LevelCompleteAnimation();

private:
    void WriteLevelNumbers();
    void RecordDefaults();
    void RestoreDefaults();
    static Transform* Box(const Text& label);
    static Image* BoxImage(const Text& label);

    std::vector<Tween> _slides;
};

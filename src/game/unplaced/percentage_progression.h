#pragma once
#include <string>

#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace DanfelHub {

// A stored progress bar (0..1) with a percentage text. A full bar starts
// again from empty the next time it is shown.
class PercentageProgression : public Component {
public:
    static constexpr const char* kPercentageKey = "PERCENTAGE_VALUE";
    // Closer to full than this counts as full.
    static constexpr float kFullTolerance = 0.02f;
    static constexpr float kFillTime = 1.2f;

    static inline Event<> OnPercentageProgressionComplete;
    static inline Event<float> OnPercentageProgressionUpdate;

    Ref<Text> percentageText;
    Ref<Image> fillBar;
    FIELDS(percentageText, fillBar)

    void OnEnable() override;
    void OnDisable() override;

    // Adds value (a fraction) to the stored progress of every shown bar.
    static void IncreasePercentage(float value);
    void FillBar(float value);

    // "%" and the fraction as a whole percentage, halves to even.
    static std::string PercentText(float fraction);
};

}  // namespace DanfelHub

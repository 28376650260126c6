#pragma once
#include <string>
#include <vector>

#include "game/taping/tape.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"
#include "platform/ui/text.h"

// Judges each strip the moment it is pasted: enough of its nodes on a guide
// line is praise in green, too few a warning in red, floating up a little
// and fading. The message shows in its own band, where the layout puts the
// label (under the top bar), so it never lands on the title, the coins or
// the reference picture, nor runs off the screen's edge beside a machine
// near it. Immediate feedback only; the level's score is computed at the
// end from every strip.
class FeedbackController : public Component {
public:
    static constexpr float kFloat = 50.f;  // canvas units the message rises
    static constexpr float kFloatTime = 1.f;
    static constexpr float kFadeDelay = 0.7f;
    static constexpr float kFadeTime = 0.9f;

    float _tolerance = 0.5f;
    Ref<Text> _feedbackText;
    std::vector<std::string> _badFeedback;
    std::vector<std::string> _goodFeedback;
    Ref<Transform> _tapeMachine;
    FIELDS(_tolerance, _feedbackText, _badFeedback, _goodFeedback, _tapeMachine)

    static inline Event<> OnPastedWrong;
    static inline Event<> OnPastedCorrect;

    void CalculateAccuracy(const Tape::DTO& dto);
    void WriteFeedback(bool isCorrect);
    std::string GetRandomFeedback(const std::vector<std::string>& list);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 _bandPosition{0.f};  // the label's place in the layout, where each message starts
    bool _bandKnown = false;
};

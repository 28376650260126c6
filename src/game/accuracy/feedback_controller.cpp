/*
 * Answers each pasted tape with a random good or bad message and raises the matching event. It
 * listens to Tape::OnPasted only while enabled; CalculateAccuracy counts the right nodes and
 * WriteFeedback shows the verdict. One label serves every message, so each new one first stops the
 * tweens of the last.
 */
#include "game/accuracy/feedback_controller.h"

#include "game/taping/tape_node.h"
#include "game/taping/tape_node_reader.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "platform/util/random.h"

REGISTER_COMPONENT(FeedbackController);

void FeedbackController::Awake() {
    if (_feedbackText) _feedbackText->sceneObject()->SetActive(false);
}

void FeedbackController::OnEnable() { Tape::OnPasted.Add(this, &FeedbackController::CalculateAccuracy); }

void FeedbackController::OnDisable() { Tape::OnPasted.Remove(this, &FeedbackController::CalculateAccuracy); }

void FeedbackController::CalculateAccuracy(const Tape::DTO& dto) {
    const int n = dto.tapeNodes ? static_cast<int>(dto.tapeNodes->size()) : 0;
    // Halves round to the even number: a tolerance of 0.5 with 5 nodes gives 2.5, so 2 right nodes
    // are enough.
    const int required = math::RoundToEven(_tolerance * static_cast<float>(n));
    int right = 0;
    if (dto.tapeNodes)
        for (const auto& node : *dto.tapeNodes)
            if (node && node->TapeNodeReader() && node->TapeNodeReader()->IsRight()) ++right;
    // Without nodes both counts are 0, so the paste passes as correct.
    WriteFeedback(right >= required);
}

std::string FeedbackController::GetRandomFeedback(const std::vector<std::string>& list) {
    if (list.empty()) {
        Log::Error("FeedbackController on '" + sceneObject()->name() + "' has an empty message list");
        return "";
    }
    return list[Random::Range(0, static_cast<int>(list.size()))];
}

void FeedbackController::WriteFeedback(bool isCorrect) {
    std::string text;
    Color color;
    if (isCorrect) {
        text = GetRandomFeedback(_goodFeedback);
        color = Color(0.f, 1.f, 0.f, 1.f);
        OnPastedCorrect.Raise();
    } else {
        text = GetRandomFeedback(_badFeedback);
        color = Color(1.f, 0.f, 0.f, 1.f);
        OnPastedWrong.Raise();
    }
    Text* label = _feedbackText.get();
    // The event has already been raised, so listeners hear the verdict even when no label is set.
    if (!label) return;
    // Setting the colour restores full alpha, so every message starts opaque.
    label->SetColor(color);
    label->SetText(text);
    Transform& t = label->transform();
    // Each message starts from the band, wherever the last one floated to.
    KillTweens(&t);
    KillTweens(label);  // the last message's fade would hide this one
    // Read once, before the first move; a later reading could take a floated position as the band.
    if (!_bandKnown) {
        _bandPosition = t.localPosition();
        _bandKnown = true;
    }
    t.SetLocalPosition(_bandPosition);
    label->sceneObject()->SetActive(true);
    TweenLocalMoveY(t, _bandPosition.y + kFloat, kFloatTime);
    Ref<Text> labelRef(label);
    // The callback holds a Ref and tests it, since the label may be gone when the fade ends.
    TweenFade(*label, 0.f, kFadeTime).SetDelay(kFadeDelay).OnComplete([labelRef] {
        if (labelRef) labelRef->sceneObject()->SetActive(false);
    });
}

/*
 * Fills a row of boxes with level numbers and slides the row one place left when the static event
 * is raised. The look of the row is recorded just before the slide, serves as the slide's targets,
 * and is put back when the component is disabled. The recorded lists run parallel to textsList,
 * and an empty posList means that nothing is recorded.
 */
#include "game/extras/level_complete_show.h"
#include "game/core/saturating.h"

#include <string>

#include "game/core/central.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

REGISTER_COMPONENT(LevelCompleteShow);

void LevelCompleteShow::OnEnable() {
    OnLevelCompleteAnimation.Add(this, &LevelCompleteShow::LevelCompleteAnimation);
    WriteLevelNumbers();
}

void LevelCompleteShow::OnDisable() {
    RestoreDefaults();
    OnLevelCompleteAnimation.Remove(this, &LevelCompleteShow::LevelCompleteAnimation);
}

void LevelCompleteShow::WriteLevelNumbers() {
    // The writes below reach box 6 without a check of their own, so a short row is left untouched.
    if (static_cast<int>(textsList.size()) < kBoxCount) {
        Log::Error("LevelCompleteShow on '" + sceneObject()->name() + "' needs " + std::to_string(kBoxCount) +
                   " level boxes; the numbers are not written.");
        return;
    }
    // On the win panel the stored level has already moved on: box 4 is the
    // level to play, box 3 the one just completed.
    int level = DanfelHub::Central::GetLevelNo();
    auto write = [this](int box, int number) {
        if (textsList[box]) textsList[box]->SetText(std::to_string(number));
    };
    using DF::Core::SaturatingAdd;
    // With level 5 the boxes read 1, 2, 3, the scene text, 5, 6, 7. Saturating sums keep a huge
    // level from overflowing.
    write(4, level);
    write(5, SaturatingAdd(level, 1));
    write(6, SaturatingAdd(level, 2));
    write(2, SaturatingAdd(level, -2));
    write(1, SaturatingAdd(level, -3));
    write(0, SaturatingAdd(level, -4));
    // No level zero or below next to the first levels (box 0 is never blanked).
    if (SaturatingAdd(level, -2) <= 0 && textsList[2]) textsList[2]->SetText(" ");
    // At level 3 box 2 reads 1 and box 1 would read 0, so only box 1 is blanked; at level 2 both
    // are.
    if (SaturatingAdd(level, -3) <= 0 && textsList[1]) textsList[1]->SetText(" ");
}

// A label without a parent counts as its own box.
Transform* LevelCompleteShow::Box(const Text& label) {
    Transform* parent = label.transform().parent();
    return parent ? parent : &label.transform();
}

Image* LevelCompleteShow::BoxImage(const Text& label) { return Box(label)->sceneObject()->GetComponent<Image>(); }

void LevelCompleteShow::RecordDefaults() {
    for (auto& label : textsList) {
        // A missing label still gets an entry in each list, so that index i means the same box
        // everywhere.
        if (!label) {
            posList.push_back(Vec3(0.f));
            scaleList.push_back(Vec3(1.f));
            fadeLists.push_back(1.f);
            textFadeLists.push_back(1.f);
            textColorLists.push_back(Color::White());
            continue;
        }
        Transform* box = Box(*label);
        Image* image = BoxImage(*label);
        posList.push_back(box->position());
        scaleList.push_back(box->localScale());
        fadeLists.push_back(image ? image->alpha() : 1.f);
        textFadeLists.push_back(label->alpha());
        textColorLists.push_back(label->color());
    }
}

void LevelCompleteShow::LevelCompleteAnimation() {
    Log::Info("Level complete show: the row slides one box to the left");
    // A second raise during the slide keeps the row's true defaults.
    if (posList.empty()) RecordDefaults();
    // Starts at 1 because box 0 has no left neighbour: it stays put and box 1 slides onto its
    // place. Targets come from the recorded lists, not from the neighbour itself, which is moving
    // at the same time.
    for (size_t i = 1; i < textsList.size() && i < posList.size(); ++i) {
        Text* label = textsList[i].get();
        if (!label) continue;
        Transform* box = Box(*label);
        size_t left = i - 1;
        _slides.push_back(TweenMove(*box, posList[left], kSlideTime));
        _slides.push_back(TweenScale(*box, scaleList[left], kSlideTime));
        if (Image* image = BoxImage(*label)) _slides.push_back(TweenFade(*image, fadeLists[left], kSlideTime));
        _slides.push_back(TweenFade(*label, textFadeLists[left], kSlideTime));
        _slides.push_back(TweenColor(*label, textColorLists[left], kSlideTime));
    }
}

void LevelCompleteShow::RestoreDefaults() {
    // A slide still under way would undo the restore.
    for (auto& slide : _slides) slide.Kill();
    _slides.clear();
    // Without a slide before it posList is empty, and nothing is moved or faded here.
    for (size_t i = 0; i < textsList.size() && i < posList.size(); ++i) {
        Text* label = textsList[i].get();
        if (!label) continue;
        Transform* box = Box(*label);
        box->SetPosition(posList[i]);
        box->SetLocalScale(scaleList[i]);
        if (Image* image = BoxImage(*label)) TweenFade(*image, fadeLists[i], kRestoreFadeTime).SetEase(Ease::Linear);
        label->SetColor(textColorLists[i]);
        TweenFade(*label, textFadeLists[i], kRestoreFadeTime).SetEase(Ease::Linear);
    }
    // Empty lists let the next slide record the row afresh.
    posList.clear();
    scaleList.clear();
    fadeLists.clear();
    textFadeLists.clear();
    textColorLists.clear();
}

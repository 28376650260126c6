#pragma once
#include <vector>

#include "game/taping/tape_curler.h"  // a scene field refers to it
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/button.h"

class Tape;
namespace Gameplay::Mode {
class GameplayMode;
}

// The undo of the taping stage: remembers every pasted strip in order and,
// on the undo button, curls the most recent one away. The button shows only
// in taping mode and works only while a strip is remembered; the memory is
// emptied when the gameplay stage ends, so the rip never meets an undo.
class TapeTrimmer : public Component {
public:
    // A strip was taken back.
    static inline Event<> OnUndoTape;

    Ref<TapeCurler> _tapeCurler;
    Ref<Button> _undoButton;
    FIELDS(_tapeCurler, _undoButton)

    void SaveTape(Tape* tape);
    void RemoveTape();
    void OpenCloseUndoButton(Gameplay::Mode::GameplayMode* mode);
    void UnloadList();

    const std::vector<Ref<Tape>>& createdTapes() const { return _createdTapes; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetButtonInteractable(bool on);

    std::vector<Ref<Tape>> _createdTapes;
};

#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/text.h"

// Keeps the loading word and its typed dots centred as one line: the word's
// label (right-aligned, dots hanging off its right end) is placed so that
// the word and all three dots, as the font draws them, sit on the centre.
// Measured each frame: the renderer's fonts arrive after the screen is built.
class LoadingLine : public Component {
public:
    Ref<Text> word;
    Ref<Text> dots;
    FIELDS(word, dots)

    // Where the word ends, from the line's centre.
    float WordEnd() const;

protected:
    void Start() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();
};

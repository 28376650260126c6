#pragma once
#include <string>

#include "platform/loop/routine.h"
#include "platform/object/component.h"

// Writes what a panel says to the log each time it shows ("End panel: Win
// Panel shows: Level Complete! | ..."), so a headless run tells what the
// player read. The texts are read at the end of the frame the panel shows,
// once its labels and buttons have been filled in.
class PanelTexts : public Component {
public:
    // The visible texts of the panel, in tree order, joined by " | ".
    std::string Shown() const;

protected:
    void OnEnable() override;

private:
    Routine LogAtEndOfFrame();
};

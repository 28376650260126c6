#pragma once

// The game's own progress and one-time tutorial flags in the settings
// store. Nothing is cached: every read and write goes to the store.
class Prefs {
public:
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    // 1 until the first level has been won.
    static int LevelTutorial();
    static void SetLevelTutorial(int value);
    // The hint flags are 0 until their hint has been shown, then 1.
    static int UndoButtonTutorial();
    static void SetUndoButtonTutorial(int value);
    static int RipTapeTutorial();
    static void SetRipTapeTutorial(int value);
    static int StencilTutorial();
    static void SetStencilTutorial(int value);
    static int PopupTutorial();
    static void SetPopupTutorial(int value);
};

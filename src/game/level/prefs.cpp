/*
 * Stores each progress value and tutorial flag as an integer under its own key in the
 * SettingsStore. The key strings are the saved format: after renaming one, its old value is no
 * longer found.
 */
#include "game/level/prefs.h"

#include "platform/store/settings_store.h"

namespace {
int Get(const char* key, int def) { return SettingsStore::Instance().GetInt(key, def); }
void Set(const char* key, int value) { SettingsStore::Instance().SetInt(key, value); }
}  // namespace

int Prefs::CurrentLevel() { return Get("CurrentLevel", 0); }
void Prefs::SetCurrentLevel(int value) { Set("CurrentLevel", value); }
// The one default of 1: with nothing stored, the first level counts as not yet won, while the
// other values start at 0.
int Prefs::LevelTutorial() { return Get("LevelTutorial", 1); }
void Prefs::SetLevelTutorial(int value) { Set("LevelTutorial", value); }
int Prefs::UndoButtonTutorial() { return Get("UndoButtonTutorial", 0); }
void Prefs::SetUndoButtonTutorial(int value) { Set("UndoButtonTutorial", value); }
int Prefs::RipTapeTutorial() { return Get("RipTapeTutorial", 0); }
void Prefs::SetRipTapeTutorial(int value) { Set("RipTapeTutorial", value); }
int Prefs::StencilTutorial() { return Get("StencilTutorial", 0); }
void Prefs::SetStencilTutorial(int value) { Set("StencilTutorial", value); }
int Prefs::PopupTutorial() { return Get("PopupTutorial", 0); }
void Prefs::SetPopupTutorial(int value) { Set("PopupTutorial", value); }

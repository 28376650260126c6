/*
 * Turns a press of Escape into one action on whatever is open. Press looks at the panels in a
 * fixed order and stops at the first one showing, so the order of its checks decides what counts
 * as on top. Other than the settings, an open panel is closed through Tap on its own button, which
 * lets that button's listeners do the work.
 */
#include "game/extras/escape_key.h"

#include "game/economy/shop_manager.h"
#include "game/economy/store_ui_controller.h"
#include "game/extras/fail_normal_pass.h"
#include "game/extras/ui_toggle.h"
#include "game/extras/win_panel_manuel_pass.h"
#include "game/map/level_popup_controller.h"
#include "platform/input/input.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"
#include "platform/ui/button.h"

REGISTER_COMPONENT(EscapeKey);

namespace {

bool Shows(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

void EscapeKey::Update() {
    if (Input::GetKeyDown(Key::Escape)) Press();
}

bool EscapeKey::Tap(Button* button) {
    // A locked button swallows the press: after a restart has been asked for, a second Escape
    // returns false and does not fall through to the settings.
    if (!button || !button->IsInteractable()) return false;
    button->PointerPressed();
    button->PointerReleased(true);
    return true;
}

bool EscapeKey::Press() {
    // Topmost first: the settings panel opens over everything else.
    UIToggle* settings = FindObjectOfType<UIToggle>(true);
    if (settings && Shows(settings->settingsPanel)) {
        settings->CloseObject();
        return true;
    }
    // An end panel's one way on is its bottom button: next on a win, try again on a fail.
    if (auto* win = FindObjectOfType<WinPanelManuelPass>(); win && win->sceneObject()->activeInHierarchy())
        return Tap(win->nextButton.get());
    if (auto* fail = FindObjectOfType<FailNormalPass>(); fail && fail->sceneObject()->activeInHierarchy())
        return Tap(fail->restartButton.get());
    // The popup and the shop are judged by the panel they hold, not by the object their controller
    // sits on.
    if (auto* popup = FindObjectOfType<LevelPopupController>(); popup && Shows(popup->_levelPopup))
        return Tap(popup->_backButton.get());
    if (auto* store = FindObjectOfType<StoreUIController>(); store && store->sceneObject()->activeInHierarchy())
        return Tap(store->_backButton.get());
    if (auto* shop = FindObjectOfType<ShopManager>(); shop && Shows(shop->_shop)) return Tap(shop->_backButton.get());
    if (!settings) return false;
    settings->ToogleButton();
    return true;
}

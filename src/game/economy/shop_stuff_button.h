#pragma once
#include "game/economy/shop_stuff.h"
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

// The button floating over a stuff in the shop: a tap previews the stuff's
// next look, a second tap ends the preview. After an upgrade it ends the
// preview itself; a stuff at its last level loses its button.
class ShopStuffButton : public Component {
public:
    // Previewing now, and whose stuff.
    Event<bool, ShopStuff*> OnClickedButton;

    Color _disableColor{0.6f, 0.6f, 0.6f, 1.f};
    Ref<Sprite> _disableSprite;
    FIELDS(_disableColor, _disableSprite)

    Ref<ShopStuff> shopStuff;

    bool IsClick() const { return _isClick; }
    ShopStuff* Stuff() const { return shopStuff.get(); }
    void SetShopStuff(ShopStuff* stuff) { shopStuff.Reset(stuff); }

    void Init();
    void OnClickButton();
    void CheckButton();

protected:
    void OnDestroy() override;

private:
    Routine SetPosition();
    void Unsubscribe();

    Ref<Sprite> _firstSprite;
    Ref<Image> _image;
    Ref<Button> _button;
    bool _isClick = false;
    bool _subscribed = false;
    Ref<ShopStuff> _subscribedStuff;
};

#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/text.h"

// Shows the coin total, and is where coins earned in a level are committed
// to it: the total changes only when the hub asks for a coin-text update.
class CoinArea : public Component {
public:
    Ref<Text> coinText;
    FIELDS(coinText)

    void OnEnable() override;
    void OnDisable() override;

    void UpdateCoinText();

private:
    void ShowTotal();
};

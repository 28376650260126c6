#pragma once
#include "game/shared/menu_item.h"
#include "platform/math/math.h"
#include "platform/object/object.h"
#include "platform/ui/image.h"

namespace Item {

// A paint colour of the tool menu; its image shows the colour its record carries.
class PaintItem : public MenuItem {
public:
    struct PaintItemDTO : DTO {
        PaintItemDTO(Transform* itemTransform, const ::Color& color) : DTO(itemTransform), color(color) {}
        ::Color color;
    };

    ::Color _color = ::Color::White();
    Ref<Image> _colorImage;
    FIELDS(_color, _colorImage)

    const ::Color& Color() const { return _color; }
    // The inventory loader sets the colour before the item shows; the image follows.
    void SetColor(const ::Color& color);

    void FireEvent() override;

protected:
    void Awake() override;
};

}  // namespace Item

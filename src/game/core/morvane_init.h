#pragma once
#include "platform/object/component.h"

namespace DF::Core {

// Sets the publisher's SDK up as soon as the first scene starts.
class MorvaneInit : public Component {
public:
    void Awake() override;
};

}  // namespace DF::Core

#pragma once
#include "platform/object/component.h"

// Something placed on the level that judges one spot once: a paint probe, or
// a node of a tape strip. Everyone may read the verdict; only the reader
// itself decides it.
class Reader : public Component {
public:
    bool IsRight() const { return _isRight; }

protected:
    Reader() = default;
    void SetIsRight(bool isRight) { _isRight = isRight; }

    bool _isRight = false;
};

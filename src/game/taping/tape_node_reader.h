#pragma once
#include <cstddef>

#include "game/painting/reader.h"

class Collider;

// The verdict of one tape node: right once it has touched a guide line.
// A node never turns wrong again, so a strip pulled across a line keeps
// the credit for where it lay.
class TapeNodeReader : public Reader {
public:
    static constexpr const char* kLineTag = "Line";

    void Read(Collider* other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t _activeSlot = static_cast<size_t>(-1);  // its place among the active readers (none: -1)
};

#pragma once
#include "game/painting/reader.h"

class Collider;

// The verdict of one tape node: right once it has touched a guide line.
// A node never turns wrong again, so a strip pulled across a line keeps
// the credit for where it lay.
class TapeNodeReader : public Reader {
public:
    static constexpr const char* kLineTag = "Line";

    void Read(Collider* other);
};

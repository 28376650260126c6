/*
 * Gives each new object the next id, counting up from 1.
 */
#include "platform/object/object.h"

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : _id(NextInstanceId()) {}

Object::~Object() = default;

#pragma once
#include <string>

class Transform;

// The map a thing stands in: the topmost object below the MapController
// (the instance of a map template), or the top of its tree when there is no
// MapController above it.
Transform* MapRootOf(Transform& transform);

#pragma once
#include <vector>

#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"

// The world-space corners of the bounds of every mesh under `root`: where a
// model made in code reaches, for checks of where it stands or shows.
inline std::vector<Vec3> MeshCorners(Transform& root) {
    std::vector<Vec3> corners;
    std::vector<Transform*> todo{&root};
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        for (Transform* c : t->children()) todo.push_back(c);
        auto* filter = t->sceneObject()->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        Vec3 lo, hi;
        filter->mesh->Bounds(lo, hi);
        for (int i = 0; i < 8; ++i)
            corners.push_back(t->TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    }
    return corners;
}

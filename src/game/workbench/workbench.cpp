/*
 * Builds the workbench by passing one RigParts through a row of steps. Root runs first, since it
 * creates the root object and the templates holder that the later steps receive. The root stays
 * inactive until the last step is done and is then switched on as a whole. Shape and Sound are
 * helpers for a single coloured primitive and a single audio source.
 */
#include "game/workbench/workbench.h"

#include "game/tool_rigs/rig_parts.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/default_clips.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace ToolRigs {

Material* SharedMaterial(const std::string& name, const Color& color) {
    return Material::Shared("Workbench/" + name, color);
}

SceneObject* Shape(PrimitiveType type, const std::string& name, SceneObject* parent, const Vec3& localPosition,
                   const Vec3& localScale, const Color& color) {
    SceneObject* o = Primitives::CreatePrimitive(type, name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(localPosition);
    o->transform().SetLocalScale(localScale);
    if (auto* renderer = o->GetComponent<Renderer>()) renderer->SetSharedMaterial(SharedMaterial(name, color));
    return o;
}

// A source of one of the default clips; the tool it sits on starts it.
AudioSource* Sound(SceneObject* on, const char* clip, bool loop) {
    // Has to come before the lookup below. It makes only the clips the library lacks, so repeated
    // calls cost little.
    DefaultClips::Register(AssetLibrary::Current());
    auto* source = on->AddComponent<AudioSource>();
    // The flag starts out true, which would play the clip on enabling.
    source->SetPlayOnAwake(false);
    source->SetClip(AssetLibrary::Current().Find<AudioClip>(clip));
    source->SetLoop(loop);
    return source;
}

void Root(RigParts& parts, const char* rootName) {
    parts.root = SceneObject::Create(rootName);
    parts.root->SetActive(false);
    parts.templates = SceneObject::Create("Templates", &parts.root->transform());
    // BuildWorkbench switches only the root back on, so this holder keeps its own inactive flag.
    parts.templates->SetActive(false);
}

void Tools(RigParts& parts) {
    Menu(parts);
    Brush(parts);
    TapeMachine(parts);
    Stencils(parts);
    MenuItems(parts);
}

}  // namespace ToolRigs

void BuildWorkbench(Scene&) {
    RigParts parts;
    ToolRigs::Root(parts, "Workbench");
    ToolRigs::Surroundings(parts);
    ToolRigs::Wall(parts);
    ToolRigs::Tools(parts);
    ToolRigs::Gameplay(parts);

    parts.root->SetActive(true);
}

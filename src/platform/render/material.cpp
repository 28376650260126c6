/*
 * Keeps a material's properties in one map per value type, where each write raises the version
 * even if the value is unchanged, and reads leave both maps and version alone.
 */
#include "platform/render/material.h"

Material* Material::Default() { return Shared("Default-Material", Color::White()); }

Material* Material::Shared(const std::string& assetName, const Color& color) {
    auto& lib = AssetLibrary::Current();
    if (auto* m = lib.Find<Material>(assetName)) return m;
    auto* m = lib.Create<Material>(assetName);
    // A new material has no "_BaseColor", so color() finds this entry; the write takes the version
    // from 1 to 2.
    m->SetColor("_Color", color);
    return m;
}

void Material::SetColor(const std::string& name, const Color& c) {
    _colors[name] = c;
    ++_version;
}

Color Material::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::Clear() : it->second;
}

void Material::SetFloat(const std::string& name, float v) {
    _floats[name] = v;
    ++_version;
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.f : it->second;
}

void Material::SetVector(const std::string& name, const Vec4& v) {
    _vectors[name] = v;
    ++_version;
}

Vec4 Material::GetVector(const std::string& name) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? Vec4(0.f) : it->second;
}

void Material::SetTexture(const std::string& name, Texture* t) {
    // Indexing creates the entry even for a null texture, so a null "_BaseMap" still takes over
    // from "_MainTex" as the main texture.
    _textures[name].Reset(t);
    ++_version;
}

Texture* Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.get();
}

bool Material::HasProperty(const std::string& name) const {
    return _colors.count(name) || _floats.count(name) || _vectors.count(name) || _textures.count(name);
}

void Material::CopyPropertiesFrom(const Material& other) {
    shader = other.shader;
    renderQueue = other.renderQueue;
    _colors = other._colors;
    _floats = other._floats;
    _vectors = other._vectors;
    _textures = other._textures;
    // The maps are replaced, not merged, but the version counts on from its own value, since
    // copying the other's could repeat a number already seen.
    ++_version;
}

bool Material::IsTransparent() const {
    // A queue of -1 leaves the decision to colour and shader name; with no main colour set, alpha
    // reads 0, which counts as transparent.
    return renderQueue >= 2500 || color().a < 0.999f || shader.find("Transparent") != std::string::npos ||
           shader.find("Fade") != std::string::npos;
}

#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/math/math.h"
#include "platform/object/asset.h"
#include "platform/render/texture.h"

// How a surface is drawn: a shader name and its named properties (colours
// like "_BaseColor" and "_Color", floats like "_Arc1", vectors, textures).
// Renderers refer to materials; changing one bumps its version so the
// backend picks the change up.
class Material : public Asset {
public:
    static constexpr const char* kDefaultShader = "Standard";

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    // The white material renderers fall back to, shared through the asset library.
    static Material* Default();
    // The material of this asset name, made once with this main colour and
    // shared through the asset library after that (the colour of a later
    // call is not applied: the name is the material).
    static Material* Shared(const std::string& assetName, const Color& color);

    std::string shader = kDefaultShader;
    int renderQueue = -1;  // -1: the shader's own

    // The main colour is "_BaseColor" when the material has it, else "_Color".
    Color color() const { return GetColor(MainColorName()); }
    void SetColor(const Color& c) { SetColor(MainColorName(), c); }
    // The main texture is "_BaseMap" when the material has it, else "_MainTex".
    Texture* mainTexture() const { return GetTexture(MainTextureName()); }
    void SetMainTexture(Texture* t) { SetTexture(MainTextureName(), t); }

    void SetColor(const std::string& name, const Color& c);
    // A missing property reads as the zero value (clear black, 0, none).
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(const std::string& name, const Vec4& v);
    Vec4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, Texture* t);
    Texture* GetTexture(const std::string& name) const;

    bool HasProperty(const std::string& name) const;
    bool HasColor(const std::string& name) const { return _colors.count(name) > 0; }
    bool HasFloat(const std::string& name) const { return _floats.count(name) > 0; }

    const std::map<std::string, Color>& colors() const { return _colors; }
    const std::map<std::string, float>& floats() const { return _floats; }
    const std::map<std::string, Vec4>& vectors() const { return _vectors; }
    const std::map<std::string, Ref<Texture>>& textures() const { return _textures; }

    // Drawn blended and sorted back to front rather than with the opaque
    // meshes: a late queue, a main colour not fully opaque, or a see-through shader.
    bool IsTransparent() const;

    // Takes the shader and every property of another material.
    void CopyPropertiesFrom(const Material& other);

    uint64_t version() const { return _version; }

private:
    std::string MainColorName() const { return HasColor("_BaseColor") ? "_BaseColor" : "_Color"; }
    std::string MainTextureName() const { return _textures.count("_BaseMap") ? "_BaseMap" : "_MainTex"; }

    std::map<std::string, Color> _colors;
    std::map<std::string, float> _floats;
    std::map<std::string, Vec4> _vectors;
    std::map<std::string, Ref<Texture>> _textures;
    uint64_t _version = 1;
};

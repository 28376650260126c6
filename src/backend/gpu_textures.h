#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/object/object.h"
#include "platform/render/texture.h"

// GL copies of the engine's CPU textures. A texture is uploaded when first
// drawn and again only when it is dirty (paint marks it so), then only its
// dirty rectangle, and its dirty flag is cleared; copies of deleted
// textures are freed.
class GpuTextures {
public:
    GpuTextures() = default;
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The GL texture for `texture`, uploaded if needed.
    unsigned Get(Texture* texture);
    // Frees copies whose textures are gone.
    void Sweep();
    size_t uploads() const { return _uploads; }
    // Texels sent by re-uploads (a paint stroke sends only its rectangle).
    uint64_t uploadedTexels() const { return _uploadedTexels; }
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        Ref<Texture> source;
        unsigned id = 0;
        int width = 0, height = 0;
        uint64_t version = 0;
    };
    std::unordered_map<uint64_t, Entry> _entries;
    size_t _uploads = 0;
    uint64_t _uploadedTexels = 0;
};

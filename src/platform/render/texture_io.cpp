/*
 * Turns PNG bytes into textures whose rows run bottom up, and hands textures to the PNG writer.
 * LoadPng calls ReadPng, which fetches the bytes within the size limit and passes them to
 * DecodePng. Failures travel up as null plus a reason in the error string, and only LoadPng logs
 * that reason and substitutes the placeholder.
 */
#include "platform/render/texture_io.h"

#include <stb_image.h>

#include <cstring>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/png_writer.h"
#include "platform/scene/content_paths.h"

namespace {
constexpr int kMissingSize = 8;
}

std::unique_ptr<Texture> MakeMissingTexture() {
    return std::make_unique<Texture>(kMissingSize, kMissingSize, Rgba8{255, 0, 255, 255});
}

std::unique_ptr<Texture> DecodePng(std::string_view bytes, std::string& error) {
    int w = 0, h = 0, channels = 0;
    const auto* encoded = reinterpret_cast<const unsigned char*>(bytes.data());
    // Checked before the cast below, because the decoder takes its length as an int.
    if (bytes.size() > static_cast<size_t>(ContentPaths::kMaxPictureBytes)) {
        error = "larger than " + std::to_string(ContentPaths::kMaxPictureBytes) + " bytes";
        return nullptr;
    }
    const int size = static_cast<int>(bytes.size());
    // The header alone tells the size: a huge picture is refused before it is decoded.
    if (stbi_info_from_memory(encoded, size, &w, &h, &channels) && (w > kMaxTextureSide || h > kMaxTextureSide)) {
        error = std::to_string(w) + " x " + std::to_string(h) + " is larger than " + std::to_string(kMaxTextureSide) +
                " on a side";
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, so each decoded pixel has the four bytes
    // of an Rgba8 and whole rows can be copied.
    unsigned char* data = stbi_load_from_memory(encoded, size, &w, &h, &channels, 4);
    if (!data || w <= 0 || h <= 0) {
        // The decoder may leave its reason empty (a truncated chunk): a
        // message must still say something.
        const char* reason = stbi_failure_reason();
        error = reason && *reason ? reason : "not a picture the decoder can read";
        if (data) stbi_image_free(data);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(w, h);
    auto& pixels = texture->pixels();
    // With h = 3, texture row 0 takes file row 2, row 1 takes row 1 and row 2 takes row 0.
    for (int y = 0; y < h; ++y) {
        // File row 0 is the top; texture row 0 is the bottom.
        const unsigned char* src = data + static_cast<size_t>(h - 1 - y) * w * 4;
        std::memcpy(&pixels[static_cast<size_t>(y) * w], src, static_cast<size_t>(w) * 4);
    }
    stbi_image_free(data);
    // Writes through pixels() bypass SetPixel, so the change has to be marked here.
    texture->MarkDirty();
    return texture;
}

std::unique_ptr<Texture> ReadPng(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ContentPaths::ReadFile(path, ContentPaths::kMaxPictureBytes, bytes, error)) return nullptr;
    return DecodePng(bytes, error);
}

std::unique_ptr<Texture> LoadPng(const std::string& path) {
    std::string error;
    std::unique_ptr<Texture> texture = ReadPng(path, error);
    if (texture) return texture;
    Log::Error("Cannot read picture '" + path + "': " + error);
    return MakeMissingTexture();
}

bool SavePng(const Texture& texture, const std::string& path) { return WritePng(texture, path); }

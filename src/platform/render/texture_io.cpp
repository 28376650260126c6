/*
 * Loads picture files into textures with stb_image and passes saving on to the PNG writer. LoadPng
 * reads the bytes, checks the size in the header, decodes, then flips the rows into the texture's
 * bottom-up order. Failures to read or decode are logged and give a small magenta texture in place
 * of null, so callers cannot detect them from the pointer.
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

std::unique_ptr<Texture> LoadPng(const std::string& path) {
    std::string bytes, error;
    if (!ContentPaths::ReadFile(path, ContentPaths::kMaxPictureBytes, bytes, error)) {
        Log::Error("Cannot read picture '" + path + "': " + error);
        return MakeMissingTexture();
    }
    int w = 0, h = 0, channels = 0;
    const auto* encoded = reinterpret_cast<const unsigned char*>(bytes.data());
    // stb_image takes the length as an int. If the header cannot be read, the size check is passed
    // over and the decode below reports the reason.
    const int size = static_cast<int>(bytes.size());
    // The header alone tells the size: a huge picture is refused before it is decoded.
    if (stbi_info_from_memory(encoded, size, &w, &h, &channels) && (w > kMaxTextureSide || h > kMaxTextureSide)) {
        Log::Error("Cannot read picture '" + path + "': " + std::to_string(w) + " x " + std::to_string(h) +
                   " is larger than " + std::to_string(kMaxTextureSide) + " on a side");
        return MakeMissingTexture();
    }
    // The final 4 asks for RGBA whatever the file holds, which the row copies below rely on;
    // channels still receives the file's own count.
    unsigned char* data = stbi_load_from_memory(encoded, size, &w, &h, &channels, 4);
    if (!data || w <= 0 || h <= 0) {
        const char* reason = stbi_failure_reason();
        Log::Error("Cannot read picture '" + path + "': " + (reason ? reason : "unknown error"));
        if (data) stbi_image_free(data);
        return MakeMissingTexture();
    }
    auto texture = std::make_unique<Texture>(w, h);
    auto& pixels = texture->pixels();
    for (int y = 0; y < h; ++y) {
        // File row 0 is the top; texture row 0 is the bottom.
        const unsigned char* src = data + static_cast<size_t>(h - 1 - y) * w * 4;
        // Each row is copied whole, as Rgba8 has the same four bytes in the same order. With h =
        // 3, texture row 0 takes file row 2.
        std::memcpy(&pixels[static_cast<size_t>(y) * w], src, static_cast<size_t>(w) * 4);
    }
    stbi_image_free(data);
    // Writes through pixels() are not tracked, so the finished picture is marked here.
    texture->MarkDirty();
    return texture;
}

// The result is the writer's own; nothing is logged here.
bool SavePng(const Texture& texture, const std::string& path) { return WritePng(texture, path); }

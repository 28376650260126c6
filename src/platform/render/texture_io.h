#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

// PNG pictures to and from textures. Files store rows from the top; textures
// count rows from the bottom, so both directions flip.

// The longest side a texture may have (a picture read or a paintable
// surface made); 8192² RGBA is 256 MB, about as much as a phone lends a game.
inline constexpr int kMaxTextureSide = 8192;

// A picture that cannot be read (missing, not a regular file, larger than
// ContentPaths::kMaxPictureBytes or kMaxTextureSide) is logged with its path
// and comes back as a magenta placeholder, so a missing asset shows instead
// of crashing.
std::unique_ptr<Texture> LoadPng(const std::string& path);
// The same without the log or the placeholder: null, and why in `error`.
std::unique_ptr<Texture> ReadPng(const std::string& path, std::string& error);
// A picture from the bytes of a PNG file; null, and why in `error`.
std::unique_ptr<Texture> DecodePng(std::string_view bytes, std::string& error);

// False (and a logged error naming the path) when the file cannot be written.
bool SavePng(const Texture& texture, const std::string& path);

// The picture shown for a missing one: a small opaque magenta square.
std::unique_ptr<Texture> MakeMissingTexture();

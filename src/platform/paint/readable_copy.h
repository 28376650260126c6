#pragma once
#include <memory>

#include "platform/render/texture.h"

// A CPU-readable copy of a texture in 32-bit RGBA at the source's own size,
// without mipmaps. The copy is independent: painting the source later does
// not change it.
std::unique_ptr<Texture> MakeReadableCopy(const Texture& source);

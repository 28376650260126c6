#pragma once
#include <memory>

#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

// A CPU-readable copy of a texture in 32-bit RGBA at the source's own size,
// without mipmaps. The copy is independent: painting the source later does
// not change it.
std::unique_ptr<Texture> MakeReadableCopy(const Texture& source);

// A readable copy of the block `block` of `source` (rows counted from the
// bottom), block.width x block.height: pixel (x, y) of the copy is source
// pixel (block.x + x, block.y + y), and the part of the block outside the
// source reads as clear black. It costs the block's size, whatever the
// source's.
std::unique_ptr<Texture> MakeReadableCopy(const Texture& source, const PixelRect& block);

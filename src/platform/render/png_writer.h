#pragma once
#include <string>

class Texture;

// Writes a texture as an 8-bit RGBA PNG, streaming: each row is filtered
// into one row buffer and deflated straight into the file, so a full-size
// screenshot costs two rows of memory on top of its pixels, not a second
// copy of the picture and its compressed form. False (with the file named
// in the log) when the file cannot be written.
bool WritePng(const Texture& texture, const std::string& path);

#pragma once
#include <functional>
#include <string>

class Texture;
struct Rgba8;

// Writes a texture as an 8-bit RGBA PNG, streaming: each row is filtered
// into one row buffer and deflated straight into the file, so a full-size
// screenshot costs two rows of memory on top of its pixels, not a second
// copy of the picture and its compressed form. False (with the file named
// in the log) when the file cannot be written.
bool WritePng(const Texture& texture, const std::string& path);

// The same from rows handed over one at a time, top row first: `rowAt(y)`
// gives row y (0 the top) of `width` pixels, and it is read before the next
// is asked for. A picture drawn in bands is written as it is drawn, never
// held whole. False (and a logged error) when the file cannot be written or
// a row is missing.
using PngRowSource = std::function<const Rgba8*(int rowFromTop)>;
bool WritePng(int width, int height, const PngRowSource& rowAt, const std::string& path);

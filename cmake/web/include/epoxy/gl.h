#pragma once
// The browser's WebGL 2 is OpenGL ES 3.0 with every entry point linked
// directly, so the page needs no loader: the renderer's loader header
// resolves to the ES 3.0 headers here.
#include <GLES3/gl3.h>

/* Debian's libstb-dev ships these compiled as libstb for the desktop; the
   page compiles the same headers' implementations into itself. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>

// Writes the game's icon, the emblem the title screen shows, as a PNG for
// the desktop (the package installs it with the desktop entry).
#include <cstdio>

#include "game/art/emblem_sprite.h"
#include "platform/loop/engine.h"
#include "platform/render/png_writer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tapepaint_icon OUT.png\n");
        return 2;
    }
    Engine engine;
    Sprite* emblem = Art::EmblemSprite();
    Texture* picture = emblem ? emblem->texture.get() : nullptr;
    if (!picture || !WritePng(*picture, argv[1])) {
        std::fprintf(stderr, "tapepaint_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

#pragma once
#include <vector>

#include "backend/shader_program.h"

// The UI's picture kept between frames: the rows of the frame that hold any
// UI, drawn once into a texture of their own and laid over each frame with
// one draw. The UI is drawn into it cleared to nothing with the usual
// blending, which leaves each pixel's colour multiplied by its coverage
// (premultiplied alpha), so laying it over with (one, one minus alpha)
// gives what drawing every quad straight onto the frame gave, to within a
// rounding of 1/255 in the translucent pixels.
//
// Only rows with UI are kept, in strips stacked in the texture: the HUD's
// top bar and a bottom menu need a texture of their rows, not of the frame.
class UiLayer {
public:
    // Frame rows [y0, y1), kept in the texture from its row `at`.
    struct Strip {
        int y0 = 0, y1 = 0, at = 0;
        int rows() const { return y1 - y0; }
        bool operator==(const Strip& o) const { return y0 == o.y0 && y1 == o.y1 && at == o.at; }
    };
    // The strips keeping rows `spans` ([first, last) each, in any order) of
    // a frame `height` rows tall: spans clamped to the frame and joined
    // where they meet or a gap between them is shorter than kJoinGap, at
    // most kMostStrips (the nearest strips joined first).
    static std::vector<Strip> StripsOf(std::vector<std::pair<int, int>> spans, int height);
    static constexpr int kJoinGap = 64;
    static constexpr int kMostStrips = 4;

    UiLayer() = default;
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // Readies the texture for `strips` of a `width` x `height` frame and
    // binds it to be drawn into, cleared to nothing. False, with the
    // frame's framebuffer still bound, when the GPU cannot make it.
    bool Open(int width, int height, std::vector<Strip> strips);
    // Strip `index` drawn into: the viewport put so that the frame's rows
    // land on the strip's rows of the texture. Returns what a frame row
    // adds to become a texture row (for the scissors drawn with).
    int Aim(size_t index);
    // Back to the framebuffer and viewport bound before Open.
    void Close();
    // Lays the kept picture over the bound framebuffer, blended as
    // premultiplied alpha: one draw.
    void Composite();
    // Gives the texture's memory back (a frame drawn in bands keeps none).
    void Free();

    const std::vector<Strip>& strips() const { return _strips; }

private:
    bool Init();
    bool Resize(int width, int rows);
    void Describe();

    ShaderProgram _shader;
    bool _tried = false, _ready = false;
    unsigned _texture = 0, _fbo = 0, _vao = 0, _vbo = 0;
    int _width = 0, _rows = 0;       // the texture's size
    int _frameW = 0, _frameH = 0;    // the frame it was drawn for
    std::vector<Strip> _strips;
    int _oldDraw = 0, _oldRead = 0, _oldViewport[4] = {0, 0, 0, 0};
    float _oldClear[4] = {0.f, 0.f, 0.f, 0.f};
};

#pragma once
#include <vector>

#include "backend/shader_program.h"
#include "platform/math/math.h"

// One corner of a batched quad.
struct QuadVertex {
    Vec3 position{0.f};
    Vec2 uv{0.f};
    Vec4 color{1.f};
    Vec2 local{0.f};  // 0..1 across the shape, for arc masks
    // Arc mask: centre (in local), start angle (degrees, counter-clockwise
    // from +x) and signed sweep (negative: clockwise); |sweep| >= 360 shows all.
    Vec4 arc{0.5f, 0.5f, 0.f, 360.f};
};

// How a quad's texture is read.
enum class QuadTextureMode { Color = 0, Alpha = 1 };

// Quads a batch kept instead of drawing, in runs of one texture and mode,
// uploaded once and drawn again as often as wanted. Owned by whoever keeps
// them, so two keepers on one batch never draw each other's.
class KeptQuads {
public:
    KeptQuads() = default;
    ~KeptQuads();
    KeptQuads(const KeptQuads&) = delete;
    KeptQuads& operator=(const KeptQuads&) = delete;
    size_t draws() const { return _draws.size(); }
    // The quads of run `index`, four corners each.
    const QuadVertex* quads(size_t index) const { return _vertices.data() + _draws[index].first; }
    size_t quadCount(size_t index) const { return _draws[index].count / 4; }

private:
    friend class QuadBatch;
    struct Run {
        unsigned texture;
        QuadTextureMode mode;
        bool arcs;
        size_t first, count;  // vertices in _vertices
    };
    std::vector<Run> _draws;
    std::vector<QuadVertex> _vertices;
    unsigned _vao = 0, _vbo = 0;
};

// Batches textured, tinted quads (sprites, UI, text, particles, shadows)
// into few draws: a draw is issued when the texture, its mode or the
// matrix changes, or on Flush.
class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool Init();
    void Begin(const Mat4& viewProjection);
    void SetTexture(unsigned texture, QuadTextureMode mode = QuadTextureMode::Color);
    // Corners in order: bottom-left, top-left, top-right, bottom-right.
    void Add(const QuadVertex (&corners)[4]);
    // A quad with plain local coordinates and no arc mask.
    void Add(const Vec3 (&p)[4], const Vec2& uvMin, const Vec2& uvMax, const Color& color);
    void Flush();
    int drawCalls() const { return _drawCalls; }

    // Keeping: from StartKeeping to StopKeeping each flush puts its quads
    // into `kept` (emptied first) instead of drawing them; StopKeeping
    // uploads them once. DrawKept draws one run as the flush would have.
    // Runs drawn one after another with no other GL program used between
    // them name the run drawn just before (`previous`, kNoRun for the first
    // of a series): only what changed from it is set. EndKept closes a series.
    static constexpr size_t kNoRun = static_cast<size_t>(-1);
    void StartKeeping(KeptQuads& kept);
    void StopKeeping();
    void DrawKept(const KeptQuads& kept, size_t index, size_t previous);
    void EndKept();
    // Triangles drawn since ResetStats: two a quad.
    int triangles() const { return _triangles; }
    void ResetStats() { _drawCalls = 0; _triangles = 0; }

private:
    ShaderProgram _shader;     // quads that show whole
    ShaderProgram _arcShader;  // a batch with an arc mask in it
    bool _arcs = false;        // the pending quads include an arc mask
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    std::vector<QuadVertex> _vertices;
    KeptQuads* _keeping = nullptr;
    void Use(bool arcs, unsigned texture, QuadTextureMode mode);
    void Describe(unsigned vao, unsigned vbo) const;
    void PointAttributes(unsigned vbo, size_t first) const;
    unsigned _texture = 0;
    QuadTextureMode _mode = QuadTextureMode::Color;
    Mat4 _viewProjection{1.f};
    int _drawCalls = 0;
    int _triangles = 0;
};

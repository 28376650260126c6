#pragma once
#include <functional>
#include <vector>

#include "backend/render_context.h"
#include "backend/shader_program.h"

class Camera;
class Material;

// Draws what the main camera sees: a soft gradient sky from the camera's
// background colour, lit meshes (paint textures and bend-deformed strips
// included), blob shadows under standing objects, and then everything
// see-through back to front by sorting order and distance: transparent
// meshes, sprites (rings cut by "_Arc1"), 3D text and particles.
class WorldPass {
public:
    bool Init();
    void Draw(RenderContext& ctx, Camera& camera);
    int meshesDrawn() const { return _meshesDrawn; }
    // Mesh triangles sent to the GPU in the last frame, in every pass.
    int trianglesDrawn() const { return _trianglesDrawn; }

private:
    struct Deferred {
        int order = 0;
        float distance = 0.f;
        std::function<void()> draw;
    };
    void DrawBackground(RenderContext& ctx, const Color& color);
    // Binds `shader` (the program with frame bit `bit`), giving it this
    // frame's camera and light the first time in the frame.
    void UseProgram(ShaderProgram& shader, int bit, bool lit);
    void DrawMesh(RenderContext& ctx, const GpuMeshes::Buffers& buffers, const Mat4& model, Material* material,
                  ::Texture* override);
    void Collect(RenderContext& ctx, Camera& camera);
    void AddBlob(const Vec3& worldMin, const Vec3& worldMax);
    static bool PaysForDepthFirst(const GpuMeshes::Buffers& buffers);
    // Culls the triangles turned away unless `front` is GL_NONE (both
    // sides drawn); GL_CCW or GL_CW is the winding that faces the camera.
    void SetSides(unsigned front);

    // The program and texture the last mesh left bound, so the next one of
    // the same kind binds nothing again.
    void ForgetBindings() {
        _current = nullptr;
        _boundTexture = ~0u;
    }

    // The colour programs, untextured ([0]) and textured ([1]).
    struct Programs {
        ShaderProgram lit;      // lit per fragment, for round parts
        ShaderProgram faceted;  // lit per vertex, for faces of one normal
        ShaderProgram unlit;
    };
    Programs _programs[2];
    ShaderProgram _depth;
    struct Opaque {
        const GpuMeshes::Buffers* buffers;
        Mat4 model;
        Material* material;
        ::Texture* paint;
        unsigned sides;  // as SetSides takes it
    };
    std::vector<Opaque> _opaque;  // this frame's opaque meshes in view, in draw order
    ShaderProgram* _current = nullptr;
    unsigned _boundTexture = ~0u;
    int _frameSet = 0;  // the programs given this frame's camera and light, a bit each
    int _meshesDrawn = 0;
    int _trianglesDrawn = 0;
    bool _keepsWinding = true;  // this frame's view keeps OpenGL's winding (see KeepsWinding)
    unsigned _sides = 0;        // the culling last set, as SetSides takes it
    float _nearReach = -1.f;    // the near plane's farthest from the eye; -1 with no eye (orthographic)
    Vec3 _cameraPos{0.f};
    Vec3 _toCamera{0.f, 0.f, -1.f};
    Mat4 _viewProjection{1.f};
    std::vector<Deferred> _deferred;
    struct Blob {
        Vec3 center;
        Vec2 size;
    };
    std::vector<Blob> _blobs;
};

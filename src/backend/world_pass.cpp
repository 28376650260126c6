#include "backend/world_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "backend/world_quads.h"
#include "platform/deform/bend_deformer.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/box_bounds.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/render_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/static_batch.h"
#include "platform/render/world_text.h"
#include "platform/scene/find.h"

namespace {

// The key and ambient light a unit normal `n` (the side in view) receives,
// found per vertex for faceted triangles and per fragment for round ones.
const char* kLightFrom = R"(
uniform vec3 u_lightDir;
uniform vec3 u_ambient;       // the sky and ground light on a surface standing upright
uniform vec3 u_ambientSlope;  // how much more a surface facing up gets (less facing down)
uniform vec3 u_key;           // the key light at full wrap
vec3 LightFrom(vec3 n) {
    float wrap = clamp(dot(n, -u_lightDir) * 0.6 + 0.4, 0.0, 1.0);
    return min(u_ambient + u_ambientSlope * n.y + u_key * (wrap * wrap), vec3(1.0));
}
)";

const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
#ifdef VERTEX_LIGHT
uniform vec3 u_cameraPos;
out vec3 v_light;
#endif
// The depth-only pass and the colour pass must place every fragment alike.
invariant gl_Position;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    // Good enough for the uniform and mild non-uniform scales the game uses.
    v_normal = mat3(u_model) * a_normal;
    v_uv = a_uv;
#ifdef VERTEX_LIGHT
    vec3 e = u_cameraPos - v_world;
    vec3 n = v_normal;
    // A vertex without a normal is lit as if it faced the camera.
    if (dot(n, n) < 1e-8) n = e;
    n = normalize(n);
    // Surfaces are seen from either side (quads, strips): light the side in view.
    if (dot(n, e) < 0.0) n = -n;
    v_light = LightFrom(n);
#endif
    gl_Position = u_viewProjection * world;
}
)";

// A key light with a soft wrap, a sky/ground ambient and a faint rim: the
// bright, friendly look of a casual game rather than hard studio light.
// The light is measured against what a surface facing the viewer receives,
// so such a surface shows its own colour: a white wall reads white, and the
// player can match the reference picture by eye. Surfaces turned away are
// shaded from there; none is lit past its own colour.
// A painted surface's texture is drawn through a cubic B-spline (four
// bilinear taps): a wall texel covers several screen pixels, and plain
// bilinear shows the paint's edges as blocky stairs. The texels themselves,
// which scoring reads, are left as they are. Texel coordinates of a 512
// texture need more than a phone's medium precision.
const char* kLitHead = R"(
uniform vec4 u_color;
uniform sampler2D u_texture;
#ifdef UNTEXTURED
#define ALBEDO u_color
#else
#define ALBEDO (Albedo() * u_color)
#endif
uniform vec3 u_cameraPos;
uniform highp vec2 u_paintTexel;  // one texel of a painted surface's texture; 0 for any other
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
out vec4 o_color;
vec4 Albedo() {
    if (u_paintTexel.x <= 0.0) return texture(u_texture, v_uv);
    highp vec2 t = v_uv / u_paintTexel - 0.5;
    highp vec2 i = floor(t);
    vec2 f = t - i;
    vec2 f2 = f * f;
    vec2 f3 = f2 * f;
    vec2 w0 = (1.0 - 3.0 * f + 3.0 * f2 - f3) / 6.0;
    vec2 w1 = (4.0 - 6.0 * f2 + 3.0 * f3) / 6.0;
    vec2 w3 = f3 / 6.0;
    vec2 g0 = w0 + w1;
    vec2 g1 = 1.0 - g0;
    highp vec2 h0 = (i - 0.5 + w1 / g0) * u_paintTexel;
    highp vec2 h1 = (i + 1.5 + w3 / g1) * u_paintTexel;
    vec4 a = texture(u_texture, h0);
    vec4 b = texture(u_texture, vec2(h1.x, h0.y));
    vec4 c = texture(u_texture, vec2(h0.x, h1.y));
    vec4 d = texture(u_texture, h1);
    return g0.y * (g0.x * a + g1.x * b) + g1.y * (g0.x * c + g1.x * d);
}
)";

// A software rasterizer pays for every operation of every fragment, so the
// lit shader comes in two forms. Faceted triangles (the game's low-poly
// scenery: each face one normal) take their key and ambient light from the
// vertices, where it is the same light each fragment would find; round
// parts, whose normals turn across a triangle, find it per fragment. Both
// find the glint and the rim, which are sharp and turn with the direction
// to the eye, per fragment. The light comes as parts of what a surface
// facing the camera gets (see LightParts), so nothing divides, and the half
// vector's cosine is found without normalizing it: toEye and the light are
// unit vectors, so |toEye - light|^2 = 2 - 2 toEye.light.
const char* kLitBody = R"(
#ifdef VERTEX_LIGHT
in vec3 v_light;
#endif
void main() {
    vec4 albedo = ALBEDO;
    vec3 e = u_cameraPos - v_world;
    float eyeScale = inversesqrt(dot(e, e));
    vec3 n = v_normal;
    float nn = dot(n, n);
    // A vertex without a normal is lit as if it faced the camera.
    if (nn < 1e-8) {
        n = e;
        nn = dot(e, e);
    }
    n *= inversesqrt(nn);
    float facing = dot(n, e) * eyeScale;
    // Surfaces are seen from either side (quads, strips): light the side in view.
    if (facing < 0.0) {
        n = -n;
        facing = -facing;
    }
#ifdef VERTEX_LIGHT
    vec3 light = v_light;
#else
    vec3 light = LightFrom(n);
#endif
)";

const char* kLitTail = R"(
    float toLight = dot(e, u_lightDir) * eyeScale;
    float g = max((facing - dot(n, u_lightDir)) * inversesqrt(max(2.0 - 2.0 * toLight, 1e-8)), 0.0);
    // Whole powers as products: cheaper than pow()'s exp and log on software GL.
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    float highlight = g * g * 0.12;  // a small glint keeps plastic tools from looking flat
    float edge = 1.0 - max(facing, 0.0);
    float rim = edge * edge * edge * 0.12;
    vec3 c = albedo.rgb * light + vec3(highlight + rim);
    o_color = vec4(min(c, vec3(1.0)), albedo.a);
}
)";

// Unlit materials (UI, sprites, particles on meshes) show their colour as it is.
const char* kUnlitFragment = R"(
uniform vec4 u_color;
uniform sampler2D u_texture;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
out vec4 o_color;
#ifdef UNTEXTURED
void main() { o_color = u_color; }
#else
void main() { o_color = texture(u_texture, v_uv) * u_color; }
#endif
)";

// The depth-only pass: what is in front, found before any fragment is shaded.
const char* kDepthFragment = R"(
out vec4 o_color;
void main() { o_color = vec4(0.0); }
)";

const Vec3 kLightDir = glm::normalize(Vec3(0.35f, -0.85f, 0.45f));

// The light a surface facing `n` receives: a key light with a soft wrap
// and a sky/ground ambient.
const Vec3 kAmbientLow{0.72f, 0.70f, 0.78f}, kAmbientHigh{1.f, 0.99f, 0.97f};
const Vec3 kKeyColor{1.f, 0.97f, 0.92f};
constexpr float kAmbientStrength = 0.62f, kKeyStrength = 0.5f;
Vec3 LightOn(const Vec3& n) {
    float wrap = std::clamp(glm::dot(n, -kLightDir) * 0.6f + 0.4f, 0.f, 1.f);
    Vec3 key = kKeyColor * (wrap * wrap * kKeyStrength);
    Vec3 ambient = glm::mix(kAmbientLow, kAmbientHigh, n.y * 0.5f + 0.5f) * kAmbientStrength;
    return ambient + key;
}

// LightOn(n) / facing as the lit shader sums it: ambient + slope * n.y +
// key * wrap^2, each term already divided by what a surface facing the
// camera receives.
struct LightParts {
    Vec3 ambient, slope, key;
};
LightParts LightPartsOver(const Vec3& facing) {
    const Vec3 mid = (kAmbientLow + kAmbientHigh) * (0.5f * kAmbientStrength);
    const Vec3 slope = (kAmbientHigh - kAmbientLow) * (0.5f * kAmbientStrength);
    return {mid / facing, slope / facing, kKeyColor * kKeyStrength / facing};
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool IsUnlit(const Material* m) {
    return m && (Contains(m->shader, "Unlit") || Contains(m->shader, "UI") || Contains(m->shader, "Sprite") ||
                 Contains(m->shader, "Particle"));
}

bool IsTransparent(const Material* m) { return m && m->IsTransparent(); }

// The mesh an object draws: a bend deformer's bent copy wins over the filter's mesh.
Mesh* DrawnMesh(SceneObject* o) {
    if (auto* bend = o->GetComponent<BendDeformer>())
        if (bend->isActiveAndEnabled() && bend->deformedMesh()) return bend->deformedMesh();
    auto* filter = o->GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

// Where the world box [lo, hi] stands to the view volume.
struct Reach {
    bool seen = false;  // any of it can be on screen: not all eight corners beyond one and the same side
    bool pastNear = false;  // all of it lies beyond the near plane, which cuts none of it open
};
Reach ReachOf(const Mat4& viewProjection, const Vec3& lo, const Vec3& hi) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    int pastNear = 0;
    for (int i = 0; i < 8; ++i) {
        Vec4 c = viewProjection * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
        pastNear += c.z > -c.w && c.w > 0.f;
    }
    Reach reach;
    reach.seen = std::none_of(outside, outside + 6, [](int n) { return n == 8; });
    reach.pastNear = pastNear == 8;
    return reach;
}

// Whether a triangle wound counter-clockwise about a normal toward the
// camera comes out counter-clockwise on the screen: the engine's cameras
// look down their +z, so the view may mirror what OpenGL calls the front.
bool KeepsWinding(const Mat4& viewProjection, const Camera& camera) {
    const Transform& t = camera.transform();
    const Vec3 a = t.position() + t.forward() * (camera.nearClipPlane + 1.f);
    const Vec3 b = a + t.right(), c = a + t.up();
    auto onScreen = [&](const Vec3& p) {
        const Vec4 q = viewProjection * Vec4(p, 1.f);
        return Vec2(q) / q.w;
    };
    const Vec2 sa = onScreen(a), sb = onScreen(b), sc = onScreen(c);
    const float turn = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
    const float toward = glm::dot(glm::cross(b - a, c - a), t.position() - a);
    return (turn > 0.f) == (toward > 0.f);
}

// The winding that faces the camera when only a mesh's front is drawn
// (GL_CCW or GL_CW), or GL_NONE for both sides.
// Seen from outside, a closed mesh's nearer side hides the triangles
// turned away: they need neither their depth nor their colour. From inside
// it (or with the near plane cutting into it) those are what shows, so the
// mesh is drawn from both sides as any other.
GLenum SidesOf(const GpuMeshes::Buffers& b, const Mat4& model, bool fromOutside, bool keepsWinding) {
    if (!b.closed || !fromOutside) return GL_NONE;
    // A mirroring transform turns the winding over.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
    return mirrored == keepsWinding ? GL_CW : GL_CCW;
}

// Meshes up to this many triangles are drawn depth first.
constexpr int kDepthFirstTriangles = 24;

}  // namespace

void WorldPass::SetSides(unsigned front) {
    if (front == _sides) return;
    if (front == GL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        if (_sides == GL_NONE) glEnable(GL_CULL_FACE);
        glFrontFace(front);
    }
    _sides = front;
}

bool WorldPass::PaysForDepthFirst(const GpuMeshes::Buffers& b) { return b.indexCount / 3 <= kDepthFirstTriangles; }

bool WorldPass::Init() {
    // Each colour program also without its texture read, for the many
    // meshes that have none: a software rasterizer filters every sample of
    // the white stand-in texel by hand, and 1 times the colour is the colour.
    const std::string head = std::string(kLightFrom) + kLitHead;
    const std::string plain = "#define UNTEXTURED\n";
    for (int textured = 0; textured < 2; ++textured) {
        const std::string define = textured ? "" : plain;
        const char* kind = textured ? "" : " untextured";
        Programs& p = _programs[textured];
        const std::string byVertex = "#define VERTEX_LIGHT\n";
        if (!p.lit.Build(std::string("lit") + kind, kLitVertex, define + head + kLitBody + kLitTail) ||
            !p.faceted.Build(std::string("lit faceted") + kind, byVertex + kLightFrom + kLitVertex,
                             byVertex + define + head + kLitBody + kLitTail) ||
            !p.unlit.Build(std::string("unlit") + kind, kLitVertex, define + kUnlitFragment))
            return false;
    }
    return _depth.Build("depth", kLitVertex, kDepthFragment);
}

void WorldPass::DrawBackground(RenderContext& ctx, const Color& c) {
    // A gentle vertical gradient: the colour lifted toward white at the top.
    Color top{c.r + (1.f - c.r) * 0.35f, c.g + (1.f - c.g) * 0.35f, c.b + (1.f - c.b) * 0.35f, 1.f};
    Color bottom{c.r * 0.92f, c.g * 0.92f, c.b * 0.95f, 1.f};
    // On the far plane, tested against the depth the opaque meshes left: only
    // the pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    ctx.batch.Begin(Mat4(1.f));
    ctx.batch.SetTexture(ctx.Texture(nullptr));
    QuadVertex q[4];
    q[0] = {{-1.f, -1.f, 1.f}, {0.f, 0.f}, bottom.ToVec4(), {0.f, 0.f}};
    q[1] = {{-1.f, 1.f, 1.f}, {0.f, 1.f}, top.ToVec4(), {0.f, 1.f}};
    q[2] = {{1.f, 1.f, 1.f}, {1.f, 1.f}, top.ToVec4(), {1.f, 1.f}};
    q[3] = {{1.f, -1.f, 1.f}, {1.f, 0.f}, bottom.ToVec4(), {1.f, 0.f}};
    ctx.batch.Add(q);
    ctx.batch.Flush();
    glDepthMask(GL_TRUE);
}

void WorldPass::UseProgram(ShaderProgram& shader, int bit, bool lit) {
    if (&shader == _current) return;
    shader.Use();
    _current = &shader;
    // What is the same for every mesh of the frame goes once per program.
    if (_frameSet & bit) return;
    _frameSet |= bit;
    shader.Set("u_viewProjection", _viewProjection);
    shader.Set("u_texture", 0);
    if (!lit) return;
    shader.Set("u_cameraPos", _cameraPos);
    shader.Set("u_lightDir", kLightDir);
    const LightParts parts = LightPartsOver(LightOn(_toCamera));
    shader.Set("u_ambient", parts.ambient);
    shader.Set("u_ambientSlope", parts.slope);
    shader.Set("u_key", parts.key);
}

void WorldPass::DrawMesh(RenderContext& ctx, const GpuMeshes::Buffers& b, const Mat4& model, Material* material,
                         ::Texture* override) {
    Material* m = material ? material : Material::Default();
    ::Texture* tex = override ? override : m->mainTexture();
    const bool unlit = IsUnlit(m);
    const int textured = tex ? 1 : 0;
    Programs& programs = _programs[textured];
    const unsigned texture = tex ? ctx.Texture(tex) : _boundTexture;
    if (texture != _boundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        _boundTexture = texture;
    }
    glBindVertexArray(b.vao);
    // The faceted triangles come first in the mesh's indices, the round ones after.
    struct Part {
        ShaderProgram& shader;
        int kind, first, count;
    };
    const int faceted = unlit ? b.indexCount : b.facetedCount;
    const Part parts[2] = {{unlit ? programs.unlit : programs.faceted, unlit ? 2 : 1, 0, faceted},
                           {programs.lit, 0, faceted, b.indexCount - faceted}};
    const Vec4 color = m->color().ToVec4();
    const bool painted = override && override->width() > 0 && override->height() > 0;
    const Vec2 paintTexel = painted ? Vec2(1.f / static_cast<float>(override->width()),
                                           1.f / static_cast<float>(override->height()))
                                    : Vec2(0.f);
    for (const Part& part : parts) {
        if (part.count <= 0) continue;
        UseProgram(part.shader, 1 << (textured * 3 + part.kind), !unlit);
        part.shader.Set("u_model", model);
        part.shader.Set("u_color", color);
        if (!unlit && tex) part.shader.Set("u_paintTexel", paintTexel);
        glDrawElements(GL_TRIANGLES, part.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(part.first) * sizeof(uint32_t)));
    }
    ++_meshesDrawn;
    _trianglesDrawn += b.indexCount / 3;
}

void WorldPass::AddBlob(const Vec3& wlo, const Vec3& whi) {
    // Standing things get a soft blob under them; floors, walls and other
    // flat or huge pieces do not.
    const Vec3 extent = whi - wlo;
    const float largest = std::max({extent.x, extent.y, extent.z});
    const float smallest = std::min({extent.x, extent.y, extent.z});
    if (smallest > 0.05f * largest && std::max(extent.x, extent.z) < 8.f)
        _blobs.push_back({{(wlo.x + whi.x) * 0.5f, wlo.y, (wlo.z + whi.z) * 0.5f}, {extent.x, extent.z}});
}

void WorldPass::Collect(RenderContext& ctx, Camera& camera) {
    _deferred.clear();
    _blobs.clear();
    _opaque.clear();
    RenderRegistry& drawn = RenderRegistry::Current();
    for (MeshRenderer* r : drawn.meshRenderers()) {
        SceneObject* o = r->sceneObject();
        if (o->destroyRequested() || !camera.LayerVisible(o->layer())) continue;
        Mesh* mesh = DrawnMesh(o);
        const GpuMeshes::Buffers* buffers = ctx.meshes.Get(mesh);
        if (!buffers) continue;
        Material* material = r->sharedMaterial();
        ::Texture* paint = nullptr;
        if (auto* p = o->GetComponent<PaintableTexture>())
            if (p->isActiveAndEnabled()) paint = p->texture();
        Mat4 model = r->transform().localToWorldMatrix();
        Vec3 lo, hi, wlo, whi;
        mesh->Bounds(lo, hi);
        TransformBounds(model, lo, hi, wlo, whi);
        const Reach reach = ReachOf(_viewProjection, wlo, whi);
        if (IsTransparent(material)) {
            if (!reach.seen) continue;
            Vec3 centre = (wlo + whi) * 0.5f;
            _deferred.push_back({r->sortingOrder, glm::length(centre - _cameraPos),
                                 [this, &ctx, buffers, model, material, paint] {
                                     ctx.batch.Flush();
                                     ForgetBindings();  // the batch drew with its own
                                     DrawMesh(ctx, *buffers, model, material, paint);
                                 }});
            continue;
        }
        if (reach.seen) {
            // The near plane lies within _nearReach of the eye: a box the
            // eye is that far clear of is not cut by it (the ground under
            // the camera reaches behind it, but is not cut).
            const Vec3 margin(std::max(_nearReach, 0.f));
            const bool eyeClear = _nearReach >= 0.f && (glm::any(glm::lessThan(_cameraPos, wlo - margin)) ||
                                                         glm::any(glm::greaterThan(_cameraPos, whi + margin)));
            const bool fromOutside = reach.pastNear || eyeClear;
            _opaque.push_back({buffers, model, material, paint, SidesOf(*buffers, model, fromOutside, _keepsWinding)});
        }
        if (r->castShadows) AddBlob(wlo, whi);
        // Merged scenery keeps each part's blob.
        if (auto* batch = o->GetComponent<StaticBatch>())
            for (size_t i = 0; i < batch->castersMin.size() && i < batch->castersMax.size(); ++i) {
                TransformBounds(model, batch->castersMin[i], batch->castersMax[i], wlo, whi);
                AddBlob(wlo, whi);
            }
    }
    auto distanceTo = [&](const Vec3& p) { return glm::length(p - _cameraPos); };
    for (SpriteRenderer* s : drawn.spriteRenderers()) {
        if (s->sceneObject()->destroyRequested() || !camera.LayerVisible(s->sceneObject()->layer())) continue;
        _deferred.push_back({s->sortingOrder, distanceTo(s->transform().position()), [&ctx, s] { EmitSprite(ctx, *s); }});
    }
    for (WorldText* t : drawn.worldTexts()) {
        if (t->text.empty() || t->sceneObject()->destroyRequested() || !camera.LayerVisible(t->sceneObject()->layer()))
            continue;
        _deferred.push_back({t->sortingOrder, distanceTo(t->transform().position()), [&ctx, t] { EmitWorldText(ctx, *t); }});
    }
    for (ParticleSystemRenderer* p : drawn.particleRenderers()) {
        if (p->sceneObject()->destroyRequested() || !camera.LayerVisible(p->sceneObject()->layer())) continue;
        _deferred.push_back({p->sortingOrder, distanceTo(p->transform().position()),
                             [&ctx, p, &camera] { EmitParticles(ctx, *p, camera); }});
    }
}

void WorldPass::Draw(RenderContext& ctx, Camera& camera) {
    _meshesDrawn = 0;
    _trianglesDrawn = 0;
    _frameSet = 0;
    ForgetBindings();
    _viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    _cameraPos = camera.transform().position();
    _toCamera = -camera.transform().forward();
    _keepsWinding = KeepsWinding(_viewProjection, camera);
    // How far from the eye the near plane's corners are; an orthographic
    // view has no eye, its near plane as wide as the view.
    const Mat4 projection = camera.projectionMatrix();
    _nearReach = camera.orthographic ? -1.f
                                     : std::max(camera.nearClipPlane, 1e-4f) *
                                           std::sqrt(1.f + 1.f / (projection[0][0] * projection[0][0]) +
                                                     1.f / (projection[1][1] * projection[1][1]));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    _sides = GL_NONE;
    glDisable(GL_BLEND);
    Collect(ctx, camera);
    // Depth first, then colour in the same order: each pixel is shaded once
    // per mesh at its nearest depth rather than once per layer drawn over it
    // (the room behind the wall, the sky behind the room), and the last mesh
    // at that depth still wins as before. Only meshes of few triangles go
    // through it: a wall, a floor or a box hides a great deal for almost no
    // vertex work, while a round or merged mesh of hundreds of triangles
    // would cost the software rasterizer its vertices twice to save little.
    // Those write their depth in the colour pass instead, which gives the
    // same picture (the nearest fragment, the last of equals, wins).
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _depth.Use();
    _depth.Set("u_viewProjection", _viewProjection);
    for (const Opaque& m : _opaque) {
        if (!PaysForDepthFirst(*m.buffers)) continue;
        SetSides(m.sides);
        _depth.Set("u_model", m.model);
        glBindVertexArray(m.buffers->vao);
        glDrawElements(GL_TRIANGLES, m.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
        _trianglesDrawn += m.buffers->indexCount / 3;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    SetSides(GL_NONE);
    DrawBackground(ctx, camera.backgroundColor);
    ForgetBindings();
    // What went depth first is all written: the colour pass only reads it.
    bool writing = true;
    for (const Opaque& m : _opaque) {
        const bool write = !PaysForDepthFirst(*m.buffers);
        if (write != writing) glDepthMask(write ? GL_TRUE : GL_FALSE);
        writing = write;
        SetSides(m.sides);
        DrawMesh(ctx, *m.buffers, m.model, m.material, m.paint);
    }
    glDepthMask(GL_FALSE);
    // See-through meshes show their far side through the near one.
    SetSides(GL_NONE);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    ctx.batch.Begin(_viewProjection);
    if (!_blobs.empty()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -4.f);
        ctx.batch.SetTexture(ctx.Texture(ctx.sprites.softDisc()));
        for (const Blob& b : _blobs) {
            Vec2 h = b.size * 0.65f;
            float y = b.center.y + 0.004f;
            Vec3 p[4] = {{b.center.x - h.x, y, b.center.z - h.y},
                         {b.center.x - h.x, y, b.center.z + h.y},
                         {b.center.x + h.x, y, b.center.z + h.y},
                         {b.center.x + h.x, y, b.center.z - h.y}};
            ctx.batch.Add(p, {0.f, 0.f}, {1.f, 1.f}, Color{0.16f, 0.14f, 0.28f, 0.3f});
        }
        ctx.batch.Flush();
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    std::stable_sort(_deferred.begin(), _deferred.end(), [](const Deferred& a, const Deferred& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
    for (Deferred& d : _deferred) {
        d.draw();
    }
    ctx.batch.Flush();
    glDepthMask(GL_TRUE);
    _deferred.clear();
}

#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/render/ray.h"

// A view into the world. It looks along its transform's forward (+Z) with
// +X to the right and +Y up. Screen points are in pixels with the origin at
// the bottom-left corner of the screen and z the distance in front of the
// camera along its forward; viewport points are the same in 0..1 of the
// camera's rectangle.
class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.f;  // vertical, degrees
    float orthographicSize = 5.f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Vec4 rect{0.f, 0.f, 1.f, 1.f};  // x, y, width, height as parts of the screen
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    float depth = 0.f;  // draw order among cameras, low first
    int cullingMask = -1;  // layers drawn, one bit per layer
    FIELDS(orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, rect, backgroundColor, depth,
           cullingMask)

    // The enabled camera tagged "MainCamera", or else the first enabled camera.
    static Camera* main();
    // Every enabled camera on an active object, in draw order (depth).
    static std::vector<Camera*> allCameras();

    // The camera's rectangle on the screen in pixels: x, y, width, height.
    Vec4 pixelRect() const;
    float pixelWidth() const { return pixelRect().z; }
    float pixelHeight() const { return pixelRect().w; }
    float aspect() const;

    // World to view space (right-handed, looking down -Z, as GL expects).
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    // View space to clip space, depth -1..1.
    Mat4 projectionMatrix() const;
    bool LayerVisible(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRegistry;
    size_t _registryIndex = static_cast<size_t>(-1);

    // Half the view size at that distance (perspective) or the fixed half size (orthographic).
    Vec2 HalfExtentAt(float distance) const;
};

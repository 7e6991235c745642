#pragma once
// An orthographic camera looking down the z axis from its object's position: it shows
// 2 * orthographicSize world units vertically and aspect times that horizontally. Cameras draw in
// order of depth; the first one clears the frame with its background colour.
//
// Screen points are pixels of the output with the origin at the BOTTOM-left corner and y going up;
// z is the distance in front of the camera. The camera's rotation is not applied.
#include <cstdint>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Rect.h"

namespace bb {

enum class CameraClearFlags { SolidColor, Nothing };
bool ParseEnumName(std::string_view text, CameraClearFlags& value);

class Camera : public Component {
    BB_COMPONENT(Camera)
public:
    static void Reflect(TypeBuilder<Camera>& t);

    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;                     // lower depth draws first
    uint32_t cullingMask = 0xffffffffu;  // object layers this camera draws

    // Width over height of the view: the output's unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();

    int pixelWidth() const;  // the output size (Screen)
    int pixelHeight() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Viewport points run 0..1 across the view (bottom-left 0, 0).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // The world area in view.
    Bounds ViewBounds() const;

    // For an output of the given size: world to output pixels (top-left origin, y down, as drawn).
    Affine2 WorldToPixels(int width, int height) const;
    Bounds ViewBounds(int width, int height) const;

    // The first enabled camera (in drawing order) tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    // Enabled cameras of active objects, in drawing order (depth, then enabling order).
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Camera() override;

private:
    float AspectFor(int width, int height) const;
    float aspect_ = 0;  // 0: follow the output
    long enableSerial_ = 0;
    bool listed_ = false;
};

}  // namespace bb

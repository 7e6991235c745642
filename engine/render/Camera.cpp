/*
 * Converts between world, screen and viewport coordinates for an orthographic view, and keeps the
 * list of enabled cameras. The conversions build on WorldToPixels, whose pixels run downwards from
 * the top, and the screen functions flip y to run upwards. OnEnable and OnDisable maintain a
 * shared list that allCameras copies and sorts and main searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EnumText.h"
#include "engine/render/Screen.h"

namespace bb {

namespace {
// The pointers are not owned, so a camera must leave the list before it dies. The serial only
// grows, which puts a re-enabled camera behind others of equal depth.
struct CameraList {
    std::vector<Camera*> cameras;
    long serial = 0;
};
CameraList& Listed() {
    // Built on first use, so it is ready whichever source file's statics are initialised first.
    static CameraList list;
    return list;
}
}  // namespace

bool ParseEnumName(std::string_view text, CameraClearFlags& value) {
    static const std::pair<const char*, CameraClearFlags> kNames[] = {
        {"SolidColor", CameraClearFlags::SolidColor},
        {"Nothing", CameraClearFlags::Nothing},
        {"Depth", CameraClearFlags::Nothing}};
    return enumtext::Parse(text, value, kNames);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Base<Component>();
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
}

float Camera::AspectFor(int width, int height) const {
    // An aspect set by hand beats the output's ratio; kx and ky then differ and the picture is
    // stretched to fill the output.
    if (aspect_ > 0) return aspect_;
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}
float Camera::aspect() const {
    return AspectFor(pixelWidth(), pixelHeight());
}
void Camera::SetAspect(float aspect) {
    aspect_ = aspect > 0 ? aspect : 0;
}
void Camera::ResetAspect() {
    aspect_ = 0;
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

// For 800 x 600, size 5 and a camera at (2, 1), both scales are 60 and the offsets are 280 and
// 360, so the camera's own position lands on (400, 300), the centre. The lower limit on size
// prevents a division by zero, and -ky turns world up into pixel down.
Affine2 Camera::WorldToPixels(int width, int height) const {
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    float ky = static_cast<float>(height) / (2 * size);
    float kx = static_cast<float>(width) / (2 * size * AspectFor(width, height));
    Vec2 c = transform().position().xy();
    return {kx, 0, 0, -ky, width * 0.5f - c.x * kx, height * 0.5f + c.y * ky};
}

Bounds Camera::ViewBounds(int width, int height) const {
    Affine2 toWorld = WorldToPixels(width, height).Inverse();
    Bounds b;
    // Two opposite corners are enough because the mapping has no rotation.
    b.Encapsulate(toWorld.Apply({0, 0}));
    b.Encapsulate(toWorld.Apply({static_cast<float>(width), static_cast<float>(height)}));
    return b;
}
Bounds Camera::ViewBounds() const {
    return ViewBounds(pixelWidth(), pixelHeight());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    int h = pixelHeight();
    Vec2 px = WorldToPixels(pixelWidth(), h).Apply(world.xy());
    // With a height of 600, a pixel y of 150 becomes 450. z turns into an offset from the camera,
    // which ScreenToWorldPoint adds back.
    return {px.x, static_cast<float>(h) - px.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    int h = pixelHeight();
    Vec2 w = WorldToPixels(pixelWidth(), h).Inverse().Apply({screen.x, static_cast<float>(h) - screen.y});
    return {w, transform().position().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * static_cast<float>(pixelWidth()),
                               viewport.y * static_cast<float>(pixelHeight()), viewport.z});
}

void Camera::OnEnable() {
    // The flag makes repeated calls harmless: a camera is listed once and keeps its serial.
    if (listed_) return;
    listed_ = true;
    enableSerial_ = ++Listed().serial;
    Listed().cameras.push_back(this);
}

void Camera::OnDisable() {
    if (!listed_) return;
    listed_ = false;
    std::erase(Listed().cameras, this);
}

void Camera::OnDestroy() {
    OnDisable();
}
Camera::~Camera() {
    // Last chance to unlist, so the shared list never keeps a pointer to a destroyed camera. If
    // OnDisable already ran, this does nothing.
    OnDisable();
}

// Returns null when no camera is enabled. Each call copies and sorts the list, so keep the result
// when using it repeatedly.
Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : allCameras()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorting a copy leaves the shared list in enabling order and lets callers enable or disable
    // cameras while looping over the result.
    std::vector<Camera*> out = Listed().cameras;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

}  // namespace bb

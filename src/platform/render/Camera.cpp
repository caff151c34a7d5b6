// Camera: projection and the conversions between screen, viewport and world points.
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// Finds the active cameras in the scene and converts points between world, viewport and screen
// space. Both directions rest on the view and projection matrices, which are rebuilt from the
// transform and the public fields on each call, so a changed field takes effect at once. Pixel
// sizes come from the target texture if there is one, else from the render system, and feed both
// the aspect ratio and the screen conversions.
void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView, kFieldOfViewRange);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("depth", depth);
    v("clear", clear);
    v("backgroundColor", backgroundColor);
    v("cullingMask", cullingMask);
    v("targetTexture", targetTexture);
    v("replacementShader", replacementShader);
}

void Camera::Create() {
    Engine::Current().System<RenderSystem>();
}

Camera* Camera::Main() {
    // Asked once per floating text and shake step: a walk, not a list.
    return Engine::Current().FindFirst<Camera>(
        [](Camera& c) { return c.isActiveAndEnabled() && c.object().CompareTag("MainCamera"); });
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    // The callback returns false even for a match, so the search never stops early and visits
    // every camera.
    Engine::Current().FindFirst<Camera>([&out](Camera& c) {
        if (c.isActiveAndEnabled()) out.push_back(&c);
        return false;
    });
    // A stable insertion sort: a handful of cameras, and std::stable_sort takes a buffer each call.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

int Camera::pixelWidth() const {
    if (targetTexture) return targetTexture->width();
    return Engine::Current().System<RenderSystem>().screenWidth();
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    return Engine::Current().System<RenderSystem>().screenHeight();
}

float Camera::aspect() const {
    const int h = pixelHeight();
    // A target of zero height gives 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Only position and rotation go in, so scaling the camera's object does not distort the view.
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our +z forward becomes GL's -z; x and y keep their sense so screen right stays +x.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = std::max(nearClip, 1e-4f);
    // Keeps the depth range from collapsing, since the projection divides by far minus near: with
    // both clips at 0 the planes become 0.0001 and 0.0011.
    const float farPlane = std::max(farClip, nearPlane + 1e-3f);
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearPlane, farPlane);
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const Vec2 ndc = viewport * 2.0f - 1.0f;
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    // Unprojected points are homogeneous, so each must be divided by its own w before the two are
    // subtracted.
    const Vec3 a = Vec3(nearPoint) / nearPoint.w;
    const Vec3 b = Vec3(farPoint) / farPoint.w;
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight())});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 eye = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * eye;
    // Avoids dividing by zero for a point level with the camera. A negative w is kept, so points
    // behind the camera come out mirrored in x and y; check that z is positive before using them.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Ray ray = ScreenPointToRay(Vec2(screen));
    // z is a distance along the view axis, not along the ray.
    const float along = glm::dot(ray.direction, transform().Forward());
    // The ray starts on the near plane, so that distance is already covered: z 10, near 0.3 and
    // along 0.97 give t = 10.
    const float t = along > 1e-6f ? (screen.z - nearClip) / along : 0.0f;
    return ray.GetPoint(t);
}

}  // namespace engine

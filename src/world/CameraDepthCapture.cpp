// CameraDepthCapture: the registered objects sit on the depth layer only between this camera's cull
// and the end of its render, so every other camera sees them on their own layers.
#include "world/CameraDepthCapture.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Renders a chosen set of objects into a depth texture by lending them to the depth layer for the
// length of one camera render. Create makes the texture, hands it to the registered materials and
// sets up the camera on the same object to draw that layer into it. For each render, OnPreCull
// saves the objects' layers and moves them, and OnPostRender puts them back, with moved_ carrying
// the number of slots from one to the other. Slot i of layers belongs to slot i of
// registeredObjects, so whatever changes one list must change the other.
void CameraDepthCapture::Fields(engine::FieldVisitor& v) {
    v("registerMaterials", registerMaterials);
    v("depthShader", depthShader);
    v("resolutionDownSample", resolutionDownSample, engine::AtLeast(1));
    v("checkNull", checkNull);
}

void CameraDepthCapture::Validate(const engine::ContentCheck& check) const {
    if (resolutionDownSample < 1) check.Fail("resolutionDownSample", "must be at least 1");
}

void CameraDepthCapture::Create() {
    current = this;
    layer = engine::Engine::Current().content().project().NameToLayer(kDepthLayerName);
    if (layer < 0) engine::Log::Error("CameraDepthCapture: the project has no \"Depth\" layer");

    // The divisor is held at 1 or more, so a zero in the content cannot divide by zero. A
    // 1920x1080 screen with a divisor of 4 gives a 480x270 texture.
    const int divisor = std::max(1, resolutionDownSample);
    depthTexture = std::make_shared<engine::RenderTexture>(engine::App::ScreenWidth() / divisor,
                                                           engine::App::ScreenHeight() / divisor,
                                                           engine::RenderTextureFormat::Depth);
    for (const auto& material : registerMaterials)
        if (material) material->SetTexture(kDepthTextureName, depthTexture);

    if (auto* camera = object().GetComponent<engine::Camera>()) {
        // Without the layer the mask is 0 and OnPreCull moves nothing, so the objects keep their
        // own layers.
        camera->cullingMask = layer >= 0 ? (1 << layer) : 0;
        camera->replacementShader = depthShader;
        camera->SetTargetTexture(depthTexture);
    } else {
        engine::Log::Error("CameraDepthCapture on " + object().name() + " has no Camera");
    }
    layers.resize(registeredObjects.size(), 0);
}

void CameraDepthCapture::OnPreCull() {
    // Cleared before the early return, so that OnPostRender then has nothing to restore.
    moved_ = 0;
    if (layer < 0) return;
    if (checkNull &&
        std::any_of(registeredObjects.begin(), registeredObjects.end(), [](const auto& obj) { return !obj; }))
        CleanUp();
    // moved_ counts gone objects too, because OnPostRender uses it as an index limit and not as a
    // number of objects.
    for (std::size_t i = 0; i < registeredObjects.size(); ++i, ++moved_) {
        // Without checkNull a gone object is still skipped: its handle reads null.
        engine::SceneObject* obj = registeredObjects[i].get();
        if (!obj) continue;
        layers[i] = obj->layer();
        obj->SetLayer(layer);
    }
}

void CameraDepthCapture::OnPostRender() {
    // The second bound keeps the index in range when the list has shrunk since the cull.
    for (std::size_t i = 0; i < moved_ && i < registeredObjects.size(); ++i)
        if (engine::SceneObject* obj = registeredObjects[i].get()) obj->SetLayer(layers[i]);
    moved_ = 0;
}

void CameraDepthCapture::OnDestroy() {
    if (!depthTexture) return;
    // The materials are shared assets and outlive the scene: they must not keep sampling it.
    for (const auto& material : registerMaterials)
        if (material && material->GetTexture(kDepthTextureName) == depthTexture)
            material->SetTexture(kDepthTextureName, nullptr);
    depthTexture->ReleaseGl();
    depthTexture.reset();
}

void CameraDepthCapture::Add(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    for (const auto& obj : objects) {
        registeredObjects.push_back(obj);
        // A placeholder that keeps the lists the same length; the next OnPreCull overwrites it
        // with the real layer.
        layers.push_back(0);
    }
}

void CameraDepthCapture::Add(engine::SceneObject* obj) {
    registeredObjects.emplace_back(obj);
    layers.push_back(0);
}

void CameraDepthCapture::Remove(engine::SceneObject* obj) {
    auto it = std::find_if(registeredObjects.begin(), registeredObjects.end(),
                           [obj](const auto& r) { return r.get() == obj; });
    if (it == registeredObjects.end()) return;
    // The saved layer goes first, because erasing the object makes the iterator that gives the
    // index invalid.
    layers.erase(layers.begin() + (it - registeredObjects.begin()));
    registeredObjects.erase(it);
}

CameraDepthCapture* CameraDepthCapture::Current() {
    if (!current) current = engine::Engine::Current().Find<CameraDepthCapture>();
    return current.get();
}

void CameraDepthCapture::CleanUp() {
    std::vector<engine::Ref<engine::SceneObject>> kept;
    for (const auto& obj : registeredObjects)
        if (obj) kept.push_back(obj);
    registeredObjects = std::move(kept);
    // Zeroing the saved layers loses nothing at the start of a cull, but between cull and restore
    // it would send the objects to layer 0.
    layers.assign(registeredObjects.size(), 0);
}

}  // namespace game

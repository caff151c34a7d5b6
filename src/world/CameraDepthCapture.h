// CameraDepthCapture: the depth camera; renders the registered objects, and only them, into a depth
// texture that the water materials sample as "_CameraDepthTexture".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"

namespace game {

class CameraDepthCapture : public Singleton<CameraDepthCapture> {
public:
    static constexpr const char* kDepthLayerName = "Depth";
    static constexpr const char* kDepthTextureName = "_CameraDepthTexture";

    std::vector<engine::AssetRef<engine::Material>> registerMaterials;
    std::string depthShader = "depth";
    int resolutionDownSample = 1;
    std::shared_ptr<engine::RenderTexture> depthTexture;
    std::vector<engine::Ref<engine::SceneObject>> registeredObjects;
    std::vector<int> layers;  // saved layer per registered object, same length
    int layer = -1;
    bool checkNull = true;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;
    void OnPreCull() override;
    void OnPostRender() override;
    void OnDestroy() override;

    void Add(const std::vector<engine::Ref<engine::SceneObject>>& objects);
    void Add(engine::SceneObject* obj);
    /// Drops the first occurrence; an object that is not registered changes nothing.
    void Remove(engine::SceneObject* obj);

    /// The last depth camera created, else the scene's.
    static CameraDepthCapture* Current();

private:
    void CleanUp();
    std::size_t moved_ = 0;  // objects put on the depth layer by this render's cull step
    inline static engine::Ref<CameraDepthCapture> current;
};

}  // namespace game

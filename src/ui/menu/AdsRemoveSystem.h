// AdsRemoveSystem: hides the bank's ad-removal offer once the ad removal is in the save record.
#pragma once

#include "core/SaveAndLoad.h"
#include "platform/scene/Component.h"

namespace game {

class AdsRemoveSystem : public engine::Component {
public:
    engine::Ref<engine::SceneObject> noAds_UI;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override { v("noAds_UI", noAds_UI); }
    void Start() override;
    void CheckRemoveAds();
};

}  // namespace game

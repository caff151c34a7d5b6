// PlayerGunSetUp: mounts the saved gun on the player figure; key L is a developer switch to gun 2.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

namespace game {

class PlayerGunSetUp : public Singleton<PlayerGunSetUp> {
public:
    static constexpr int kDeveloperGun = 2;

    std::vector<engine::TemplateRef> gunTemplates;
    engine::Ref<engine::SceneObject> gunPosition;
    int currentGunEquipped = 0;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<engine::SceneObject> gun;
    engine::Ref<engine::SceneObject> gun2;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void Update() override;

    void LoadDataFromSaveFile();
    void SetUpGun();
    void SwitchGun();

private:
    engine::SceneObject* Mount(int index);
};

}  // namespace game

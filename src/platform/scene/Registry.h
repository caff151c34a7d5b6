// Registry: component and data-asset types by content name; each folder registers its own explicitly.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/SceneObject.h"

namespace engine {

struct AssetType {
    std::string name;
    std::function<std::shared_ptr<DataAsset>()> make;
};

class Registry {
public:
    /// Makes T loadable from content under the given type name.
    template <class T>
    void AddComponentType(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& type = ComponentTypeOf<T>();
        type.name = name;
        components_[std::move(name)] = &type;
    }
    template <class T>
    void AddAssetType(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        assets_[name] = AssetType{name, [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); }};
    }
    const ComponentType* FindComponent(std::string_view name) const {
        auto it = components_.find(std::string(name));
        return it == components_.end() ? nullptr : it->second;
    }
    const AssetType* FindAsset(std::string_view name) const {
        auto it = assets_.find(std::string(name));
        return it == assets_.end() ? nullptr : &it->second;
    }
    /// A scene of that name is refused at load unless one of its objects carries the component type:
    /// the objects it cannot run without.
    void RequireInScene(const std::string& scene, std::string componentType) {
        requiredInScene_[scene].push_back(std::move(componentType));
    }
    const std::vector<std::string>& RequiredInScene(std::string_view scene) const {
        static const std::vector<std::string> none;
        auto it = requiredInScene_.find(scene);
        return it == requiredInScene_.end() ? none : it->second;
    }

private:
    std::map<std::string, const ComponentType*> components_;
    std::map<std::string, AssetType> assets_;
    std::map<std::string, std::vector<std::string>, std::less<>> requiredInScene_;
};

}  // namespace engine

// Registry: component and data-asset types by content name; each folder registers its own explicitly.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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

private:
    std::map<std::string, const ComponentType*> components_;
    std::map<std::string, AssetType> assets_;
};

}  // namespace engine

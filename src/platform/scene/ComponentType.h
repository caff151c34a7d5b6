// ComponentType: what the engine knows of one component class (name, factory, hooks, bound methods).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Component;
class MethodTable;

struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::uint8_t hooks = 0;
    std::function<std::unique_ptr<Component>()> make;  // empty for types without a default constructor
    mutable std::shared_ptr<MethodTable> methods;      // built on first use from an instance

    /// The methods content may call on this type, built from an instance the first time.
    const MethodTable& Methods(Component& instance) const;
};

/// Demangled class name without namespaces, used until a type is registered under its content name.
std::string ReadableTypeName(const std::type_info& info);

/// Every component type used so far, by name (lets copies of unregistered types be rebuilt).
void RememberComponentType(const ComponentType& type);
const ComponentType* FindKnownComponentType(const std::string& name);

/// The per-process description of a component class.
template <class T>
ComponentType& ComponentTypeOf();

}  // namespace engine

// Component type names and the lazily built method tables.
#include "platform/scene/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Methods.h"

namespace engine {

// Cuts the namespaces before the class name but leaves template arguments alone: "a::Box<b::Item>"
// gives "Box<b::Item>", because the search for "::" runs backwards from the '<'.
std::string ReadableTypeName(const std::type_info& info) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    const auto templateStart = name.find('<');
    const auto lastColon = name.rfind("::", templateStart);
    return lastColon == std::string::npos ? name : name.substr(lastColon + 2);
}

namespace {
std::map<std::string, const ComponentType*>& KnownTypes() {
    static std::map<std::string, const ComponentType*> types;
    return types;
}
}  // namespace

// Keeps the address, so the type must outlive the map; emplace leaves the first entry under a name
// in place.
void RememberComponentType(const ComponentType& type) {
    KnownTypes().emplace(type.name, &type);
}

// Compares each type's present name, not the map key, which is the name at the time of
// remembering.
const ComponentType* FindKnownComponentType(const std::string& name) {
    for (const auto& [key, type] : KnownTypes())
        if (type->name == name) return type;
    return nullptr;
}

const MethodTable& ComponentType::Methods(Component& instance) const {
    if (!methods) {
        auto table = std::make_shared<MethodTable>();
        instance.Methods(*table);
        methods = std::move(table);
    }
    return *methods;
}

}  // namespace engine

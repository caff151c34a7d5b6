// Template: one object tree from content/templates, and TemplateRef, a field that names one.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Fields.h"

namespace engine {

struct Template {
    std::string path;  // "bullets/default"
    std::string file;  // for error messages
    Json root;         // the root object's JSON
};

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> t) : template_(std::move(t)) {}
    const Template* get() const { return template_.get(); }
    explicit operator bool() const { return template_ != nullptr; }
    const std::string& path() const;
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.template_ == b.template_; }

private:
    std::shared_ptr<const Template> template_;
};

namespace detail {
TemplateRef LoadTemplateForField(const Json& json, LoadContext& context);
}

/// {"template": "bullets/default"}
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const Json& j, TemplateRef& v, LoadContext& c) {
        v = j.is_null() ? TemplateRef() : detail::LoadTemplateForField(j, c);
    }
    static Json Write(const TemplateRef& v, const DumpContext&) {
        if (!v) return nullptr;
        return Json{{"template", v.path()}};
    }
};

}  // namespace engine

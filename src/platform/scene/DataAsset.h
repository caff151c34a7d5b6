// DataAsset: shared tuning data loaded from content/data, and AssetRef<T>, a field that names one.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Fields.h"
#include "platform/scene/Handle.h"

namespace engine {

class DataAsset : public Object {
public:
    ~DataAsset() override = default;
    virtual void Fields(FieldVisitor&) {}
    /// Checks loaded content that single fields cannot (array lengths, required references).
    virtual void Validate(const ContentCheck&) const {}
    /// Content path without extension ("guns/gun1"); empty for assets made in code.
    const std::string& path() const { return path_; }

private:
    friend class Content;
    std::string path_;
};

namespace detail {
std::shared_ptr<DataAsset> LoadAssetForField(const Json& json, LoadContext& context);
}

/// {"asset": "guns/gun1"}: one shared instance per path, loaded once.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}
    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& shared() const { return asset_; }

private:
    std::shared_ptr<T> asset_;
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static void Read(const Json& j, AssetRef<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v = AssetRef<T>();
            return;
        }
        std::shared_ptr<DataAsset> asset = detail::LoadAssetForField(j, c);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) c.Fail("asset '" + asset->path() + "' is not of the expected type");
        v = AssetRef<T>(std::move(typed));
    }
    static Json Write(const AssetRef<T>& v, const DumpContext&) {
        if (!v || v->path().empty()) return nullptr;
        return Json{{"asset", v->path()}};
    }
};

}  // namespace engine

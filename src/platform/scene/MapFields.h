// MapFields: name-keyed tables as content fields, read from and written to JSON objects.
#pragma once

#include <map>
#include <string>

#include "platform/scene/Fields.h"

namespace engine {

/// {"_ShallowColor": [0.5, 0.8, 0.9], "_FoamDepth": ...}: each value read with its own codec, errors
/// naming the key.
template <class T, class Compare>
struct FieldCodec<std::map<std::string, T, Compare>> {
    static void Read(const Json& j, std::map<std::string, T, Compare>& v, LoadContext& c) {
        if (!j.is_object()) detail::FailType(c, "an object", j);
        v.clear();
        const std::string base = c.path;
        for (auto it = j.begin(); it != j.end(); ++it) {
            c.path = base + "." + it.key();
            FieldCodec<T>::Read(it.value(), v[it.key()], c);
        }
        c.path = base;
    }
    static Json Write(const std::map<std::string, T, Compare>& v, const DumpContext& c) {
        Json out = Json::object();
        for (const auto& [key, value] : v) out[key] = FieldCodec<T>::Write(value, c);
        return out;
    }
};

}  // namespace engine

// Text: a UTF-8 label in its rectangle, wrapped at word boundaries and aligned, with rich-text runs.
#pragma once

#include <string>

#include "platform/scene/Fields.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool bold = false;
    bool wrap = true;

    void Fields(FieldVisitor& v) override;
    void Methods(MethodTable& m) override;
    void Draw(UiDrawContext& context) const override;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

// RawImage: a texture through a UV rectangle.
#include "platform/ui/RawImage.h"

#include <imgui.h>

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"

namespace engine {

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("texture", texture);
    v("uvRect", uvRect);
}

void RawImage::Draw(UiDrawContext& context) const {
    RectTransform* rt = rectTransform();
    const Color c = DrawColour();
    if (!rt || c.a <= 0.0f) return;
    const Rect r = rt->rect();
    const ImVec2 topLeft(r.xMin(), -r.yMax()), bottomRight(r.xMax(), -r.yMin());
    const int start = context.VertexCount();
    void* tex = texture ? texture->ImTextureId() : nullptr;
    if (tex) {
        // uvRect counts from the bottom-left like the widget; textures are stored top row first.
        const ImVec2 uv0(uvRect.x, 1.0f - (uvRect.y + uvRect.w)), uv1(uvRect.x + uvRect.z, 1.0f - uvRect.y);
        context.list->AddImage(tex, topLeft, bottomRight, uv0, uv1, UiDrawContext::Pack(c));
    } else {
        context.list->AddRectFilled(topLeft, bottomRight, UiDrawContext::Pack(c));
    }
    context.MapLocal(start, object().transform().LocalToWorldMatrix());
}

}  // namespace engine

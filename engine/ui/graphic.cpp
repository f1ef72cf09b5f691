// Graphics' fields and sizes (see graphic.h). Their drawing lives in canvas_draw.cpp with the canvas's.
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine {

UiImage::UiImage() {
    Field("color", &color);
    Field("raycastTarget", &raycastTarget);
    Field("preserveAspect", &preserveAspect);
}

void UiImage::Inspect(Json& out) const {
    Component::Inspect(out);
    out["sprite"] = sprite ? Json(sprite->name) : Json(nullptr);
    out["type"] = type == ImageType::Sliced ? "Sliced" : "Simple";
}

void UiImage::SetNativeSize() {
    if (!sprite || sprite->pixelsPerUnit <= 0) return;
    RectTransform* rt = RectOf(gameObject());
    if (!rt) return;
    // Canvas units are the authored layout's pixels, 100 per world unit, whatever density the art has.
    const float k = 100.f / sprite->pixelsPerUnit;
    rt->SetSize({float(sprite->rect.w) * k, float(sprite->rect.h) * k});
}

UiText::UiText() {
    Field("text", &text);
    Field("fontSize", &fontSize);
    Field("color", &color);
    Field("raycastTarget", &raycastTarget);
}

}  // namespace engine

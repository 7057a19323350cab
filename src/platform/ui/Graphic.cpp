/*
 * Looks up the RectTransform on the graphic's own object at each call, without caching it.
 */
#include "platform/ui/Graphic.h"

#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::Rect() const {
    return HasObject() ? Object().GetComponent<RectTransform>() : nullptr;
}

}  // namespace platform

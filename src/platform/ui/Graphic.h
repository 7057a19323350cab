#pragma once

// The base of the UI elements that draw: Image and TextLabel. A graphic draws inside its
// object's RectTransform; touches find it when raycastTarget is set (see platform/ui/Ui.h).

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
public:
    // The designer's colour (the animator fades it); drawn times the tint and group alphas.
    platform::Color Color() const { return color_; }
    void SetColor(platform::Color color) { color_ = color; }

    // Written by the control whose target graphic this is (the pressed or disabled look);
    // white when no control tints it.
    platform::Color Tint() const { return tint_; }
    void SetTint(platform::Color tint) { tint_ = tint; }

    bool raycastTarget = true;  // touches may hit it; false lets them through

    // The rect it draws in: its object's RectTransform, or nullptr.
    RectTransform* Rect() const;

private:
    platform::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace platform

#pragma once

// The base of the controls a touch operates (Button, Slider): the interactable switch, the
// colour tints of its states, explicit navigation between controls, and the graphic it tints.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Selectable : public Component {
public:
    // Tints multiplied into the target graphic's colour, by state.
    struct ColorBlock {
        platform::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        platform::Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        platform::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };
    // Which control keyboard or gamepad navigation moves to (the utility library links lists).
    struct Navigation {
        enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
        Mode mode = Mode::Automatic;
        Ref<Selectable> selectOnUp{"selectOnUp"};
        Ref<Selectable> selectOnDown{"selectOnDown"};
        Ref<Selectable> selectOnLeft{"selectOnLeft"};
        Ref<Selectable> selectOnRight{"selectOnRight"};
    };

    // The control's own switch; the game turns the grow button off during the mini-games.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own switch and every canvas group above it.
    bool IsInteractable() const;
    // No canvas group above it switches interaction off.
    bool GroupsAllowInteraction() const;
    // Held down by a touch that began on it.
    bool IsPressed() const { return pressed_; }

    ColorBlock colors;
    Navigation navigation;
    Ref<Graphic> targetGraphic{"targetGraphic"};  // tinted; none = the graphic on its own object

    // The graphic the tint goes to, or nullptr.
    Graphic* TintedGraphic() const;
    // Writes the tint of the current state (disabled, pressed, normal) into the graphic.
    void UpdateTint(bool groupsInteractable);

    void OnBecameInactive() override;

protected:
    bool pressed_ = false;

private:
    bool interactable_ = true;
};

}  // namespace platform

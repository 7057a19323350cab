#pragma once

// The game's user interface: retained elements on screen-space canvases, written once here.
//
// Where things are
//   - A Canvas sits on a root object. Its reference resolution is 1080 x 2340 (portrait); it
//     scales itself to the screen (platform/input/Screen.h) by
//     scale = 2 ^ lerp(log2(screenW / 1080), log2(screenH / 2340), matchWidthOrHeight),
//     so on a 540 x 1170 window every element is half its reference size.
//   - Every element has a RectTransform: anchors (fractions of the parent's rect), pivot
//     (fraction of its own rect), anchored position (the pivot's offset from the anchor point,
//     in reference pixels) and size delta (its size beyond the anchors' span).
//   - On a screen-space canvas a UI element's world position is its screen point in pixels,
//     origin bottom-left: a component may read a button's world x and y as screen
//     coordinates, move a knob by world position, or shift a text by -70 world units (= 70
//     pixels). Moving the transform moves the anchored position with it.
//
// What is drawn, in which order
//   - Canvases by sortingOrder, then creation order; inside one, the hierarchy pre-order:
//     a parent under its children, later siblings on top of earlier ones.
//   - Only objects active in the hierarchy, and enabled graphics (Image, TextLabel).
//   - The colour drawn is the graphic's colour x its control's tint (Button, Slider), its alpha
//     times the alpha of every CanvasGroup on it and its ancestors.
//
// Who gets a touch (platform/input/InputSystem.h runs this at the start of each frame)
//   - The topmost enabled graphic with raycastTarget whose rect holds the point, skipping
//     those under a CanvasGroup whose alpha is 0 or that does not block raycasts.
//   - Press, release, click and drag go to the nearest object from the hit upwards that has
//     an active, enabled handler of that kind (UiEvents.h). The release goes to the object
//     that got the press; a click follows when the release is over that same object.
//   - A control is interactable when its own flag is set and every CanvasGroup above it is
//     interactable; a control that is not still blocks what lies under it, but does not react.
//
// Label texts may carry markup: <b>..</b>, <color=#RRGGBB> or <color=#RRGGBBAA>..</color>,
// <size=N>..</size> and <br> (as "\n"). Tags it does not know are shown as written.
//
// Bindings (OperationBinding.h) call named operations (platform/Operations.h) and are checked
// when they are made, so a bad binding fails while the scene is built, never in a frame.

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMarkup.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiWalk.h"

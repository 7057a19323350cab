#pragma once

// A text label: UTF-8 text drawn in its rect with the installed font (platform/ui/Font.h),
// wrapped, aligned, with the markup of platform/ui/TextMarkup.h. The localised texts of every
// language and the game's numbers (month, countdown, grams, cups) are written into labels.
//
// The layout is made when the picture needs it and kept until the text, a setting, the rect
// or the screen scale changes: a label that shows the same text every frame costs nothing.

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMarkup.h"

namespace platform {

class TextLabel : public ComponentOf<TextLabel, Graphic> {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    float fontSize = 40.0f;  // reference pixels
    bool bold = false;       // the whole label; <b> makes parts bold
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // wrap at the rect's width; false: only line breaks start lines
    bool richText = true;  // read the markup; false: show the tags as written
    float lineSpacing = 1.0f;

    // The layout for drawing with `pixelScale` screen pixels per reference pixel, in the rect's
    // current size (its screen rect). Made again only when something changed.
    const TextLayoutResult& Layout(float pixelScale) const;

private:
    struct CacheKey {
        uint64_t textVersion = 0;
        unsigned fontGeneration = 0;
        TextLayoutSettings settings;
        bool richText = true;
        bool operator==(const CacheKey& other) const;
    };

    std::string text_;
    uint64_t textVersion_ = 1;  // bumped by SetText
    mutable CacheKey cacheKey_;
    mutable std::vector<StyledChar> chars_;
    mutable TextLayoutResult layout_;
};

}  // namespace platform

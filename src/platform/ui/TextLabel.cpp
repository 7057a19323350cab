/*
 * Holds a label's text and the layout last made from it. Layout collects what the result depends
 * on into a key and returns the stored layout while the key matches. Otherwise it parses the
 * markup again if needed, lays the characters out and stores the new key.
 */
#include "platform/ui/TextLabel.h"

#include "platform/ui/RectTransform.h"

namespace platform {

bool TextLabel::CacheKey::operator==(const CacheKey& other) const {
    const TextLayoutSettings& a = settings;
    const TextLayoutSettings& b = other.settings;
    // A setting that affects layout but is not compared here would leave a stale layout on screen.
    return textVersion == other.textVersion && fontGeneration == other.fontGeneration &&
           richText == other.richText && a.width == b.width && a.height == b.height &&
           a.fontSize == b.fontSize && a.pixelScale == b.pixelScale && a.bold == b.bold &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

void TextLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++textVersion_;
}

const TextLayoutResult& TextLabel::Layout(float pixelScale) const {
    const RectTransform* rect = Rect();
    const Vector2 size = rect ? rect->Size() * pixelScale : Vector2{0.0f, 0.0f};
    // textVersion_ starts at 1 and the empty cache key at 0, so the first call always parses and
    // lays out.
    CacheKey key{.textVersion = textVersion_,
                 .fontGeneration = FontMetricsGeneration(),
                 .settings = {.width = size.x,
                              .height = size.y,
                              .fontSize = fontSize,
                              .pixelScale = pixelScale,
                              .bold = bold,
                              .alignment = alignment,
                              .wrap = wrap,
                              .lineSpacing = lineSpacing},
                 .richText = richText};
    if (key == cacheKey_) return layout_;
    // A new size, font or alignment reuses the parsed characters. This compares with the old key,
    // so cacheKey_ must be replaced only afterwards.
    if (key.textVersion != cacheKey_.textVersion || key.richText != cacheKey_.richText)
        ParseMarkup(text_, richText, chars_);
    LayoutText(chars_, key.settings, CurrentFontMetrics(), layout_);
    cacheKey_ = key;
    return layout_;
}

}  // namespace platform

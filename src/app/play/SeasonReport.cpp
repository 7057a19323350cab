/*
 * Draws a played season as one picture: a heading with the result, five plots over a shared time
 * axis, and the screenshot beside them. Draw sizes the output image and wraps it in a Canvas,
 * through which text, fills, curves and the scaled screenshot are all blended in pixel by pixel.
 * Later drawing covers earlier drawing, so backgrounds go first. The glyphs come from the font and
 * atlas kept in State, which LoadFont fills before Draw is called. Each plot turns samples into
 * pixels through its PlotArea, and the samples must be in order of time.
 */
#include "app/play/SeasonReport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "backends/render/FreeTypeFont.h"
#include "backends/render/UiAtlas.h"
#include "platform/math/Transcendental.h"

namespace app {
namespace {

// ============================================================================================
// [SECTION] Pixels
// ============================================================================================

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kPaper{250, 247, 240};
constexpr Rgb kPlotBack{255, 255, 255};
constexpr Rgb kGrid{232, 228, 220};
constexpr Rgb kAxis{120, 110, 100};
constexpr Rgb kInk{62, 44, 32};  // the game's label colour
constexpr Rgb kMuted{128, 116, 104};
constexpr Rgb kGold{215, 175, 98};  // an earned star
constexpr Rgb kUnearned{200, 192, 182};
constexpr Rgb kTimeline{46, 110, 58};
constexpr Rgb kHealth{196, 92, 38};
constexpr Rgb kRain{70, 140, 205};
constexpr Rgb kSun{226, 160, 30};
constexpr Rgb kFlowers{150, 120, 170};
constexpr Rgb kGreenCherry{96, 160, 48};
constexpr Rgb kRedCherry{178, 34, 40};
constexpr Rgb kRainBand{226, 238, 250};
constexpr Rgb kSunBand{253, 243, 214};
constexpr Rgb kExploreBand{238, 236, 232};

class Canvas {
public:
    // Holds a reference, so the image must outlive the canvas and have its size and three bytes
    // per pixel set before anything is drawn.
    explicit Canvas(platform::Image& image) : image_(image) {}

    // Pixels outside the image are dropped, so callers may draw over the edges. Half alpha takes a
    // channel of 250 towards 62 to 156.
    void Blend(int x, int y, Rgb c, float alpha) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || alpha <= 0.0f) return;
        uint8_t* p = &image_.rgb[(static_cast<size_t>(y) * image_.width + x) * 3];
        const float a = std::min(alpha, 1.0f);
        p[0] = static_cast<uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
        p[1] = static_cast<uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
        p[2] = static_cast<uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
    }
    // `x1` and `y1` are exclusive, so rectangles that share an edge do not overlap; an empty or
    // reversed range draws nothing.
    void Fill(int x0, int y0, int x1, int y1, Rgb c, float alpha = 1.0f) {
        for (int y = std::max(y0, 0); y < std::min(y1, image_.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, image_.width); ++x) Blend(x, y, c, alpha);
    }
    platform::Image& Image() { return image_; }

private:
    platform::Image& image_;
};

// An anti-aliased polyline: the coverage of every segment kept per pixel (the largest), then
// laid on once, so joints are not drawn twice.
class Stroke {
public:
    // The box is in canvas pixels and bounds what can be kept: parts of a segment outside it are
    // lost.
    Stroke(int x, int y, int width, int height)
        : x_(x), y_(y), w_(width), h_(height), cover_(static_cast<size_t>(width) * height, 0.0f) {}

    void Segment(float ax, float ay, float bx, float by, float thickness) {
        const float half = 0.5f * thickness;
        // Only pixels the line can touch are visited: its bounds grown by half the thickness and
        // one pixel for the soft edge, moved into the box's own coordinates and cut to it.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - half - 1.0f)) - x_);
        const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max(ax, bx) + half + 1.0f)) - x_);
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - half - 1.0f)) - y_);
        const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max(ay, by) + half + 1.0f)) - y_);
        const float dx = bx - ax, dy = by - ay;
        const float length2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Distances are measured from the pixel's centre, hence the half.
                const float px = static_cast<float>(x + x_) + 0.5f, py = static_cast<float>(y + y_) + 0.5f;
                // Where the pixel falls along the segment, 0 at a and 1 at b. A segment of no
                // length uses a itself, which avoids dividing by zero.
                float t = length2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0f;
                // Beyond either end the nearest point is that end, which gives the line round
                // caps.
                t = std::clamp(t, 0.0f, 1.0f);
                const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
                // At a thickness of 2.4 a pixel is fully covered up to 0.7 from the line's middle
                // and fades to nothing at 1.7.
                const float coverage = std::clamp(half + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
                float& c = cover_[static_cast<size_t>(y) * w_ + x];
                c = std::max(c, coverage);
            }
        }
    }
    void Paint(Canvas& canvas, Rgb colour) const {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                canvas.Blend(x + x_, y + y_, colour, cover_[static_cast<size_t>(y) * w_ + x]);
    }

private:
    int x_, y_, w_, h_;
    std::vector<float> cover_;
};

// ============================================================================================
// [SECTION] Text
// ============================================================================================

std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For "→"
        // (E2 86 92) two follow: E2 leaves 2, adding 86 gives 0x86, and adding 92 gives 0x2192.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // The bound on `i + k` keeps a sequence cut off at the end of the text from reading past
        // it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

enum class Align { Left, Centre, Right };

}  // namespace

struct SeasonReport::State {
    // Declared before the font, which is constructed with it; members are built in this order.
    backends::render::UiAtlas atlas{1024, 1};
    backends::render::FreeTypeFont font{atlas};

    // Must add up advances and kerning just as Text does, or centred and right-aligned text would
    // land off its place.
    float Width(const std::string& text, int px, bool bold) {
        const std::u32string s = Decode(text);
        float w = 0.0f;
        for (size_t i = 0; i < s.size(); ++i) {
            w += font.Get(s[i], bold, px).metrics.advance;
            if (i + 1 < s.size()) w += font.Kerning(s[i], s[i + 1], bold, px);
        }
        return w;
    }

    // Text on `baseline` (pixels from the top), aligned at x.
    float Text(Canvas& canvas, float x, float baseline, const std::string& text, int px, bool bold,
               Rgb colour, Align align = Align::Left) {
        // The whole width is needed before the first glyph can be placed, so the text is measured
        // first and then laid from the left.
        const float width = Width(text, px, bold);
        if (align == Align::Centre) x -= 0.5f * width;
        if (align == Align::Right) x -= width;
        const std::u32string s = Decode(text);
        float pen = x;
        for (size_t i = 0; i < s.size(); ++i) {
            const backends::render::GlyphEntry& g = font.Get(s[i], bold, px);
            // Only the glyph's place is rounded; `pen` keeps its fraction, so rounding errors do
            // not add up along the line.
            const int left = static_cast<int>(std::lround(pen + g.metrics.left));
            const int top = static_cast<int>(std::lround(baseline - g.metrics.top));
            const uint8_t* texels = atlas.Texels();
            for (int y = 0; y < g.rect.height; ++y)
                for (int xx = 0; xx < g.rect.width; ++xx) {
                    // The atlas holds one byte of coverage per texel in rows of `Size()`, and the
                    // glyph's rectangle gives its corner there.
                    const uint8_t a =
                        texels[static_cast<size_t>(g.rect.y + y) * atlas.Size() + g.rect.x + xx];
                    canvas.Blend(left + xx, top + y, colour, static_cast<float>(a) / 255.0f);
                }
            pen += g.metrics.advance;
            if (i + 1 < s.size()) pen += font.Kerning(s[i], s[i + 1], bold, px);
        }
        // `x` is the aligned left edge by now, so this is the text's width, which lets Draw put
        // the next piece right after it.
        return pen - x;
    }
};

namespace {

// ============================================================================================
// [SECTION] Plots
// ============================================================================================

struct Series {
    // The label is not copied, so it must outlive the series; string literals do.
    const char* label;
    Rgb colour;
    std::function<float(const SeasonSample&)> value;
};

struct Band {
    float from, to;  // seconds
    Rgb colour;
    const char* label;
};

// Maps time and value to pixels. `t1` must be above `t0` and `v1` above `v0`, since both spans are
// divided by.
struct PlotArea {
    int x, y, width, height;  // the inner area, pixels
    float t0, t1;             // seconds at its left and right edge
    float v0, v1;             // values at its bottom and top
    // Not clamped, unlike Y: a time outside the range lands outside the area, and the caller has
    // to cut it.
    float X(float t) const {
        return static_cast<float>(x) + (t - t0) / (t1 - t0) * static_cast<float>(width);
    }
    // Pixels count downwards, so larger values give a smaller y. With y 180, height 140 and a
    // range of 0 to 1, a value of 0.25 lands at 285. Values out of range stay on the edge.
    float Y(float v) const {
        const float c = std::clamp(v, v0, v1);
        return static_cast<float>(y + height) - (c - v0) / (v1 - v0) * static_cast<float>(height);
    }
};

// The value of `series` at `t`, linear between the samples around it.
float ValueAt(const std::vector<SeasonSample>& samples, const Series& series, float t) {
    // Finds the first sample at or after `t` by binary search, so the samples must be sorted by
    // time, and there must be at least one.
    auto after = std::lower_bound(samples.begin(), samples.end(), t,
                                  [](const SeasonSample& s, float time) { return s.seconds < time; });
    // Before the first sample or after the last the curve stays level at that sample's value.
    if (after == samples.begin()) return series.value(*after);
    if (after == samples.end()) return series.value(samples.back());
    const SeasonSample& b = *after;
    const SeasonSample& a = *(after - 1);
    // With 0.4 at 10 s and 0.8 at 12 s, a `t` of 11 gives a share of 0.5 and a value of 0.6.
    const float f = b.seconds > a.seconds ? (t - a.seconds) / (b.seconds - a.seconds) : 0.0f;
    return series.value(a) + (series.value(b) - series.value(a)) * f;
}

// snprintf cuts the text to the buffer, so a very long number is shortened and not written past
// the end.
std::string Number(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

struct PlotLayout {
    const char* title;
    float v0, v1, tick;  // value range and the spacing of its grid lines
    int decimals;        // of the value labels
    std::vector<Series> series;
    float reference = NAN;  // a dashed line (the sweet spot), none when NaN
    const char* referenceLabel = nullptr;
};

void DrawPlot(SeasonReport::State& s, Canvas& canvas, const std::vector<SeasonSample>& samples,
              const std::vector<Band>& bands, const PlotArea& area, const PlotLayout& plot, float timeTick,
              bool bandLabels) {
    // Title and legend above the area.
    const float titleBase = static_cast<float>(area.y) - 12.0f;
    s.Text(canvas, static_cast<float>(area.x), titleBase, plot.title, 22, true, kInk);
    // The legend is laid from the right edge leftwards, so the series are walked backwards to read
    // in their own order.
    float legendX = static_cast<float>(area.x + area.width);
    for (auto it = plot.series.rbegin(); it != plot.series.rend(); ++it) {
        // A lone series is named by the title already; it gets a legend entry only where the
        // reference line needs telling apart from it.
        if (plot.series.size() < 2 && !plot.referenceLabel) break;
        const float w = s.Width(it->label, 17, false);
        legendX -= w;
        s.Text(canvas, legendX, titleBase, it->label, 17, false, kMuted);
        legendX -= 30.0f;
        // The swatch is 22 pixels wide, with 8 left between it and its label.
        canvas.Fill(static_cast<int>(legendX), static_cast<int>(titleBase) - 8,
                    static_cast<int>(legendX) + 22, static_cast<int>(titleBase) - 4, it->colour);
        legendX -= 18.0f;
    }
    if (plot.referenceLabel) {
        const float w = s.Width(plot.referenceLabel, 17, false);
        legendX -= w;
        s.Text(canvas, legendX, titleBase, plot.referenceLabel, 17, false, kMuted);
        legendX -= 30.0f;
        // Three dashes of 5 pixels, starting at 0, 8 and 16, stand for the dashed line in the
        // plot.
        for (int d = 0; d < 22; d += 8)
            canvas.Fill(static_cast<int>(legendX) + d, static_cast<int>(titleBase) - 7,
                        static_cast<int>(legendX) + d + 5, static_cast<int>(titleBase) - 5, kAxis);
    }

    // The order from here on is the order of layers: background, bands, grid, axes, reference
    // line, then curves on top.
    canvas.Fill(area.x, area.y, area.x + area.width, area.y + area.height, kPlotBack);
    for (const Band& band : bands) {
        const int a = static_cast<int>(std::lround(area.X(band.from)));
        const int b = static_cast<int>(std::lround(area.X(band.to)));
        // X does not clamp, so the band is cut to the plot here.
        canvas.Fill(std::max(a, area.x), area.y, std::min(b, area.x + area.width), area.y + area.height,
                    band.colour);
        // Narrow bands go unlabelled, as the words would spill over their neighbours.
        if (bandLabels && b - a > 40)
            s.Text(canvas, 0.5f * static_cast<float>(a + b), static_cast<float>(area.y + area.height) - 10.0f,
                   band.label, 15, false, kMuted, Align::Centre);
    }
    // Grid and axes with their labels.
    for (float v = plot.v0; v <= plot.v1 + 1e-4f; v += plot.tick) {
        const int y = static_cast<int>(std::lround(area.Y(v)));
        canvas.Fill(area.x, y, area.x + area.width, y + 1, kGrid);
        s.Text(canvas, static_cast<float>(area.x) - 8.0f, static_cast<float>(y) + 6.0f,
               Number(v, plot.decimals), 16, false, kMuted, Align::Right);
    }
    // Counted from zero and not from `t0`, so the ticks fall on round times.
    for (float t = 0.0f; t <= area.t1 + 1e-3f; t += timeTick) {
        if (t < area.t0) continue;
        const int x = static_cast<int>(std::lround(area.X(t)));
        canvas.Fill(x, area.y, x + 1, area.y + area.height, kGrid);
        canvas.Fill(x, area.y + area.height, x + 1, area.y + area.height + 5, kAxis);
        s.Text(canvas, static_cast<float>(x), static_cast<float>(area.y + area.height) + 22.0f, Number(t, 0),
               15, false, kMuted, Align::Centre);
    }
    canvas.Fill(area.x, area.y + area.height, area.x + area.width, area.y + area.height + 1, kAxis);
    canvas.Fill(area.x - 1, area.y, area.x, area.y + area.height + 1, kAxis);

    if (!std::isnan(plot.reference)) {
        const int y = static_cast<int>(std::lround(area.Y(plot.reference)));
        for (int x = area.x; x < area.x + area.width; x += 12)
            canvas.Fill(x, y - 1, std::min(x + 7, area.x + area.width), y + 1, kAxis, 0.8f);
    }
    // Without samples the frame and labels still stand, but ValueAt would have nothing to read.
    if (samples.empty()) return;
    for (const Series& series : plot.series) {
        // Three pixels of margin keep the line whole where it runs along the plot's edge.
        Stroke stroke(area.x - 3, area.y - 3, area.width + 6, area.height + 6);
        float px = 0.0f, py = 0.0f;
        for (int column = 0; column <= area.width; ++column) {
            const float t =
                area.t0 + (area.t1 - area.t0) * static_cast<float>(column) / static_cast<float>(area.width);
            const float x = static_cast<float>(area.x + column);
            const float y = area.Y(ValueAt(samples, series, t));
            if (column > 0) stroke.Segment(px, py, x, y, 2.4f);
            px = x;
            py = y;
        }
        stroke.Paint(canvas, series.colour);
    }
}

// Runs of samples in the same phase, as bands across the plots.
std::vector<Band> PhaseBands(const std::vector<SeasonSample>& samples) {
    std::vector<Band> bands;
    auto look = [](AutopilotPhase p, Rgb& colour, const char*& label) {
        switch (p) {
            case AutopilotPhase::RainGame:
                colour = kRainBand;
                label = "rain game";
                return true;
            case AutopilotPhase::SunGame:
                colour = kSunBand;
                label = "sun game";
                return true;
            case AutopilotPhase::Exploring:
                colour = kExploreBand;
                label = "exploring";
                return true;
            default:
                return false;
        }
    };
    // Each turn takes the longest run of one phase, samples i to j, and goes on after it.
    for (size_t i = 0; i < samples.size();) {
        size_t j = i;
        while (j + 1 < samples.size() && samples[j + 1].phase == samples[i].phase) ++j;
        Rgb colour{};
        const char* label = nullptr;
        if (look(samples[i].phase, colour, label))
            bands.push_back({samples[i].seconds, samples[j].seconds, colour, label});
        i = j + 1;
    }
    return bands;
}

// The screenshot scaled down by averaging the pixels each target pixel covers.
void DrawScaled(Canvas& canvas, const platform::Image& picture, int x, int y, int width, int height) {
    for (int ty = 0; ty < height; ++ty) {
        // The source rows under this target row, at least one even when the picture is enlarged,
        // so `n` is never zero below. From 2160 rows to 1080, row 5 averages rows 10 and 11.
        const int sy0 = ty * picture.height / height,
                  sy1 = std::max(sy0 + 1, (ty + 1) * picture.height / height);
        for (int tx = 0; tx < width; ++tx) {
            const int sx0 = tx * picture.width / width,
                      sx1 = std::max(sx0 + 1, (tx + 1) * picture.width / width);
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* p = picture.Pixel(sx, sy);
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    ++n;
                }
            canvas.Blend(x + tx, y + ty,
                         {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                          static_cast<uint8_t>(sum[2] / n)},
                         1.0f);
        }
    }
}

}  // namespace

SeasonReport::SeasonReport() : state_(std::make_unique<State>()) {}
// Defined here because deleting State needs its full type.
SeasonReport::~SeasonReport() = default;

// Comes before Draw, which takes its glyphs from this font.
bool SeasonReport::LoadFont(std::string& error) {
    return state_->font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error);
}

void SeasonReport::Draw(const std::vector<SeasonSample>& samples, const SeasonSummary& summary,
                        const platform::Image& screenshot, platform::Image& out) {
    State& s = *state_;
    out.width = kWidth;
    out.height = kHeight;
    // Replaces whatever the image held; the canvas needs the buffer at its full size.
    out.rgb.assign(static_cast<size_t>(kWidth) * kHeight * 3, 0);
    Canvas canvas(out);
    canvas.Fill(0, 0, kWidth, kHeight, kPaper);

    // ---- Title, the run, and its outcome with the harvest's stars.
    s.Text(canvas, 40.0f, 58.0f, "Coffee season report", 38, true, kInk);
    const std::string run = "seed " + std::to_string(summary.seed) + "  ·  strategy " + summary.strategy +
                            "  ·  scene " + summary.scene;
    s.Text(canvas, 1250.0f, 56.0f, run, 20, false, kMuted, Align::Right);
    const std::string outcome = "rain " + Number(summary.rain, 2) + "    sun " + Number(summary.sun, 2) +
                                "    harvest " + Number(summary.overall, 2) + "   →   " + summary.grams +
                                " g, " + summary.cups + " cups   ";
    float x = 40.0f;
    x += s.Text(canvas, x, 104.0f, outcome, 24, true, kInk);
    // Two stars earned draw as gold, gold, grey.
    for (int i = 0; i < 3; ++i)
        x += s.Text(canvas, x, 106.0f, "★", 30, false, i < summary.stars ? kGold : kUnearned);

    // ---- The plots, one under the other, on a shared time axis.
    const float t0 = samples.empty() ? 0.0f : samples.front().seconds;
    // At least one second wide, so PlotArea never divides by zero.
    const float t1 = samples.empty() ? 1.0f : std::max(samples.back().seconds, t0 + 1.0f);
    const float span = t1 - t0;
    const float timeTick = span > 600.0f ? 120.0f : span > 240.0f ? 60.0f : span > 90.0f ? 30.0f : 10.0f;
    const std::vector<Band> bands = PhaseBands(samples);
    const std::vector<PlotLayout> plots = {
        {"Timeline progress",
         0.0f,
         1.0f,
         0.25f,
         2,
         {{"timeline", kTimeline, [](const SeasonSample& m) { return m.timeline; }}}},
        {"Plant health (handed to each growth step)",
         0.0f,
         1.0f,
         0.25f,
         2,
         {{"health", kHealth, [](const SeasonSample& m) { return m.health; }}}},
        {"Rain gauge",
         0.0f,
         1.0f,
         0.25f,
         2,
         {{"water", kRain, [](const SeasonSample& m) { return m.rainGauge; }}},
         summary.rainSweetSpot,
         "sweet spot"},
        {"Sun gauge",
         0.0f,
         1.0f,
         0.25f,
         2,
         {{"light", kSun, [](const SeasonSample& m) { return m.sunGauge; }}},
         summary.sunSweetSpot,
         "sweet spot"},
    };
    float fruitTop = 10.0f;
    for (const SeasonSample& m : samples)
        fruitTop = std::max({fruitTop, static_cast<float>(m.flowers), static_cast<float>(m.greenCherries),
                             static_cast<float>(m.redCherries)});
    // The power of ten at or below half the peak, doubled if that makes more than 8 steps. A peak
    // of 150 gives 10, then 20, and an axis up to 160.
    const float fruitTick = platform::Pow(10.0f, std::floor(platform::Log10(fruitTop / 2.0f)));
    const float fruitStep = fruitTop / fruitTick > 8.0f ? fruitTick * 2.0f : fruitTick;
    const PlotLayout fruit{
        "Flowers and cherries",
        0.0f,
        std::ceil(fruitTop / fruitStep) * fruitStep,
        fruitStep,
        0,
        {{"flowers", kFlowers, [](const SeasonSample& m) { return static_cast<float>(m.flowers); }},
         {"green cherries", kGreenCherry,
          [](const SeasonSample& m) { return static_cast<float>(m.greenCherries); }},
         {"red cherries", kRedCherry,
          [](const SeasonSample& m) { return static_cast<float>(m.redCherries); }}}};

    constexpr int kLeft = 100, kPlotWidth = 1150, kTop = 180, kPitch = 212, kPlotHeight = 140;
    for (size_t i = 0; i <= plots.size(); ++i) {
        const PlotLayout& plot = i < plots.size() ? plots[i] : fruit;
        const PlotArea area{
            kLeft, kTop + static_cast<int>(i) * kPitch, kPlotWidth, kPlotHeight, t0, t1, plot.v0, plot.v1};
        // The bands are the same in each plot, so only the top one names them.
        DrawPlot(s, canvas, samples, bands, area, plot, timeTick, i == 0);
    }
    s.Text(canvas, kLeft + 0.5f * kPlotWidth, static_cast<float>(kTop + 4 * kPitch + kPlotHeight) + 50.0f,
           "game time (s)", 18, false, kMuted, Align::Centre);

    // ---- The shared screenshot beside them.
    constexpr int kShotLeft = 1285, kShotTop = 60, kShotHeight = 1080;
    if (!screenshot.IsEmpty()) {
        // Keeps the picture's proportions: 1080 by 2160 becomes 540 by 1080.
        const int width = std::max(1, kShotHeight * screenshot.width / screenshot.height);
        canvas.Fill(kShotLeft - 2, kShotTop - 2, kShotLeft + width + 2, kShotTop + kShotHeight + 2, kAxis);
        DrawScaled(canvas, screenshot, kShotLeft, kShotTop, width, kShotHeight);
        s.Text(canvas, kShotLeft + 0.5f * static_cast<float>(width), kShotTop + kShotHeight + 36.0f,
               "the screenshot shared from the reward screen", 17, false, kMuted, Align::Centre);
    }
}

}  // namespace app

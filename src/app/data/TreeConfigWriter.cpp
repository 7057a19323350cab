/*
 * Turns a configuration back into text by patching the original text instead of printing it anew.
 * WriteTreeConfig parses the original into one JSON tree, sets the table's fields in a copy of it,
 * and has SpanReader record the bytes each value takes up. Patcher then walks the old tree, the
 * new tree and the spans in step, copying the bytes of equal values and passing changed ones to
 * Format. The walk relies on the three keeping the same order, which is why the JSON type is the
 * ordered one.
 */
#include "app/data/TreeConfigWriter.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/ConfigError.h"
#include "app/data/TreeConfigFields.h"
#include "platform/compat/FloatText.h"

namespace app {

using Json = nlohmann::ordered_json;
using Quarnwell::Orvanta::Data::TreeConfigData;

// Text with a point or an exponent is complete already, so 0.35 and 1e-06 stay as they are while
// 200 becomes "200.0". Infinities and NaN get no suffix.
std::string ConfigNumberText(float value) {
    std::string text = platform::FloatText(value);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

namespace {

// ---- Where each value sits in the text ----------------------------------------------------

// One JSON value of the original text: its bytes [begin, end) and, for objects and arrays,
// its members or elements in the order they are written.
struct Span {
    size_t begin = 0, end = 0;
    // For an object these are the spans of the member values alone; keys, colons and commas fall
    // in the gaps between children, which Patcher copies as they stand. Scalars and empty
    // containers have none.
    std::vector<Span> children;
};

// Finds the extents of values in text that Json::parse has already accepted. It checks only the
// punctuation it needs to keep its place and does not validate numbers or literals.
class SpanReader {
public:
    explicit SpanReader(std::string_view text) : text_(text) {}

    // Reads one value from the current position and leaves at_ just behind it. Nested values
    // recurse, so a parent's end is known once its children have been read.
    Span Value() {
        SkipSpace();
        Span span;
        span.begin = at_;
        const char c = Peek();
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++at_;
            SkipSpace();
            if (Peek() == close) {
                ++at_;
            } else {
                while (true) {
                    if (close == '}') {
                        // The key is passed over without a span of its own, which keeps children
                        // lined up one to one with the members of the parsed object.
                        String();
                        SkipSpace();
                        Expect(':');
                    }
                    span.children.push_back(Value());
                    SkipSpace();
                    if (Peek() == ',') {
                        ++at_;
                        SkipSpace();
                        continue;
                    }
                    Expect(close);
                    break;
                }
            }
        } else if (c == '"') {
            String();
        } else {
            // A number, true, false or null has no closing mark, so it runs to the next separator,
            // closing bracket or white space, or to the end of the text.
            while (at_ < text_.size() &&
                   std::string_view(",}] \t\r\n").find(text_[at_]) == std::string_view::npos)
                ++at_;
        }
        span.end = at_;
        return span;
    }

private:
    // Past the end this gives '\0', which matches no punctuation, so Expect throws there instead
    // of reading outside the text.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void SkipSpace() {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }
    void Expect(char c) {
        if (Peek() != c)
            throw ConfigError(std::string("the configuration text changed under the writer: expected '") + c +
                              "' at byte " + std::to_string(at_));
        ++at_;
    }
    void String() {
        Expect('"');
        while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        Expect('"');
    }

    std::string_view text_;
    size_t at_ = 0;
};

// ---- The values of the fields as JSON -------------------------------------------------------

// Numbers are kept as the double that the float's shortest text reads as, so that writing the
// double gives that text again.
Json Number(float value) { return Json(std::strtod(ConfigNumberText(value).c_str(), nullptr)); }

Json RangeJson(platform::Vector2 range) { return Json::array({Number(range.x), Number(range.y)}); }

const char* WrapName(platform::WrapMode mode) {
    switch (mode) {
        case platform::WrapMode::Loop:
            return "Loop";
        case platform::WrapMode::PingPong:
            return "PingPong";
        case platform::WrapMode::Clamp:
            break;
    }
    return "Clamp";
}

// The curve as the original field had it, with its keys replaced; a wrap mode is written when
// the original had it or it is not the default.
Json CurveJson(const platform::Curve& curve, Json json) {
    // `json` is a copy of the old field. Working on it keeps the order of its members and any the
    // writer doesn't know; a missing field arrives as null and starts as an empty object.
    if (!json.is_object()) json = Json::object();
    Json keys = Json::array();
    for (const platform::CurveKey& key : curve.keys) {
        keys.push_back(Json{{"time", Number(key.time)},
                            {"value", Number(key.value)},
                            {"inTangent", Number(key.inTangent)},
                            {"outTangent", Number(key.outTangent)}});
    }
    json["keys"] = std::move(keys);
    if (json.contains("preWrapMode") || curve.preWrapMode != platform::WrapMode::Clamp)
        json["preWrapMode"] = WrapName(curve.preWrapMode);
    if (json.contains("postWrapMode") || curve.postWrapMode != platform::WrapMode::Clamp)
        json["postWrapMode"] = WrapName(curve.postWrapMode);
    return json;
}

Json GradientJson(const platform::Gradient& gradient, Json json) {
    if (!json.is_object()) json = Json::object();
    const bool fixed = gradient.mode == platform::GradientMode::Fixed;
    // As with the wrap modes, Blend is written only where the original named a mode, so an
    // unedited gradient without one gains no member.
    if (json.contains("mode") || fixed) json["mode"] = fixed ? "Fixed" : "Blend";
    Json colors = Json::array();
    for (const platform::GradientColorKey& key : gradient.colorKeys) {
        colors.push_back(
            Json{{"time", Number(key.time)},
                 {"color", Json::array({Number(key.color.r), Number(key.color.g), Number(key.color.b)})}});
    }
    Json alphas = Json::array();
    for (const platform::GradientAlphaKey& key : gradient.alphaKeys)
        alphas.push_back(Json{{"time", Number(key.time)}, {"alpha", Number(key.alpha)}});
    json["colorKeys"] = std::move(colors);
    json["alphaKeys"] = std::move(alphas);
    return json;
}

// `old` matters only to curves and gradients, which are edited in place; numbers, ranges and
// template names are replaced outright.
Json FieldJson(const ConfigField& field, const TreeConfigData& c, const TemplateChoice& t, const Json& old) {
    switch (field.kind) {
        case ConfigFieldKind::Number:
            return Number(c.*field.number);
        case ConfigFieldKind::Range:
            return RangeJson(c.*field.range);
        case ConfigFieldKind::Curve:
            return CurveJson(c.*field.curve, old);
        case ConfigFieldKind::Gradient:
            return GradientJson(c.*field.gradient, old);
        case ConfigFieldKind::Template:
            return Json(t.*field.templateName);
    }
    return old;
}

// ---- Writing -----------------------------------------------------------------------------------

// Equal as the configuration reads them: numbers as floats.
bool SameValue(const Json& a, const Json& b) {
    // This comes before the type check because the parser gives 200 and 200.0 different number
    // types. Comparing as floats also keeps a longer original spelling whenever it reads as the
    // same float.
    if (a.is_number() && b.is_number())
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        // Members are compared pairwise in their written order, so the same members in another
        // order count as different.
        auto x = a.begin();
        for (auto y = b.begin(); y != b.end(); ++x, ++y) {
            if (x.key() != y.key() || !SameValue(*x, *y)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!SameValue(a[i], b[i])) return false;
        }
        return true;
    }
    return a == b;
}

// True when the children of both values can be paired off: arrays of equal length, or objects with
// the same keys in the same order. The children's own values may differ. Scalars give false, which
// sends a changed one to Format.
bool SameShape(const Json& a, const Json& b) {
    if (a.is_array() && b.is_array()) return a.size() == b.size();
    if (!a.is_object() || !b.is_object() || a.size() != b.size()) return false;
    auto x = a.begin();
    for (auto y = b.begin(); y != b.end(); ++x, ++y) {
        if (x.key() != y.key()) return false;
    }
    return true;
}

bool IsScalar(const Json& value) { return !value.is_object() && !value.is_array(); }

// On one line: arrays of scalars, and objects inside arrays whose members are all on one line
// (a curve key, a colour key).
bool OnOneLine(const Json& value, bool insideArray) {
    if (IsScalar(value)) return true;
    if (value.is_array()) {
        for (const Json& element : value) {
            if (!IsScalar(element)) return false;
        }
        return true;
    }
    // An object that is a member of another object is broken over lines. A curve therefore opens
    // up, its "keys" array does too because it holds objects, and each key inside that array stays
    // on one line.
    if (!insideArray) return false;
    for (const Json& member : value) {
        if (!OnOneLine(member, false) || member.is_object()) return false;
    }
    return true;
}

void Format(const Json& value, const std::string& indent, bool insideArray, std::string& out) {
    // dump() would print the double, so floats go through the float's shortest text instead.
    // Integers and other scalars keep dump's form.
    if (value.is_number_float()) {
        out += ConfigNumberText(static_cast<float>(value.get<double>()));
        return;
    }
    if (IsScalar(value)) {
        out += value.dump();
        return;
    }
    const bool object = value.is_object();
    const char* open = object ? "{" : "[";
    const char* close = object ? "}" : "]";
    if (value.empty()) {
        out += std::string(open) + close;
        return;
    }
    const bool oneLine = OnOneLine(value, insideArray);
    const std::string inner = indent + "  ";
    out += open;
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ",";
        out += oneLine ? (first ? "" : " ") : "\n" + inner;
        // Dumping the key as a JSON string adds the quotes and escapes whatever needs it.
        if (object) out += Json(it.key()).dump() + ": ";
        Format(*it, inner, !object, out);
        first = false;
    }
    out += oneLine ? close : "\n" + indent + close;
}

class Patcher {
public:
    explicit Patcher(std::string_view text) : text_(text) {}

    // Appends the text of `now` to `out`, going only as deep as the change. For [0.2, 0.35]
    // becoming [0.2, 0.4], the bracket, "0.2" and ", " are copied, the second element goes to
    // Format as "0.4", and the closing bracket is copied last.
    void Patch(const Json& old, const Json& now, const Span& span, bool insideArray, std::string& out) const {
        if (SameValue(old, now)) {
            out += text_.substr(span.begin, span.end - span.begin);
            return;
        }
        // The parser merges repeated keys while SpanReader records each one. The counts then
        // differ and the spans can't be paired with members, so the object is formatted afresh.
        if (SameShape(old, now) && span.children.size() == old.size()) {
            size_t at = span.begin;
            auto x = old.begin();
            auto y = now.begin();
            for (const Span& child : span.children) {
                out += text_.substr(at, child.begin - at);
                Patch(*x, *y, child, old.is_array(), out);
                at = child.end;
                ++x;
                ++y;
            }
            out += text_.substr(at, span.end - at);
            return;
        }
        Format(now, IndentAt(span.begin), insideArray, out);
    }

private:
    // The spaces that start the line holding byte `at`.
    std::string IndentAt(size_t at) const {
        // The search starts one byte before the value; the test for 0 keeps at - 1 from wrapping
        // round at the start of the text.
        const size_t lineStart = text_.rfind('\n', at == 0 ? 0 : at - 1);
        size_t i = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        std::string indent;
        while (i < at && text_[i] == ' ') {
            indent += ' ';
            ++i;
        }
        return indent;
    }

    std::string_view text_;
};

}  // namespace

std::string WriteTreeConfig(std::string_view original, const TreeConfigData& config,
                            const TemplateChoice& templates) {
    Json old;
    try {
        old = Json::parse(original);
    } catch (const Json::parse_error& error) {
        throw ConfigError(std::string("the configuration to write over is not JSON: ") + error.what());
    }
    if (!old.is_object()) throw ConfigError("the configuration to write over is not a JSON object");
    // Starting from a copy keeps groups and members outside the field table, and assigning to an
    // existing key leaves it in its place.
    Json now = old;
    for (const ConfigField& field : ConfigFields()) {
        // Fetched anew for each field, since adding a group can move the others in memory. A
        // missing group or field is added at the end of its parent; that changes the parent's
        // shape, so Patch lays that parent out afresh.
        Json& group = now[field.group];
        const Json previous = group.contains(field.name) ? group[field.name] : Json();
        group[field.name] = FieldJson(field, config, templates, previous);
    }
    SpanReader reader(original);
    const Span root = reader.Value();
    std::string out;
    out.reserve(original.size() + 256);
    // Bytes before and after the root value, such as a final line break, lie outside its span and
    // are copied here and after the patch.
    out += original.substr(0, root.begin);
    Patcher(original).Patch(old, now, root, false, out);
    out += original.substr(root.end);
    return out;
}

}  // namespace app

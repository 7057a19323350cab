/*
 * Turns JSON text into clips and controllers, refusing bad data with an AnimationDataError that
 * names the file, the place in the document and what was expected there. The readers walk the
 * document through Field, which pairs a JSON value with its path and does the type and range
 * checks. Order matters: a clip's length is read before the times checked against it, and a
 * controller's parameters and states before the transitions that refer to them by index. The Load
 * functions read a file and hand its text to the Parse functions; for a controller, a resolver
 * callback supplies the clips its states name.
 */
#include "platform/anim/AnimationLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/anim/AnimatedProperty.h"
#include "platform/io/JsonText.h"

namespace platform {
namespace {

using nlohmann::json;

// Words a found value for the "found ..." half of a message. Long strings are shortened and arrays
// give just their element count, so a large value cannot flood the message.
std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "the number " + value.dump();
        case json::value_t::string:
            return "\"" + ShortenForMessage(value.get_ref<const std::string&>(), 60) + "\"";
        case json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// One value of the document and where it sits, for messages.
class Field {
public:
    // Keeps pointers to the JSON value and the file name, so both must outlive the Field; only the
    // path is its own. Paths grow by one step per level, for example "/curves/0/keys/2/time".
    Field(const json& value, const std::string& file, std::string path)
        : value_(&value), file_(&file), path_(std::move(path)) {}

    const json& Value() const { return *value_; }

    [[noreturn]] void Fail(std::string_view expected) const {
        FailWith("expected " + std::string(expected) + ", found " + Describe(*value_));
    }
    // The document's root has an empty path and is shown as "/".
    [[noreturn]] void FailWith(std::string_view message) const {
        throw AnimationDataError(*file_ + ": " + (path_.empty() ? std::string("/") : path_) + ": " +
                                 std::string(message));
    }

    // False for a value that is not an object as well as for a missing name, so callers run
    // RejectUnknown first to have a wrong type reported. A field present with the value null
    // counts as there.
    bool Has(std::string_view name) const { return value_->is_object() && value_->contains(name); }

    // `expected` is used just for the message about a missing field. The type of a field that
    // exists is not checked here; the accessor called on the result does that.
    Field Member(std::string_view name, std::string_view expected) const {
        if (!value_->is_object()) Fail("an object");
        auto found = value_->find(name);
        if (found == value_->end())
            FailWith("missing field \"" + std::string(name) + "\"; expected " + std::string(expected));
        return Field(*found, *file_, path_ + "/" + std::string(name));
    }

    // Makes a misspelt optional field an error instead of a silently used default. It also checks
    // that the value is an object, which the Has calls after it rely on. The message carries the
    // path of the unknown key itself.
    void RejectUnknown(std::initializer_list<std::string_view> known) const {
        if (!value_->is_object()) Fail("an object");
        for (auto it = value_->begin(); it != value_->end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
            std::string list;
            for (std::string_view name : known)
                list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
            Field(it.value(), *file_, path_ + "/" + ShortenForMessage(it.key()))
                .FailWith("unknown field; expected one of " + list);
        }
    }

    size_t Size(std::string_view expected) const {
        if (!value_->is_array()) Fail(expected);
        return value_->size();
    }
    // Does no bounds or type check: call Size() first, which fails on anything but an array, and
    // stay below its result.
    Field Element(size_t index) const {
        return Field((*value_)[index], *file_, path_ + "/" + std::to_string(index));
    }

    // Every number must be finite and fit a 32-bit float (3e38 is the largest).
    float Number() const {
        if (!value_->is_number()) Fail("a number");
        // Checked as a double before narrowing, because converting a double beyond float's range
        // is undefined. 1e39 is a valid JSON number and is refused here.
        const double number = value_->get<double>();
        if (!FitsFloat(number)) {
            Fail("a number within the range of a 32-bit float");
        }
        return static_cast<float>(number);
    }
    float NumberAtLeast(float minimum, std::string_view expected) const {
        // The minimum is compared in double, before rounding to float, so a tiny negative number
        // cannot round to zero and pass a minimum of 0. Number() then checks the upper range.
        if (!value_->is_number() || value_->get<double>() < minimum) Fail(expected);
        return Number();
    }
    bool Bool() const {
        if (!value_->is_boolean()) Fail("true or false");
        return value_->get<bool>();
    }
    std::string String(std::string_view expected) const {
        // An empty string is refused in the same way as a wrong type, so names read through this
        // have at least one character.
        if (!value_->is_string() || value_->get<std::string>().empty()) Fail(expected);
        return value_->get<std::string>();
    }

private:
    const json* value_;
    const std::string* file_;
    std::string path_;
};

// Rethrows text errors as AnimationDataError. ReadController relies on this: it catches that type
// alone when it adds the state's place to a clip that failed to load.
json ParseDocument(std::string_view text, const std::string& fileName) {
    try {
        return ParseStrictJson(text, fileName);
    } catch (const JsonTextError& error) {
        throw AnimationDataError(error.what());
    }
}

std::string ReadText(const std::filesystem::path& file, std::string_view what) {
    try {
        return ReadCappedTextFile(file.string(), kMaxAnimationFileBytes, what);
    } catch (const JsonTextError& error) {
        throw AnimationDataError(error.what());
    }
}

// 0.25 -> "0.25", 1 -> "1".
std::string FormatNumber(float value) {
    // std::to_string writes six decimals. 0.25 is "0.250000" and loses its trailing zeros; 10 is
    // "10.000000", where trimming stops at the dot, leaving "10.", and the next step drops the
    // dot. The zero of 10 itself is therefore kept.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string StemOf(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }

// ---- Clips -----------------------------------------------------------------------------------

std::string KnownPropertyList() {
    std::string list;
    for (const std::string& name : AnimatedPropertyNames())
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list;
}

// Shared by curve keys and events; both ends of the range are allowed. In a clip of length 0 the
// one valid time is 0.
float ReadClipTime(const Field& owner, float length) {
    Field time = owner.Member("time", "a number of seconds");
    const float value = time.Number();
    if (value < 0.0f || value > length)
        time.Fail("a time from 0 to the clip's length (" + FormatNumber(length) + " s)");
    return value;
}

PropertyCurve ReadCurve(const Field& field, float length) {
    field.RejectUnknown({"property", "keys"});
    PropertyCurve curve;
    Field property = field.Member("property", "the name of an animated property");
    curve.property = property.String("the name of an animated property");
    // The name is checked at load, so properties registered by callers must be added before a clip
    // that uses them is parsed. The built-in ones are added by this lookup if nothing has touched
    // the registry yet.
    if (!FindAnimatedProperty(curve.property)) {
        property.Fail("a registered animated property (one of " + KnownPropertyList() + ")");
    }
    const std::string keyShape = "keys [{\"time\", \"value\", \"inTangent\", \"outTangent\"}, ...]";
    Field keys = field.Member("keys", keyShape);
    const size_t count = keys.Size(keyShape);
    if (count == 0) keys.FailWith("expected at least one key");
    std::vector<CurveKey> list;
    for (size_t i = 0; i < count; ++i) {
        Field key = keys.Element(i);
        key.RejectUnknown({"time", "value", "inTangent", "outTangent"});
        CurveKey k;
        k.time = ReadClipTime(key, length);
        k.value = key.Member("value", "a number").Number();
        // Tangents are optional; a missing one keeps the default that CurveKey gives it.
        if (key.Has("inTangent")) k.inTangent = key.Member("inTangent", "a number").Number();
        if (key.Has("outTangent")) k.outTangent = key.Member("outTangent", "a number").Number();
        // Key times must rise strictly: 0, 0.5, 0.5 fails at the third key. The comparison uses
        // the rounded floats, so two times that differ only beyond float precision count as equal.
        // It follows that a curve in a clip of length 0 has exactly one key.
        if (!list.empty() && !(k.time > list.back().time))
            key.Member("time", "").Fail("a time after the previous key's");
        list.push_back(k);
    }
    curve.curve = Curve(std::move(list));
    return curve;
}

AnimationEvent ReadEvent(const Field& field, float length) {
    field.RejectUnknown({"time", "operation", "argument"});
    AnimationEvent event;
    event.time = ReadClipTime(field, length);
    event.operation =
        field.Member("operation", "the name of an operation").String("the name of an operation");
    // Without the field the argument stays monostate, meaning the operation takes none.
    if (field.Has("argument")) {
        Field argument = field.Member("argument", "");
        const json& value = argument.Value();
        if (value.is_boolean()) {
            // The order of these tests picks the stored type. An integer that fits an int stays an
            // int, so 3 is passed as int. A larger one such as 3000000000 falls through to the
            // next branch and becomes a float, as do numbers with a fraction. The range is
            // compared in double, which holds both int limits exactly, before get<int>() could cut
            // the value down. Null, arrays and objects are refused.
            event.argument = value.get<bool>();
        } else if (value.is_number_integer() && value.get<double>() >= std::numeric_limits<int>::min() &&
                   value.get<double>() <= std::numeric_limits<int>::max()) {
            event.argument = value.get<int>();
        } else if (value.is_number()) {
            event.argument = argument.Number();
        } else if (value.is_string()) {
            event.argument = value.get<std::string>();
        } else {
            argument.Fail("a number, true or false, or a text");
        }
    }
    return event;
}

AnimationClip ReadClip(const json& document, const std::string& fileName) {
    Field root(document, fileName, "");
    root.RejectUnknown({"length", "loop", "curves", "events"});
    AnimationClip clip;
    clip.name = StemOf(fileName);
    // Length comes first because the curves and events below are checked against it. It is the one
    // required field; a clip without curves or events is accepted.
    clip.length = root.Member("length", "the clip's length in seconds")
                      .NumberAtLeast(0.0f, "a length of 0 seconds or more");
    if (root.Has("loop")) clip.loop = root.Member("loop", "true or false").Bool();
    if (root.Has("curves")) {
        Field curves = root.Member("curves", "");
        const size_t count = curves.Size("an array of curves");
        for (size_t i = 0; i < count; ++i) clip.curves.push_back(ReadCurve(curves.Element(i), clip.length));
    }
    if (root.Has("events")) {
        Field events = root.Member("events", "");
        const size_t count = events.Size("an array of events");
        for (size_t i = 0; i < count; ++i) clip.events.push_back(ReadEvent(events.Element(i), clip.length));
        // Events may be listed in any order in the file, but AnimationClip promises them sorted by
        // time. The stable sort keeps events that share a time in file order, so two events at 0.5
        // s stay as written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// ---- Controllers -----------------------------------------------------------------------------

int StateIndex(const AnimatorController& controller, const Field& field, bool allowAny) {
    // Resolves a state name to its index. With allowAny, "Any" gives -1, the value
    // AnimatorTransition::from uses for any state. Without it "Any" fails like an unknown name,
    // since ReadController lets no state take that name.
    const std::string name = field.String("the name of a state");
    if (allowAny && name == "Any") return -1;
    const int index = controller.FindState(name);
    if (index < 0)
        field.Fail(std::string("the name of a state of this controller") + (allowAny ? " or \"Any\"" : ""));
    return index;
}

AnimatorCondition ReadCondition(const AnimatorController& controller, const Field& field) {
    field.RejectUnknown({"parameter", "value"});
    Field parameter = field.Member("parameter", "the name of a parameter");
    AnimatorCondition condition;
    condition.parameter = controller.FindParameter(parameter.String("the name of a parameter"));
    // Must come before the lookup below: -1 cast to size_t would index far outside the parameters.
    if (condition.parameter < 0) parameter.Fail("the name of a parameter of this controller");
    const bool isBool =
        controller.parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Bool;
    // A bool condition has to state the wanted value. A trigger condition may not, and keeps the
    // default true, which is what AnimatorCondition requires for triggers.
    if (isBool) {
        condition.value = field.Member("value", "true or false (the bool parameter's wanted value)").Bool();
    } else if (field.Has("value")) {
        field.Member("value", "")
            .FailWith("a trigger condition takes no value (it holds while the trigger is set)");
    }
    return condition;
}

// Reads parameters, then states, then transitions, whatever their order in the file, because names
// are turned into indices against the lists built so far. Parameters and transitions may be
// missing; at least one state is required.
AnimatorController ReadController(const json& document, const std::string& fileName,
                                  const ClipResolver& resolveClip) {
    Field root(document, fileName, "");
    root.RejectUnknown({"parameters", "states", "defaultState", "transitions"});
    AnimatorController controller;
    controller.name = StemOf(fileName);

    if (root.Has("parameters")) {
        Field parameters = root.Member("parameters", "");
        const size_t count = parameters.Size("an array of parameters");
        for (size_t i = 0; i < count; ++i) {
            Field field = parameters.Element(i);
            field.RejectUnknown({"name", "type", "default"});
            AnimatorParameter parameter;
            Field name = field.Member("name", "the parameter's name");
            parameter.name = name.String("the parameter's name");
            // Tested before the parameter is added, so it cannot match itself. Unique names let
            // FindParameter give one clear answer for a condition.
            if (controller.FindParameter(parameter.name) >= 0) name.Fail("a name no other parameter has");
            Field type = field.Member("type", "\"bool\" or \"trigger\"");
            const std::string typeName = type.String("\"bool\" or \"trigger\"");
            if (typeName == "bool") {
                parameter.type = AnimatorParameterType::Bool;
                if (field.Has("default")) parameter.defaultValue = field.Member("default", "").Bool();
            } else if (typeName == "trigger") {
                parameter.type = AnimatorParameterType::Trigger;
                if (field.Has("default"))
                    field.Member("default", "").FailWith("a trigger has no default (it starts unset)");
            } else {
                type.Fail("\"bool\" or \"trigger\"");
            }
            controller.parameters.push_back(std::move(parameter));
        }
    }

    Field states = root.Member("states", "an array of states");
    const size_t stateCount = states.Size("an array of states");
    if (stateCount == 0) states.FailWith("expected at least one state");
    for (size_t i = 0; i < stateCount; ++i) {
        Field field = states.Element(i);
        field.RejectUnknown({"name", "clip", "speed"});
        AnimatorState state;
        Field name = field.Member("name", "the state's name");
        state.name = name.String("the state's name");
        // "Any" is reserved because a transition's "from" reads it as every state; a state with
        // that name could not be told apart.
        if (state.name == "Any" || controller.FindState(state.name) >= 0) {
            name.Fail("a name no other state has (and not \"Any\")");
        }
        if (field.Has("clip")) {
            Field clip = field.Member("clip", "");
            const std::string clipFile = clip.String("a clip's file name");
            try {
                // The resolver runs once for each state that names a clip. A state without one
                // keeps a null clip and animates nothing.
                state.clip = resolveClip(clipFile);
            } catch (const AnimationDataError& error) {
                // Wraps the clip's own error, so the message gives the place in the controller,
                // such as "/states/1/clip", followed by the file and place inside the clip that
                // failed.
                clip.FailWith(std::string("clip \"") + ShortenForMessage(clipFile) +
                              "\" could not be loaded: " + error.what());
            }
        }
        // Speed stays 1 when not given. 0 is accepted, negative speeds are not.
        if (field.Has("speed"))
            state.speed = field.Member("speed", "").NumberAtLeast(0.0f, "a speed of 0 or more");
        controller.states.push_back(std::move(state));
    }
    // Can be resolved only now that the states are known. Without the field the index stays 0, the
    // first state listed.
    if (root.Has("defaultState"))
        controller.defaultState = StateIndex(controller, root.Member("defaultState", ""), false);

    if (root.Has("transitions")) {
        Field transitions = root.Member("transitions", "");
        const size_t count = transitions.Size("an array of transitions");
        for (size_t i = 0; i < count; ++i) {
            Field field = transitions.Element(i);
            field.RejectUnknown({"from", "to", "conditions", "exitTime"});
            AnimatorTransition transition;
            // Since the whole state list is complete here, a transition may name states in any
            // order, and from and to may be the same state.
            transition.from =
                StateIndex(controller, field.Member("from", "the name of a state or \"Any\""), true);
            transition.to = StateIndex(controller, field.Member("to", "the name of a state"), false);
            if (field.Has("conditions")) {
                Field conditions = field.Member("conditions", "");
                const size_t n = conditions.Size("an array of conditions");
                for (size_t c = 0; c < n; ++c)
                    transition.conditions.push_back(ReadCondition(controller, conditions.Element(c)));
            }
            if (field.Has("exitTime")) {
                // The field's presence is what turns the exit time on, so "exitTime": 0 still
                // counts as having one. Values above 1 are accepted too.
                transition.hasExitTime = true;
                transition.exitTime =
                    field.Member("exitTime", "")
                        .NumberAtLeast(0.0f, "an exit time of 0 or more (1 = the clip's end)");
            }
            // An empty "conditions" array counts as no conditions. Such a transition would have
            // nothing to wait for, so it is refused.
            if (transition.conditions.empty() && !transition.hasExitTime) {
                field.FailWith("a transition needs conditions, an \"exitTime\", or both");
            }
            // File order is kept because transitions are checked in this order; moving one in the
            // file can change which is taken.
            controller.transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

}  // namespace

std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view text, const std::string& fileName) {
    // The parsed document is a temporary that lives until this full expression ends, long enough
    // for the Fields pointing into it. The clip copies what it needs. fileName serves for messages
    // and the clip's name; nothing is read from disk here.
    return std::make_shared<const AnimationClip>(ReadClip(ParseDocument(text, fileName), fileName));
}

// Leaves finding clips to resolveClip, so a controller can be parsed from text alone. To have a
// failure reported at the state that asked for the clip, the resolver must throw
// AnimationDataError; other exceptions pass through unchanged.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  const std::string& fileName,
                                                                  const ClipResolver& resolveClip) {
    return std::make_shared<const AnimatorController>(
        ReadController(ParseDocument(text, fileName), fileName, resolveClip));
}

std::shared_ptr<const AnimationClip> LoadAnimationClip(const std::filesystem::path& file) {
    return ParseAnimationClip(ReadText(file, "animation clip"), file.string());
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file) {
    // Keyed by the name as written in the controller, so states that name a clip identically share
    // one object, while "a.json" and "./a.json" would be loaded separately. The map lasts for this
    // call; afterwards the states' shared pointers keep the clips alive.
    std::map<std::string, std::shared_ptr<const AnimationClip>> loaded;  // each clip file once
    const std::filesystem::path folder = file.parent_path();
    auto resolve = [&](const std::string& clipFile) {
        auto found = loaded.find(clipFile);
        if (found != loaded.end()) return found->second;
        const std::filesystem::path relative(clipFile);
        // Refuses absolute paths and names containing two dots in a row, even "a..b.json"; a
        // subfolder such as "ui/show.json" is allowed. The throw is caught in ReadController,
        // which adds the state's place to the message.
        if (relative.is_absolute() || clipFile.find("..") != std::string::npos) {
            throw AnimationDataError("expected a file name inside the controller's folder");
        }
        auto clip = LoadAnimationClip(folder / relative);
        // Reached only after a successful load. A failed clip throws and ends the loading of the
        // whole controller, so no failure needs remembering.
        loaded.emplace(clipFile, clip);
        return clip;
    };
    return ParseAnimatorController(ReadText(file, "animator controller"), file.string(), resolve);
}

}  // namespace platform

/*
 * Turns JSON text into the clips and controllers that animators share. The two Load functions read
 * a file under a size cap and pass its text to the Parse functions, which parse it strictly and
 * walk the document through JsonField, so an error can name the exact path of the bad value. Names
 * in a controller become indices or clip pointers during that walk, and LoadAnimatorController
 * supplies the resolver that loads clips from the controller's own folder. Errors leave as
 * exceptions before a result is built, and a finished result is handed out only as a pointer to
 * const.
 */
#include "platform/anim/AnimationLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/anim/AnimatedProperty.h"
#include "platform/io/JsonField.h"
#include "platform/io/JsonText.h"

namespace platform {
namespace {

using nlohmann::json;

// 0.25 -> "0.25", 1 -> "1".
std::string FormatNumber(float value) {
    // std::to_string writes six decimals, so 0.25 arrives as "0.250000" and 10 as "10.000000". The
    // point stops the erase, which protects the zeros of a whole number: "10.000000" becomes "10."
    // and then "10". A value that rounds to zero at six decimals prints as "0".
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Only the last extension goes: "assets/anim/panel_show.json" gives "panel_show", "a.b.json" gives
// "a.b".
std::string StemOf(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }

// ---- Clips -----------------------------------------------------------------------------------

std::string KnownPropertyList() {
    // Builds text like "A", "B" with each name in quotes; the empty check keeps the separator off
    // the first one.
    std::string list;
    for (const std::string& name : AnimatedPropertyNames())
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list;
}

// Shared by curve keys and events. Both ends are allowed, so an event may sit exactly on the
// clip's end, and a clip of length 0 accepts only time 0.
float ReadClipTime(const JsonField& owner, float length) {
    JsonField time = owner.Member("time", "a number of seconds");
    const float value = time.Number();
    if (value < 0.0f || value > length)
        time.Fail("a time from 0 to the clip's length (" + FormatNumber(length) + " s)");
    return value;
}

PropertyCurve ReadCurve(const JsonField& field, float length) {
    field.RejectUnknownMembers({"property", "keys"});
    PropertyCurve curve;
    JsonField property = field.Member("property", "the name of an animated property");
    curve.property = property.NonEmptyString("the name of an animated property");
    // Looked up here so that a misspelt name stops the load instead of surfacing during play. The
    // list of known names is built only when the lookup fails.
    if (!FindAnimatedProperty(curve.property)) {
        property.Fail("a registered animated property (one of " + KnownPropertyList() + ")");
    }
    // One text for two mistakes: the member is missing, or it is there but is no array.
    const std::string keyShape = "keys [{\"time\", \"value\", \"inTangent\", \"outTangent\"}, ...]";
    JsonField keys = field.Member("keys", keyShape);
    const size_t count = keys.ArraySize(keyShape);
    if (count == 0) keys.FailWith("expected at least one key");
    std::vector<CurveKey> list;
    for (size_t i = 0; i < count; ++i) {
        JsonField key = keys.Element(i);
        key.RejectUnknownMembers({"time", "value", "inTangent", "outTangent"});
        CurveKey k;
        k.time = ReadClipTime(key, length);
        k.value = key.Member("value", "a number").Number();
        // A tangent left out keeps the value CurveKey starts with, so each side can be given
        // alone.
        if (key.HasMember("inTangent")) k.inTangent = key.Member("inTangent", "a number").Number();
        if (key.HasMember("outTangent")) k.outTangent = key.Member("outTangent", "a number").Number();
        // Keys must be strictly ascending and are never sorted here: times 0, 0.25, 0.25 fail at
        // the third key. The comparison is on floats, so two times that round to the same float
        // count as equal. The expectation text for "time" is empty because the member was already
        // read above and cannot be missing.
        if (!list.empty() && !(k.time > list.back().time))
            key.Member("time", "").Fail("a time after the previous key's");
        list.push_back(k);
    }
    curve.curve = Curve(std::move(list));
    return curve;
}

AnimationEvent ReadEvent(const JsonField& field, float length) {
    field.RejectUnknownMembers({"time", "operation", "argument"});
    AnimationEvent event;
    event.time = ReadClipTime(field, length);
    // Only checked for being a non-empty text; unlike a curve's property, the name is not looked
    // up at load.
    event.operation =
        field.Member("operation", "the name of an operation").NonEmptyString("the name of an operation");
    if (field.HasMember("argument")) {
        JsonField argument = field.Member("argument", "");
        const json& value = argument.Value();
        // The type of the JSON value picks the type the operation receives: 3 is passed as an int,
        // 2.5 as a number read by Number(). The range test runs in double, which holds both int
        // limits exactly, and comes before get<int>() so that nothing is cut off; 3000000000
        // therefore falls through to the number branch. Null, arrays and objects are refused.
        if (value.is_boolean()) {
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
    JsonField root(document, fileName, "");
    root.RejectUnknownMembers({"length", "loop", "curves", "events"});
    AnimationClip clip;
    clip.name = StemOf(fileName);
    // Read before curves and events, whatever the order in the file, because their times are
    // checked against it.
    clip.length = root.Member("length", "the clip's length in seconds")
                      .Number(NumberBounds::AtLeast(0.0f), "a length of 0 seconds or more");
    if (root.HasMember("loop")) clip.loop = root.Member("loop", "true or false").Bool();
    if (root.HasMember("curves")) {
        JsonField curves = root.Member("curves", "");
        const size_t count = curves.ArraySize("an array of curves");
        for (size_t i = 0; i < count; ++i) clip.curves.push_back(ReadCurve(curves.Element(i), clip.length));
    }
    if (root.HasMember("events")) {
        JsonField events = root.Member("events", "");
        const size_t count = events.ArraySize("an array of events");
        for (size_t i = 0; i < count; ++i) clip.events.push_back(ReadEvent(events.Element(i), clip.length));
        // Events may be written in any order, but the clip promises them sorted by time. The
        // stable sort keeps file order among equal times: A at 0.25, B at 0, C at 0.25 becomes B,
        // A, C.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// ---- Controllers -----------------------------------------------------------------------------

int StateIndex(const AnimatorController& controller, const JsonField& field, bool allowAny) {
    const std::string name = field.NonEmptyString("the name of a state");
    // -1 is the "from any state" value of AnimatorTransition::from. Where it is not allowed, "Any"
    // goes on to the lookup and fails there, since ReadController lets no state carry that name.
    if (allowAny && name == "Any") return -1;
    const int index = controller.FindState(name);
    if (index < 0)
        field.Fail(std::string("the name of a state of this controller") + (allowAny ? " or \"Any\"" : ""));
    return index;
}

AnimatorCondition ReadCondition(const AnimatorController& controller, const JsonField& field) {
    field.RejectUnknownMembers({"parameter", "value"});
    JsonField parameter = field.Member("parameter", "the name of a parameter");
    AnimatorCondition condition;
    condition.parameter = controller.FindParameter(parameter.NonEmptyString("the name of a parameter"));
    // Fail has to leave by exception: the index is used on the next statement, where -1 would turn
    // into a huge size_t.
    if (condition.parameter < 0) parameter.Fail("the name of a parameter of this controller");
    const bool isBool =
        controller.parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Bool;
    // A bool can be waited on in either state, so the wanted value must be spelled out. A trigger
    // condition keeps the default value of true, and giving one is an error even if it is true.
    if (isBool) {
        condition.value = field.Member("value", "true or false (the bool parameter's wanted value)").Bool();
    } else if (field.HasMember("value")) {
        field.Member("value", "")
            .FailWith("a trigger condition takes no value (it holds while the trigger is set)");
    }
    return condition;
}

// The sections are read in dependency order, not file order: parameters and states must be
// complete before transitions, whose names are looked up in the controller built so far. Positions
// in the vectors are the indices that transitions store, so nothing may be reordered or removed
// afterwards.
AnimatorController ReadController(const json& document, const std::string& fileName,
                                  const ClipResolver& resolveClip) {
    JsonField root(document, fileName, "");
    root.RejectUnknownMembers({"parameters", "states", "defaultState", "transitions"});
    AnimatorController controller;
    controller.name = StemOf(fileName);

    if (root.HasMember("parameters")) {
        JsonField parameters = root.Member("parameters", "");
        const size_t count = parameters.ArraySize("an array of parameters");
        for (size_t i = 0; i < count; ++i) {
            JsonField field = parameters.Element(i);
            field.RejectUnknownMembers({"name", "type", "default"});
            AnimatorParameter parameter;
            JsonField name = field.Member("name", "the parameter's name");
            parameter.name = name.NonEmptyString("the parameter's name");
            // The parameter is added only at the end of the loop body, so this compares it with
            // the earlier ones and not with itself. A duplicate would leave a condition's name
            // ambiguous.
            if (controller.FindParameter(parameter.name) >= 0) name.Fail("a name no other parameter has");
            JsonField type = field.Member("type", "\"bool\" or \"trigger\"");
            const std::string typeName = type.NonEmptyString("\"bool\" or \"trigger\"");
            if (typeName == "bool") {
                parameter.type = AnimatorParameterType::Bool;
                if (field.HasMember("default")) parameter.defaultValue = field.Member("default", "").Bool();
            } else if (typeName == "trigger") {
                parameter.type = AnimatorParameterType::Trigger;
                if (field.HasMember("default"))
                    field.Member("default", "").FailWith("a trigger has no default (it starts unset)");
            } else {
                type.Fail("\"bool\" or \"trigger\"");
            }
            controller.parameters.push_back(std::move(parameter));
        }
    }

    JsonField states = root.Member("states", "an array of states");
    const size_t stateCount = states.ArraySize("an array of states");
    if (stateCount == 0) states.FailWith("expected at least one state");
    for (size_t i = 0; i < stateCount; ++i) {
        JsonField field = states.Element(i);
        field.RejectUnknownMembers({"name", "clip", "speed"});
        AnimatorState state;
        JsonField name = field.Member("name", "the state's name");
        state.name = name.NonEmptyString("the state's name");
        // "Any" is reserved because a transition's "from" uses it as a wildcard.
        if (state.name == "Any" || controller.FindState(state.name) >= 0) {
            name.Fail("a name no other state has (and not \"Any\")");
        }
        // A state without a clip keeps a null pointer, which is valid and means it animates
        // nothing.
        if (field.HasMember("clip")) {
            JsonField clip = field.Member("clip", "");
            const std::string clipFile = clip.NonEmptyString("a clip's file name");
            // Wraps the clip's error in one that points at this state's "clip" member, so the
            // message names both the controller and what went wrong in the clip. Exceptions of
            // other types pass through unchanged.
            try {
                state.clip = resolveClip(clipFile);
            } catch (const AnimationDataError& error) {
                clip.FailWith(std::string("clip \"") + ShortenForMessage(clipFile) +
                              "\" could not be loaded: " + error.what());
            }
        }
        if (field.HasMember("speed"))
            state.speed =
                field.Member("speed", "").Number(NumberBounds::AtLeast(0.0f), "a speed of 0 or more");
        controller.states.push_back(std::move(state));
    }
    // Needs the full list of states, so it may name any of them. Left out, it stays 0, which is a
    // valid index because an empty list was refused above.
    if (root.HasMember("defaultState"))
        controller.defaultState = StateIndex(controller, root.Member("defaultState", ""), false);

    if (root.HasMember("transitions")) {
        JsonField transitions = root.Member("transitions", "");
        const size_t count = transitions.ArraySize("an array of transitions");
        for (size_t i = 0; i < count; ++i) {
            JsonField field = transitions.Element(i);
            field.RejectUnknownMembers({"from", "to", "conditions", "exitTime"});
            AnimatorTransition transition;
            // Transitions may refer to states in any order, including back to themselves by name,
            // as all states are known by now. They are stored in file order, which is the order
            // they are checked in.
            transition.from =
                StateIndex(controller, field.Member("from", "the name of a state or \"Any\""), true);
            transition.to = StateIndex(controller, field.Member("to", "the name of a state"), false);
            if (field.HasMember("conditions")) {
                JsonField conditions = field.Member("conditions", "");
                const size_t n = conditions.ArraySize("an array of conditions");
                for (size_t c = 0; c < n; ++c)
                    transition.conditions.push_back(ReadCondition(controller, conditions.Element(c)));
            }
            // The flag records that the member was present, so an exit time of 0 differs from none
            // at all. Values above 1 are accepted.
            if (field.HasMember("exitTime")) {
                transition.hasExitTime = true;
                transition.exitTime = field.Member("exitTime", "")
                                          .Number(NumberBounds::AtLeast(0.0f),
                                                  "an exit time of 0 or more (1 = the clip's end)");
            }
            // With no conditions, "all must hold" would be true at once. An empty "conditions"
            // array counts as none.
            if (transition.conditions.empty() && !transition.hasExitTime) {
                field.FailWith("a transition needs conditions, an \"exitTime\", or both");
            }
            controller.transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

}  // namespace

std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view text, const std::string& fileName) {
    // The parsed document is a temporary that lives until ReadClip returns; the clip holds its own
    // copies of the texts and numbers.
    return std::make_shared<const AnimationClip>(ReadClip(ParseStrictJson(text, fileName), fileName));
}

std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  const std::string& fileName,
                                                                  const ClipResolver& resolveClip) {
    return std::make_shared<const AnimatorController>(
        ReadController(ParseStrictJson(text, fileName), fileName, resolveClip));
}

// The whole path goes along as the name, so messages show it in full while the clip itself is
// called by the stem.
std::shared_ptr<const AnimationClip> LoadAnimationClip(const std::filesystem::path& file) {
    return ParseAnimationClip(ReadCappedTextFile(file.string(), kMaxAnimationFileBytes, "animation clip"),
                              file.string());
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file) {
    // Lives for this one call and is keyed by the name as the controller writes it. States that
    // repeat a name share one clip object; a second controller loads its own.
    std::map<std::string, std::shared_ptr<const AnimationClip>> loaded;  // each clip file once
    const std::filesystem::path folder = file.parent_path();
    // Captures locals by reference, so it must not outlive this function; ReadController calls it
    // only while parsing.
    auto resolve = [&](const std::string& clipFile) {
        auto found = loaded.find(clipFile);
        if (found != loaded.end()) return found->second;
        const std::filesystem::path relative(clipFile);
        // The test looks for ".." anywhere in the text, so a name like "show..json" is refused as
        // well. Names with a subfolder, such as "ui/show.json", pass.
        if (relative.is_absolute() || clipFile.find("..") != std::string::npos) {
            // Thrown as AnimationDataError so that ReadController catches it and adds the path of
            // the state's "clip" member.
            throw AnimationDataError("expected a file name inside the controller's folder");
        }
        auto clip = LoadAnimationClip(folder / relative);
        loaded.emplace(clipFile, clip);
        return clip;
    };
    return ParseAnimatorController(
        ReadCappedTextFile(file.string(), kMaxAnimationFileBytes, "animator controller"), file.string(),
        resolve);
}

}  // namespace platform

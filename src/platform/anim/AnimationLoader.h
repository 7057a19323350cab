#pragma once

// Reading clips and controllers from their JSON files (assets/anim/).
//
// A clip file:
//
//     {"length": 0.25, "loop": false,
//      "curves": [{"property": "Transform.localScale.x",
//                  "keys": [{"time": 0, "value": 1}, {"time": 0.25, "value": 0, "inTangent": -4}]}],
//      "events": [{"time": 0.25, "operation": "OnHideAnimationDone"}]}
//
// "loop", "curves", "events", the tangents (slope per second, default 0) and an event's
// "argument" (a number, true/false or a text for operations that take one) are optional.
//
// A controller file names its clips by file name, relative to its own folder:
//
//     {"parameters": [{"name": "show", "type": "bool", "default": false},
//                     {"name": "pulse", "type": "trigger"}],
//      "states": [{"name": "Hidden"}, {"name": "Show", "clip": "panel_show.json", "speed": 1}],
//      "defaultState": "Hidden",
//      "transitions": [{"from": "Hidden", "to": "Show", "conditions": [{"parameter": "show", "value":
//      true}]},
//                      {"from": "Any", "to": "Pulse", "conditions": [{"parameter": "pulse"}]},
//                      {"from": "Pulse", "to": "Idle", "exitTime": 1}]}
//
// "defaultState" defaults to the first state; "from": "Any" leaves any other state. A bool
// condition needs its "value"; a trigger condition has none.
//
// Every mistake is one AnimationDataError naming the file, the JSON path and what was
// expected ("assets/anim/panel_hide.json: /curves/0/property: expected a registered animated
// property (one of ...), found the string \"CanvasGroup.alfa\""), read with the field reader
// of every data file (platform/io/JsonField.h). Nothing half-read is returned.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/io/DataFileError.h"

namespace platform {

// A bad clip or controller file: the error of every bad data file.
using AnimationDataError = DataFileError;

// Finds the clip a controller names ("panel_show.json"); throws AnimationDataError if it
// cannot.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& clipFile)>;

// A clip or controller file larger than this is refused unread (they are a few kilobytes).
inline constexpr size_t kMaxAnimationFileBytes = 1024u * 1024u;

std::shared_ptr<const AnimationClip> LoadAnimationClip(const std::filesystem::path& file);
// Loads the controller and every clip it names (each clip file once).
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file);

// The same from text already read; `fileName` names it in messages and, minus its folder and
// extension, becomes the clip's or controller's name.
std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view text, const std::string& fileName);
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  const std::string& fileName,
                                                                  const ClipResolver& resolveClip);

}  // namespace platform

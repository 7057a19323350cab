/*
 * Builds the text of a missing-reference error and keeps its three names as separate fields, so a
 * handler need not parse the message.
 */
#include "platform/Errors.h"

#include <utility>

namespace platform {
namespace {

std::string MissingReferenceMessage(const std::string& componentType, const std::string& objectPath,
                                    const std::string& field) {
    return "MissingReferenceError: the reference '" + field + "' of " + componentType + " on '" + objectPath +
           "' is none: it was never set in the scene or its target was destroyed. Set it, or "
           "test it before use if it is optional.";
}

}  // namespace

// The base class is initialised first, so the message is composed before the moves take the
// strings out of the parameters.
MissingReferenceError::MissingReferenceError(std::string componentType, std::string objectPath,
                                             std::string field)
    : std::runtime_error(MissingReferenceMessage(componentType, objectPath, field)),
      componentType_(std::move(componentType)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)) {}

}  // namespace platform

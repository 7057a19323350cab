#pragma once

// The engine's own failure classes. Argument errors are std::invalid_argument and index errors
// std::out_of_range, as everywhere else; these three are the failures of their own kind.

#include <stdexcept>
#include <string>

namespace platform {

// A required scene reference was used while it was none: never set by the scene, or its
// target destroyed. Thrown by Ref's -> and *; the frame loop logs it and goes on.
class MissingReferenceError : public std::runtime_error {
public:
    MissingReferenceError(std::string componentType, std::string objectPath, std::string field);

    const std::string& ComponentType() const { return componentType_; }
    const std::string& ObjectPath() const { return objectPath_; }
    const std::string& Field() const { return field_; }

private:
    std::string componentType_;  // class of the component that owns the reference
    std::string objectPath_;     // "Root/Child/Leaf" of that component's object
    std::string field_;          // the reference's field name as the scene knows it
};

// An object that must exist does not (a lookup that found nothing, an empty stack popped).
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold a number or another fixed form does not.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform

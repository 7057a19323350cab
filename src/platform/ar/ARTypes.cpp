/*
 * Maps the session and tracking states to fixed strings, which callers must not free.
 */
#include "platform/ar/ARTypes.h"

namespace platform {

const char* ToString(ARSessionState state) {
    switch (state) {
        case ARSessionState::None:
            return "None";
        case ARSessionState::Unsupported:
            return "Unsupported";
        case ARSessionState::CheckingAvailability:
            return "CheckingAvailability";
        case ARSessionState::NeedsInstall:
            return "NeedsInstall";
        case ARSessionState::Installing:
            return "Installing";
        case ARSessionState::Ready:
            return "Ready";
        case ARSessionState::SessionInitializing:
            return "SessionInitializing";
        case ARSessionState::SessionTracking:
            return "SessionTracking";
    }
    // Reached only by a value that matches no enumerator, such as 42 cast to the type; it reads
    // the same as the real None.
    return "None";
}

const char* ToString(TrackingState state) {
    switch (state) {
        case TrackingState::None:
            return "None";
        case TrackingState::Limited:
            return "Limited";
        case TrackingState::Tracking:
            return "Tracking";
    }
    // Likewise for a cast value such as 3, one past Tracking.
    return "None";
}

}  // namespace platform

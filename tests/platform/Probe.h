#pragma once

// Test components for the lifecycle and frame tests.
//
// Probe records every call-in it receives as "<tag>.<CallIn>" into a shared list, and runs an
// optional action on some of them, so a test can make one component act on the scene at an
// exact point of another's life. Clones copy tag, list and actions.

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace platform_test {

using CallLog = std::vector<std::string>;

class Probe : public platform::ComponentOf<Probe> {
public:
    Probe(CallLog* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    void OnCreated() override { Record("OnCreated", onCreated); }
    void OnBecameActive() override { Record("OnBecameActive", nullptr); }
    void OnBeforeFirstFrame() override { Record("OnBeforeFirstFrame", nullptr); }
    void OnFrame() override { Record("OnFrame", onFrame); }
    void OnAfterFrame() override { Record("OnAfterFrame", nullptr); }
    void OnBecameInactive() override { Record("OnBecameInactive", nullptr); }
    void OnDestroyed() override { Record("OnDestroyed", nullptr); }

    // Operations for delayed calls and routines.
    void Ping() { log_->push_back(tag_ + ".Ping"); }
    void Pong() { log_->push_back(tag_ + ".Pong"); }
    static void RegisterOperations() {
        platform::RegisterOperation<Probe>("Ping", &Probe::Ping);
        platform::RegisterOperation<Probe>("Pong", &Probe::Pong);
    }

    std::function<void(Probe&)> onCreated;                // runs after OnCreated is recorded
    std::function<void(Probe&)> onFrame;                  // runs after OnFrame is recorded
    platform::Ref<platform::SceneObject> other{"other"};  // free for tests
    std::vector<platform::Ref<Probe>> peers;              // free for tests
    int value = 0;                                        // free for tests

private:
    void Record(const char* callIn, const std::function<void(Probe&)>& action) {
        log_->push_back(tag_ + "." + callIn);
        if (action) {
            action(*this);
        }
    }

    CallLog* log_;     // where calls go; owned by the test
    std::string tag_;  // names this probe in the log
};

}  // namespace platform_test

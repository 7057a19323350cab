#include "app/play/FrameTask.h"

#include <utility>

namespace app {

FrameTask& FrameTask::operator=(FrameTask&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Destroying a task mid-way destroys what it awaits with it (its frame holds the awaited task).
FrameTask::~FrameTask() {
    if (handle_) handle_.destroy();
}

void FrameTask::await_suspend(Handle awaiting) {
    FrameRunner* runner = awaiting.promise().runner;
    handle_.promise().runner = runner;
    runner->chain_.push_back(handle_);  // the runner resumes it next
}

bool FrameTask::await_resume() const {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    return handle_.promise().result;
}

bool NextFrame::await_suspend(FrameTask::Handle task) {
    stepped_ = driver_.Frame();
    if (stepped_) task.promise().runner->stepped_ = true;
    return stepped_;  // a refused frame pauses nothing: the task sees it at once
}

FrameRunner::FrameRunner(FrameTask task) : task_(std::move(task)) {
    task_.handle_.promise().runner = this;
    chain_.push_back(task_.handle_);
}

bool FrameRunner::Advance() {
    stepped_ = false;
    while (!chain_.empty()) {
        platform::coro::coroutine_handle<> innermost = chain_.back();
        if (innermost.done()) {
            chain_.pop_back();  // the task that awaited it takes its result next
            continue;
        }
        innermost.resume();
        if (stepped_) return true;
    }
    if (task_.handle_.promise().error) std::rethrow_exception(task_.handle_.promise().error);
    return false;
}

bool FrameRunner::RunToEnd() {
    while (Advance()) {}
    return Result();
}

bool RunToEnd(FrameTask task) {
    FrameRunner runner(std::move(task));
    return runner.RunToEnd();
}

}  // namespace app

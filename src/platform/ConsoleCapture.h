#pragma once

// Test helper: collects every console line written while it lives.
//
//   platform::ConsoleCapture console;            // also keeps standard error quiet
//   plant.Grow(0.002f, 1.0f);
//   EXPECT_TRUE(console.Contains("Finished Growing"));
//
// Subscribes on construction and unsubscribes on destruction; restores the standard-error
// setting it found.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Console.h"

namespace platform {

class ConsoleCapture {
public:
    struct Line {
        LogKind kind;
        std::string text;
        friend bool operator==(const Line&, const Line&) = default;
    };

    explicit ConsoleCapture(bool silenceStandardError = true)
        : restoreStandardError_(Console::StandardErrorEnabled()) {
        if (silenceStandardError) {
            Console::SetStandardErrorEnabled(false);
        }
        token_ = Console::Subscribe([this](LogKind kind, std::string_view text) {
            lines_.push_back({kind, std::string(text)});
        });
    }

    ~ConsoleCapture() {
        Console::Unsubscribe(token_);
        Console::SetStandardErrorEnabled(restoreStandardError_);
    }

    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }

    // The texts alone, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines_) {
            texts.push_back(line.text);
        }
        return texts;
    }

    // The texts of one kind, in order.
    std::vector<std::string> Texts(LogKind kind) const {
        std::vector<std::string> texts;
        for (const Line& line : lines_) {
            if (line.kind == kind) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }

    // True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
    }

    std::size_t Count(LogKind kind) const {
        return static_cast<std::size_t>(
            std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.kind == kind; }));
    }

    void Clear() { lines_.clear(); }

private:
    bool restoreStandardError_;
    int token_ = 0;
    std::vector<Line> lines_;
};

}  // namespace platform

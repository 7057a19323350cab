/*
 * Holds the non-template helpers: the index check shared by the templates, the Rollback scope
 * object, the resetting of streams and strings, and a sort of four. Only Rollback keeps state, an
 * action and a flag that together decide whether its destructor still has something to undo.
 */
#include "utils/CoreUtils.h"

#include <string>

namespace Quarnwell::Utils {

size_t detail::CheckedIndex(int64_t index, size_t size, const char* operation) {
    // The negative test comes before the cast to unsigned. With size 0 every index is rejected,
    // and the message reads "outside 0..-1".
    if (index < 0 || static_cast<uint64_t>(index) >= size) {
        throw std::out_of_range(std::string(operation) + ": index " + std::to_string(index) +
                                " is outside 0.." + std::to_string(static_cast<int64_t>(size) - 1));
    }
    return static_cast<size_t>(index);
}

CoreUtils::Rollback::Rollback(std::function<void()> disposeAction) : dispose(std::move(disposeAction)) {}

CoreUtils::Rollback::Rollback(std::function<void()> setupAction, std::function<void()> disposeAction)
    : dispose(std::move(disposeAction)) {
    if (setupAction) setupAction();
}

CoreUtils::Rollback::Rollback(Rollback&& other) noexcept
    : dispose(std::move(other.dispose)), disposedOnce_(other.disposedOnce_) {
    // A moved-from std::function may still hold something, so it is emptied and the flag set: only
    // the new object runs the undo action.
    other.dispose = nullptr;
    other.disposedOnce_ = true;
}

void CoreUtils::Rollback::Dispose() {
    // Set before the action runs, so the destructor does not repeat it even if the action throws.
    disposedOnce_ = true;
    if (dispose) dispose();
}

CoreUtils::Rollback::~Rollback() {
    if (!disposedOnce_ && dispose) dispose();
}

void CoreUtils::Clear(std::stringstream& stream) {
    stream.str(std::string());
    // Replacing the text leaves the state flags alone; with a fail bit left over, the seeks and
    // later writes would fail.
    stream.clear();
    stream.seekg(0);
    stream.seekp(0);
}

void CoreUtils::SetData(std::stringstream& stream, const std::vector<uint8_t>& data) {
    Clear(stream);
    stream.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    stream.seekg(0);
    stream.seekp(0);
}

std::string& CoreUtils::Clear(std::string& strb) {
    strb.clear();
    return strb;
}

std::array<int32_t, 4>& CoreUtils::HardcodedSort4(const std::array<float, 4>& distances,
                                                  std::array<int32_t, 4>& indices) {
    indices = {0, 1, 2, 3};
    auto exchange = [&](int first, int second) {
        if (distances[indices[first]] > distances[indices[second]])
            std::swap(indices[first], indices[second]);
    };
    // The first two exchanges leave the smallest distance at place 0 or 1 and the largest at 2 or
    // 3; the next two move them to the ends, and the last orders the middle. Distances {4, 3, 2,
    // 1} give the indices {3, 2, 1, 0}.
    exchange(1, 2);
    exchange(0, 3);
    exchange(0, 1);
    exchange(2, 3);
    exchange(1, 2);
    return indices;
}

}  // namespace Quarnwell::Utils

#pragma once

// Small helpers for arrays, lists, maps, memory streams and text builders, and the scope
// object Rollback. Arrays and lists are std::vector; "none" elements are null pointers
// (raw or smart) and are compared by identity.

#include "utils/TextOf.h"

#include <array>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quarnwell::Utils {

namespace detail {

// A uniformly random index in [0, count) from the engine's global generator. Defined in the
// engine-facing library (utils_engine), which a caller of GetRandomListFromList links.
int32_t EngineRandomIndex(int32_t count);

// Checks a computed index against a size; the message names the operation.
size_t CheckedIndex(int64_t index, size_t size, const char* operation);

}  // namespace detail

class CoreUtils {
public:
    // Runs an undo action when the scope it guards ends, e.g. to restore a setting that a
    // test or a tool changed:
    //   CoreUtils::Rollback restore([&] { paused = true; }, [&] { paused = false; });
    class Rollback {
    public:
        explicit Rollback(std::function<void()> disposeAction);
        // setupAction runs at once, here in the constructor.
        Rollback(std::function<void()> setupAction, std::function<void()> disposeAction);
        Rollback(const Rollback&) = delete;
        Rollback& operator=(const Rollback&) = delete;
        Rollback(Rollback&& other) noexcept;
        Rollback& operator=(Rollback&&) = delete;
        // Runs the stored action; every call runs it again.
        void Dispose();
        // The end of the scope disposes, unless Dispose() was already called by hand.
        ~Rollback();

    private:
        std::function<void()> dispose;  // the undo action, run by Dispose()
        bool disposedOnce_ = false;     // set by Dispose(); the destructor then runs nothing
    };

    template <class T>
    static void ClearArray(std::vector<T>& array, const T& newValue) {
        for (T& element : array) element = newValue;
    }

    // "[1, 2]"; a none element shows as an empty text; "[]" when empty.
    template <class T>
    static std::string ArrayToString(const std::vector<T>& arr) {
        std::string text = "[";
        for (size_t i = 0; i < arr.size(); ++i) {
            if (i > 0) text += ", ";
            detail::AppendTextOf(text, arr[i]);
        }
        return text += ']';
    }

    // Memory streams: empty, both positions at 0.
    static void Clear(std::stringstream& stream);
    // Replaces the stream's bytes by data, both positions at 0.
    static void SetData(std::stringstream& stream, const std::vector<uint8_t>& data);
    // Text builders: empty; returns the builder.
    static std::string& Clear(std::string& strb);

    template <class T>
    static T& LastElement(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("LastElement: the list is empty");
        return list.back();
    }
    template <class T>
    static const T& LastElement(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("LastElement: the list is empty");
        return list.back();
    }

    // Only the upper bound is tested: a negative index counts as in bounds.
    template <class T>
    static bool IsInBounds(const std::vector<T>& list, int32_t index) {
        return static_cast<int64_t>(index) < static_cast<int64_t>(list.size());
    }

    // The element i places from the end (0 = the last).
    template <class T>
    static T& ReverseAccess(std::vector<T>& arr, int32_t i) {
        return arr[ReverseIndex(arr.size(), i)];
    }
    template <class T>
    static const T& ReverseAccess(const std::vector<T>& arr, int32_t i) {
        return arr[ReverseIndex(arr.size(), i)];
    }
    template <class T, size_t N>
    static T& ReverseAccess(std::array<T, N>& arr, int32_t i) {
        return arr[ReverseIndex(N, i)];
    }

    // The stored value, or defaultValue stored under key first when there is none.
    template <class TKey, class TValue>
    static TValue& GetOrAdd(std::unordered_map<TKey, TValue>& dict, const TKey& key,
                            const TValue& defaultValue) {
        return dict.try_emplace(key, defaultValue).first->second;
    }

    template <class T>
    static void Swap(std::vector<T>& arr, int32_t i, int32_t j) {
        using std::swap;
        swap(arr[detail::CheckedIndex(i, arr.size(), "Swap")],
             arr[detail::CheckedIndex(j, arr.size(), "Swap")]);
    }

    // Sets every element that is the very object `element` to none.
    template <class T>
    static void SetNull(std::vector<T>& arr, const T& element) {
        for (T& entry : arr) {
            if (entry == element) entry = nullptr;
        }
    }

    // Moves the none elements to the end, the others keeping their order.
    template <class T>
    static void BubbleNullsToRight(std::vector<T>& arr) {
        if (arr.size() < 2) return;
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (size_t i = 0; i + 1 < arr.size(); ++i) {
                if (arr[i] == nullptr && arr[i + 1] != nullptr) {
                    std::swap(arr[i], arr[i + 1]);
                    swapped = true;
                }
            }
        }
    }

    // Fills indices with 0 .. n-1 ordered so that data read through them ascends; equal
    // values keep their order. data needs at least as many elements as indices.
    template <class T>
    static std::vector<int32_t>& SortArrayIndicesInPlace(const std::vector<T>& data,
                                                         std::vector<int32_t>& indices) {
        if (data.size() < indices.size()) {
            throw std::out_of_range("SortArrayIndicesInPlace: data has " + std::to_string(data.size()) +
                                    " elements, fewer than the " + std::to_string(indices.size()) +
                                    " indices");
        }
        const size_t n = indices.size();
        for (size_t k = 0; k < n; ++k) indices[k] = static_cast<int32_t>(k);
        for (size_t i = 0; i + 1 < n; ++i) {
            for (size_t j = n - 1; j-- > i;) {
                if (data[indices[j + 1]] < data[indices[j]]) std::swap(indices[j], indices[j + 1]);
            }
        }
        return indices;
    }

    // The positions of four distances in ascending order, by a fixed network of five
    // compare-exchanges (equal distances stay as they are).
    static std::array<int32_t, 4>& HardcodedSort4(const std::array<float, 4>& distances,
                                                  std::array<int32_t, 4>& indices);

    // num elements drawn at random from the engine's generator, none repeating until every
    // element has been drawn once; num may exceed the list's length. Needs utils_engine.
    template <class T>
    static std::vector<T> GetRandomListFromList(const std::vector<T>& list, int32_t num) {
        std::vector<T> result;
        if (list.empty()) return result;
        result.reserve(num > 0 ? static_cast<size_t>(num) : 0u);
        std::vector<T> pool = list;
        for (int32_t drawn = 0; drawn < num; ++drawn) {
            const auto index =
                static_cast<size_t>(detail::EngineRandomIndex(static_cast<int32_t>(pool.size())));
            result.push_back(pool[index]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
            if (pool.empty()) pool = list;
        }
        return result;
    }

private:
    static size_t ReverseIndex(size_t size, int32_t i) {
        return detail::CheckedIndex(static_cast<int64_t>(size) - 1 - i, size, "ReverseAccess");
    }
};

}  // namespace Quarnwell::Utils

#include "diagnostics/StackCapture.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include <backtrace.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <unwind.h>

namespace Quarnwell::DebugUtils {

namespace {

std::atomic<void (*)()> captureListener{nullptr};

// The symbol table of the running program and its libraries, read lazily as frames ask for
// it. It is made once per process and shared by every thread; tables cannot be freed, so one
// per thread would grow without end. One thread at a time uses it (hold a SymbolTableUse):
// look-ups are rare once the description cache is warm, and the table's own thread-safe mode
// synchronises in ways that race detectors cannot follow.
class SymbolTableUse {
public:
    SymbolTableUse() : lock_(Mutex()) {}
    backtrace_state* Table() const {
        static backtrace_state* const table = backtrace_create_state(
            nullptr, /*threaded=*/0, [](void*, const char*, int) {}, nullptr);
        return table;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    std::lock_guard<std::mutex> lock_;
};

// Descriptions already worked out, by code address, for all threads. Bounded: when full it
// starts afresh, so a program that walks through many code paths never keeps more than
// MaxCachedFrameDescriptions of them.
struct DescriptionCache {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::string> byAddress;
};

DescriptionCache& Cache() {
    static DescriptionCache cache;
    return cache;
}

std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// What the debug information knows of one address: the innermost function (an inlined one
// where the compiler inlined), its file and line.
struct SourcePlace {
    std::string function;
    std::string file;
    int line = 0;
};

int OnSourcePlace(void* data, uintptr_t, const char* file, int line, const char* function) {
    auto* place = static_cast<SourcePlace*>(data);
    if (function != nullptr) {
        place->function = Demangled(function);
    }
    if (file != nullptr) {
        place->file = file;
        place->line = line;
    }
    return 1;  // the innermost is enough
}

void OnSymbol(void* data, uintptr_t, const char* name, uintptr_t, uintptr_t) {
    if (name != nullptr) {
        *static_cast<std::string*>(data) = Demangled(name);
    }
}

std::string HexAddress(uintptr_t address) {
    char text[2 + 2 * sizeof(uintptr_t)] = {'0', 'x'};
    const auto result = std::to_chars(text + 2, text + sizeof(text), address, 16);
    return std::string(text, result.ptr);
}

// "function at file:line" with debug information, "function in module" with only the symbol
// table, "0x... in module" with neither.
std::string Describe(uintptr_t address) {
    SourcePlace place;
    {
        const SymbolTableUse use;
        if (backtrace_state* table = use.Table()) {
            backtrace_pcinfo(
                table, address, OnSourcePlace, [](void*, const char*, int) {}, &place);
            if (place.function.empty()) {
                backtrace_syminfo(
                    table, address, OnSymbol, [](void*, const char*, int) {}, &place.function);
            }
        }
    }
    std::string text = place.function.empty() ? HexAddress(address) : place.function;
    if (!place.file.empty()) {
        text += " at ";
        text += place.file;
        text += ':';
        text += std::to_string(place.line);
    } else {
        Dl_info module{};
        if (dladdr(reinterpret_cast<void*>(address), &module) != 0 && module.dli_fname != nullptr &&
            module.dli_fname[0] != '\0') {
            text += " in ";
            text += module.dli_fname;
        }
    }
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

struct Walk {
    std::vector<uintptr_t> addresses;
    std::size_t skip = 0;
};

_Unwind_Reason_Code OnFrame(_Unwind_Context* context, void* data) {
    auto* walk = static_cast<Walk*>(data);
    int beforeInstruction = 0;
    const uintptr_t ip = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (ip == 0) {
        return _URC_END_OF_STACK;
    }
    if (walk->skip > 0) {
        --walk->skip;
        return _URC_NO_REASON;
    }
    // A return address points past its call; the call itself is one byte earlier. Signal
    // frames report the interrupted instruction as it is.
    walk->addresses.push_back(beforeInstruction != 0 ? ip : ip - 1);
    return _URC_NO_REASON;
}

}  // namespace

std::string DescribeFrame(uintptr_t address) {
    DescriptionCache& cache = Cache();
    {
        const std::lock_guard lock(cache.mutex);
        const auto found = cache.byAddress.find(address);
        if (found != cache.byAddress.end()) {
            return found->second;
        }
    }
    // Worked out outside the lock: the first look-up in a library reads its debug information.
    std::string description = Describe(address);
    const std::lock_guard lock(cache.mutex);
    if (cache.byAddress.size() >= MaxCachedFrameDescriptions) {
        cache.byAddress.clear();
    }
    cache.byAddress.emplace(address, description);
    return description;
}

std::size_t CachedFrameDescriptions() {
    DescriptionCache& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    return cache.byAddress.size();
}

void SetCaptureListener(void (*listener)()) { captureListener.store(listener); }

[[gnu::noinline]] std::vector<std::string> CaptureStackFrames(std::size_t skip) {
    if (void (*listener)() = captureListener.load()) {
        listener();
    }
    // The walk starts in this function; its own frame is skipped too.
    Walk walk;
    walk.skip = skip + 1;
    _Unwind_Backtrace(OnFrame, &walk);
    std::vector<std::string> frames;
    frames.reserve(walk.addresses.size());
    for (const uintptr_t address : walk.addresses) {
        frames.push_back(DescribeFrame(address));
    }
    return frames;
}

}  // namespace Quarnwell::DebugUtils

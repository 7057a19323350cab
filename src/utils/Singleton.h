#pragma once

// One lazily created instance of T, safe to reach from any thread:
//   auto& settings = Singleton<QualitySettings>::Instance();
// The first Instance() creates T with its default constructor under a lock, so concurrent
// first calls still create exactly one. If that constructor throws, the exception reaches the
// caller, the lock is released and the next call tries again. The instance lives until the
// process ends (it is never destroyed, so no exit-time order can leave it dangling).

#include <mutex>

namespace Quarnwell::Utils {

template <class T>
class Singleton {
public:
    static T& Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (_instance == nullptr) _instance = new T();
        return *_instance;
    }

private:
    static inline T* _instance = nullptr;  // none until the first Instance()
    static inline std::mutex _lock;        // guards the creation of _instance
};

}  // namespace Quarnwell::Utils

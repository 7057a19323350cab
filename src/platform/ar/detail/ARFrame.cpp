#include "platform/ar/detail/ARFrame.h"

#include <vector>

#include "platform/Time.h"
#include "platform/ar/ARCameraManager.h"
#include "platform/ar/ARPlaneManager.h"
#include "platform/ar/ARTrackedImageManager.h"
#include "platform/ar/ARTypes.h"

namespace platform {

namespace {

ARProvider* g_provider = nullptr;

// Live managers in the order they were created (the frame syncs them in that order).
template <class T>
std::vector<T*>& Live() {
    static std::vector<T*> list;
    return list;
}

template <class T>
void Add(T* manager) {
    Live<T>().push_back(manager);
}

template <class T>
void Remove(T* manager) {
    std::erase(Live<T>(), manager);
}

template <class T>
void SyncAll(const std::vector<T*>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->IsActiveAndEnabled()) list[i]->SyncFrame();
    }
}

}  // namespace

void SetARProvider(ARProvider* provider) { g_provider = provider; }
ARProvider* CurrentARProvider() { return g_provider; }

namespace detail {

void RegisterAR(ARCameraManager* manager) { Add(manager); }
void UnregisterAR(ARCameraManager* manager) { Remove(manager); }
void RegisterAR(ARPlaneManager* manager) { Add(manager); }
void UnregisterAR(ARPlaneManager* manager) { Remove(manager); }
void RegisterAR(ARTrackedImageManager* manager) { Add(manager); }
void UnregisterAR(ARTrackedImageManager* manager) { Remove(manager); }

void RunARFrame() {
    ARProvider* provider = CurrentARProvider();
    if (provider == nullptr) {
        return;
    }
    float aspect = 1.0f;
    for (ARCameraManager* camera : Live<ARCameraManager>()) {
        if (camera->IsActiveAndEnabled()) {
            aspect = camera->ScreenAspect();
            break;
        }
    }
    provider->Update(Time::UnscaledDeltaTime(), aspect);

    // Index loops: a handler may destroy a manager at once (it then leaves its list) or add one.
    SyncAll(Live<ARCameraManager>());
    SyncAll(Live<ARPlaneManager>());
    SyncAll(Live<ARTrackedImageManager>());
}

}  // namespace detail
}  // namespace platform

#pragma once

// Image tracking (see platform/ar/AR.h): recognises the pictures of its reference library and
// keeps one scene object with an ARTrackedImage per picture the device reports.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/ar/ARTrackedImage.h"

namespace platform {

struct ARTrackedImagesChangedEventArgs {
    std::vector<ARTrackedImage*> added;    // recognised in this frame
    std::vector<ARTrackedImage*> updated;  // already known and reported again
    std::vector<ARTrackedImage*> removed;  // no longer reported; destroyed at the end of the frame
};

class ARTrackedImageManager : public ComponentOf<ARTrackedImageManager> {
public:
    ARTrackedImageManager() = default;
    ARTrackedImageManager(const ARTrackedImageManager& other);
    ~ARTrackedImageManager() override;

    // The pictures to look for (set by the scene). Setting it while enabled tells the device.
    const std::vector<ARReferenceImage>& ReferenceLibrary() const { return referenceLibrary_; }
    void SetReferenceLibrary(std::vector<ARReferenceImage> library);

    // Raised in the AR frame whenever one of the lists is not empty.
    Event<const ARTrackedImagesChangedEventArgs&> trackedImagesChanged;

    const std::vector<ARTrackedImage*>& Trackables() const { return images_; }

    void OnCreated() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;
    void OnDestroyed() override;

    // Called by the AR frame (not by game code).
    void SyncFrame();

private:
    const ARReferenceImage* FindReference(const std::string& name) const;

    std::vector<ARReferenceImage> referenceLibrary_;
    std::vector<ARTrackedImage*> images_;      // owned by the scene; children of the origin
    std::vector<Handle> handles_;              // images_[i]'s handle, to notice one destroyed by others
    ARTrackedImagesChangedEventArgs changes_;  // reused every frame
};

}  // namespace platform

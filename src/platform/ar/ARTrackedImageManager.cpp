/*
 * Keeps one scene object per recognised picture that the provider reports and the library names.
 * The library goes to the provider when the component becomes active or when it is replaced while
 * active. SyncFrame drops images that were destroyed or are no longer reported, refreshes the
 * known ones, creates objects for new ones and raises a single event. images_ and handles_ are
 * parallel vectors and must change together.
 */
#include "platform/ar/ARTrackedImageManager.h"

#include <string>

#include "platform/Scene.h"
#include "platform/ar/ARSessionOrigin.h"
#include "platform/ar/detail/ARFrame.h"

namespace platform {

namespace {

const ARImageReport* FindReport(const std::vector<ARImageReport>& reports, TrackableId id) {
    for (const ARImageReport& report : reports) {
        if (report.id == id) return &report;
    }
    return nullptr;
}

// Leaves trackableId and referenceImage alone; SyncFrame sets those once, when it creates the
// object.
void Apply(const ARImageReport& report, ARTrackedImage& image) {
    image.sessionRelativePose = report.pose;
    image.size = report.size;
    image.trackingState = report.trackingState;
    image.GetTransform().SetLocalPosition(report.pose.position);
    image.GetTransform().SetLocalRotation(report.pose.rotation);
}

}  // namespace

// Copies only the library. Images, handles and event subscribers stay with the original.
ARTrackedImageManager::ARTrackedImageManager(const ARTrackedImageManager& other)
    : ComponentOf(other), referenceLibrary_(other.referenceLibrary_) {}

ARTrackedImageManager::~ARTrackedImageManager() { detail::UnregisterAR(this); }

void ARTrackedImageManager::OnCreated() { detail::RegisterAR(this); }

void ARTrackedImageManager::OnBecameActive() {
    // Passing the library here also delivers one that was set while the component was inactive.
    if (ARProvider* provider = CurrentARProvider()) provider->SetImageTracking(true, referenceLibrary_);
}

void ARTrackedImageManager::OnBecameInactive() {
    if (ARProvider* provider = CurrentARProvider()) provider->SetImageTracking(false, referenceLibrary_);
}

void ARTrackedImageManager::SetReferenceLibrary(std::vector<ARReferenceImage> library) {
    referenceLibrary_ = std::move(library);
    ARProvider* provider = CurrentARProvider();
    // Passes the stored member, since the parameter has been moved from by now.
    if (provider != nullptr && IsActiveAndEnabled()) provider->SetImageTracking(true, referenceLibrary_);
}

void ARTrackedImageManager::OnDestroyed() { detail::UnregisterAR(this); }

const ARReferenceImage* ARTrackedImageManager::FindReference(const std::string& name) const {
    // With duplicate names the first entry wins. The pointer refers into referenceLibrary_ and
    // must not be kept past a call to SetReferenceLibrary.
    for (const ARReferenceImage& reference : referenceLibrary_) {
        if (reference.name == name) return &reference;
    }
    return nullptr;
}

void ARTrackedImageManager::SyncFrame() {
    const ARProvider* provider = CurrentARProvider();
    if (provider == nullptr) return;
    const std::vector<ARImageReport>& reports = provider->Images();
    changes_.added.clear();
    changes_.updated.clear();
    changes_.removed.clear();

    for (size_t i = 0; i < images_.size();) {
        // Resolving the handle comes first: the image pointer may be read only if its component
        // still exists.
        const bool gone = detail::ResolveHandle(handles_[i], detail::SlotKind::Component) == nullptr ||
                          images_[i]->Object().IsDestroyRequested();
        const bool lost = !gone && FindReport(reports, images_[i]->trackableId) == nullptr;
        if (lost) {
            changes_.removed.push_back(images_[i]);
            platform::Destroy(&images_[i]->Object());
        }
        if (gone || lost) {
            // Erase from both vectors at the same index, and leave i in place to look at the entry
            // that moved into it.
            images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(i));
            handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }

    Transform* parent = Object().GetComponent<ARSessionOrigin>() ? &Object().GetTransform() : nullptr;
    for (const ARImageReport& report : reports) {
        ARTrackedImage* known = nullptr;
        for (ARTrackedImage* image : images_) {
            if (image->trackableId == report.id) known = image;
        }
        if (known != nullptr) {
            Apply(report, *known);
            // Listed without comparing values, so the event is raised in every synced frame in
            // which a known picture is reported.
            changes_.updated.push_back(known);
            continue;
        }
        const ARReferenceImage* reference = FindReference(report.referenceName);
        // Only new ids reach this check. An image already tracked stays while it is reported, even
        // if a later library no longer names it.
        if (reference == nullptr) continue;  // not a picture this library looks for
        SceneObject* object = platform::CreateObject(report.referenceName, parent);
        ARTrackedImage* image = object->AddComponent<ARTrackedImage>();
        image->trackableId = report.id;
        // Stored by value, so replacing the library later doesn't affect it.
        image->referenceImage = *reference;
        Apply(report, *image);
        images_.push_back(image);
        handles_.push_back(image->GetHandle());
        changes_.added.push_back(image);
    }

    if (!changes_.added.empty() || !changes_.updated.empty() || !changes_.removed.empty()) {
        trackedImagesChanged.Raise(changes_);
    }
}

}  // namespace platform

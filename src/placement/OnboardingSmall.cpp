// The two small onboarding components: the move-device hint's companion button and the
// marker download.
#include "placement/DownloadMarkerController.h"
#include "placement/MoveDeviceController.h"

#include "platform/Console.h"
#include "platform/Operations.h"
#include "platform/services/Browser.h"

void MoveDeviceController::OnBecameActive() {
    platform::Console::Log("ENABLED!!!");
    // The current state is tested first, so SetActive is called only for a button that is still
    // inactive.
    if (!scan_marker_button->ActiveSelf()) scan_marker_button->SetActive(true);
}

void MoveDeviceController::OnBecameInactive() {
    platform::Console::Log("DISABLED!!!");
    // Unlike on activation, the reference itself is tested before use, so an unset button turns
    // this into a no-op.
    if (scan_marker_button && scan_marker_button->ActiveSelf()) scan_marker_button->SetActive(false);
}

void DownloadMarkerController::DownloadMarker() {
    // A false result is only logged; nothing is thrown or returned, so whoever invoked the
    // operation doesn't learn of the failure.
    if (!platform::Browser::OpenUrl(markerAddress)) {
        platform::Console::LogWarning("DownloadMarkerController: could not open the marker at " +
                                      markerAddress);
    }
}

void DownloadMarkerController::RegisterOperations() {
    platform::RegisterOperation<DownloadMarkerController>("DownloadMarker",
                                                          &DownloadMarkerController::DownloadMarker);
}

#pragma once

// The marker download control: opens the printable marker (marker.pdf) in the system's
// browser. The address is scene data; the browser service accepts only http, https and file
// addresses and starts its program without a shell.

#include <string>

#include "platform/Component.h"

class DownloadMarkerController : public platform::ComponentOf<DownloadMarkerController> {
public:
    // Asks the platform to open markerAddress; a refusal is written to the console.
    void DownloadMarker();

    static void RegisterOperations();

    std::string markerAddress;  // scene; where marker.pdf is offered
};

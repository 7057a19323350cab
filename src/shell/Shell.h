#pragma once

// The UI shell in one include: the panels and the protocol they share, the screenshot to
// share, and the app's services (idle restart, scene switcher, frame-rate target).

#include "shell/ActivityWatcher.h"
#include "shell/AppearDisappearController.h"
#include "shell/ImpressumController.h"
#include "shell/ListPages.h"
#include "shell/PanelProtocol.h"
#include "shell/SceneSwitcher.h"
#include "shell/ScreenshotController.h"
#include "shell/SetTargetFramerate.h"
#include "shell/TeaserController.h"
#include "shell/TimelineCanvasController.h"
#include "shell/TutorialController.h"
#include "shell/TutorialStartController.h"

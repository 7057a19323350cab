#pragma once

// The season in one include: timeline, mini-game scoring and controls, rewards and the
// timeline's decorations.

#include "season/AnimationEvents.h"
#include "season/ClickSound.h"
#include "season/CountdownController.h"
#include "season/GameLogicController.h"
#include "season/GamePlayParticleController.h"
#include "season/MiniRewardController.h"
#include "season/MoveToggle.h"
#include "season/ParticleController.h"
#include "season/ParticleDirectionController.h"
#include "season/ParticlePositionController.h"
#include "season/RewardController.h"
#include "season/SeasonMath.h"
#include "season/StarRow.h"
#include "season/TemperatureController.h"
#include "season/TimeController.h"
#include "season/WaterController.h"
#include "season/currentMonthController.h"
#include "season/weatherController.h"

#pragma once

// The procedural coffee plant in one include.

#include "plant/CatmullRom.h"
#include "plant/CoffeeBranch.h"
#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeLeaf.h"
#include "plant/CoffeePlant.h"
#include "plant/CoffeeTrunk.h"
#include "plant/CoffeeUtils.h"
#include "plant/TreeConfigData.h"

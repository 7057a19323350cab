#pragma once

// The plant's test panel, for designers tuning the plant outside the game: it grows the plant
// at a chosen speed and health, shows how far the trunks and the first branch have grown, and
// at the end of the season how many fruits the plant bore. Its operations are bound to the
// panel's buttons and slider (DebugPanel draws them); no game code calls it.
//
// Before its first frame it installs the plant's fruit-ratio provider (the slider's value) and
// listens for the end of the season. Every frame, after all other components, it writes the
// read-out and, while growthFactor > 0, grows the plant growthFactor times by frame time / 60:
// a season of 60 seconds at growthFactor times speed (StartGrow(10): six seconds).

#include <cstdint>
#include <string>

#include "plant/CoffeePlant.h"
#include "plant/debug/DebugSlider.h"
#include "plant/debug/DebugText.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Quarnwell::Orvanta::Debug {

class DebugGui : public platform::ComponentOf<DebugGui> {
public:
    // "ResetPlant", "StartGrow" (int), "StartBadGrow" (int), "EndGrow", "SliderDataChanged",
    // "SetLowFi": what the panel's controls are bound to.
    static void RegisterOperations();

    void OnBeforeFirstFrame() override;
    void OnAfterFrame() override;

    // CoffeePlant::Instance()->ResetPlant().
    void ResetPlant();
    // Grows growthFactor steps per frame at good health (1).
    void StartGrow(int32_t factor);
    // Grows growthFactor steps per frame at bad health (0).
    void StartBadGrow(int32_t factor);
    // Stops growing; the read-out goes on.
    void EndGrow();
    // fruitValueOutput shows the slider's value with two decimals ("0.50").
    void SliderDataChanged();
    // Switches the plant to low quality for what it makes from now on.
    void SetLowFi();

    // The end-of-season line for n fruits borne and s positions skipped:
    // "Fruits:<n> total:<n + s> ratio:<n / (n + s)>".
    static std::string FruitLine(int32_t numberOfFruits, int32_t skippedFruits);
    // The three-line read-out of `plant`'s first two trunks and the first trunk's first branch.
    static std::string ReadOut(const CoffeePlant& plant);

    platform::Ref<CoffeePlant> tree{"tree"};                          // designer-set; the plant under test
    platform::Ref<DebugText> output{"output"};                        // designer-set; progress read-out
    platform::Ref<DebugSlider> fruitValueSlider{"fruitValueSlider"};  // designer-set; fruit factor 0..1
    platform::Ref<DebugText> fruitValueOutput{"fruitValueOutput"};    // designer-set; the slider's value
    platform::Ref<DebugText> fruitOutput{"fruitOutput"};              // designer-set; fruit counts at the end
    int32_t growthFactor = -1;  // growth steps per frame, the buttons; 0 or less: stopped
    int32_t health = 1;         // health handed to the plant, the buttons: 1 good, 0 bad
};

}  // namespace Quarnwell::Orvanta::Debug

/*
 * Turns button presses and slider moves into plant growth and text read-outs. StartGrow,
 * StartBadGrow and EndGrow only store a step count and a health; OnAfterFrame reads them each
 * frame and does the growing. Growth and read-outs go through `tree`, while ResetPlant and
 * SetLowFi act on the instance that CoffeePlant::RequireInstance returns. The fruit line is
 * written only when the plant reports that it has finished growing.
 */
#include "plant/debug/DebugGui.h"

#include <cmath>

#include "plant/CoffeeBranch.h"
#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeTrunk.h"
#include "platform/Operations.h"
#include "platform/Time.h"
#include "platform/compat/FloatText.h"

namespace Quarnwell::Orvanta::Debug {

namespace {

// A number in its shortest round-trip text ("0.5", "1", "0.123").
std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";  // a season without a single fruit position
    return platform::FloatText(value);
}

// The pattern "0.00": two decimals, halves away from zero.
std::string TwoDecimals(float value) {
    // Rounds the magnitude in double, so halves go away from zero for either sign: 0.125 becomes
    // 12.5, then 13, and prints as "0.13".
    const double hundredths = std::round(std::abs(static_cast<double>(value)) * 100.0);
    const long long whole = static_cast<long long>(hundredths) / 100;
    const long long cents = static_cast<long long>(hundredths) % 100;
    // The minus depends on the rounded value, so -0.004 prints as "0.00" and not "-0.00".
    std::string text = (value < 0.0f && hundredths > 0.0) ? "-" : "";
    text += std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
    return text;
}

}  // namespace

void DebugGui::RegisterOperations() {
    platform::RegisterOperation<DebugGui>("ResetPlant", &DebugGui::ResetPlant);
    platform::RegisterOperation<DebugGui>("StartGrow", &DebugGui::StartGrow);
    platform::RegisterOperation<DebugGui>("StartBadGrow", &DebugGui::StartBadGrow);
    platform::RegisterOperation<DebugGui>("EndGrow", &DebugGui::EndGrow);
    platform::RegisterOperation<DebugGui>("SliderDataChanged", &DebugGui::SliderDataChanged);
    platform::RegisterOperation<DebugGui>("SetLowFi", &DebugGui::SetLowFi);
}

void DebugGui::OnBeforeFirstFrame() {
    // The provider reads the slider when the plant asks, once per season.
    tree->FruitRatio = [this] { return fruitValueSlider->value; };
    // The counters are read when the event fires, not when the handler is subscribed, so the line
    // shows the totals as they stand then.
    tree->PlantFinishedGrowing.Subscribe(this, [this] {
        fruitOutput->text = FruitLine(CoffeeFruitCluster::NumberOfFruits, CoffeeFruitCluster::SkippedFruits);
    });
}

void DebugGui::OnAfterFrame() {
    // Written before this frame's growth, so the panel shows the plant as it was before these
    // steps, and also while growth is stopped.
    output->text = ReadOut(*tree);
    if (growthFactor <= 0) return;
    const float dt = platform::Time::DeltaTime() / 60.0f;
    // Speed comes from repeating equal steps, not from a longer one: a 0.03 s frame gives steps of
    // 0.0005, and factor 10 takes ten of them.
    for (int32_t i = 0; i < growthFactor; ++i) tree->Grow(dt, static_cast<float>(health));
}

void DebugGui::ResetPlant() { CoffeePlant::RequireInstance().ResetPlant(); }

void DebugGui::StartGrow(int32_t factor) {
    growthFactor = factor;
    health = 1;
}

void DebugGui::StartBadGrow(int32_t factor) {
    growthFactor = factor;
    health = 0;
}

// Any value of 0 or less fails the test in OnAfterFrame; health keeps its last setting.
void DebugGui::EndGrow() { growthFactor = -1; }

void DebugGui::SliderDataChanged() { fruitValueOutput->text = TwoDecimals(fruitValueSlider->value); }

void DebugGui::SetLowFi() { CoffeePlant::RequireInstance().SetIsLowQuality(true); }

std::string DebugGui::FruitLine(int32_t numberOfFruits, int32_t skippedFruits) {
    // 32-bit sums wrap, as the game's integers do.
    const int32_t total =
        static_cast<int32_t>(static_cast<uint32_t>(numberOfFruits) + static_cast<uint32_t>(skippedFruits));
    // Both counts become floats first, so 30 borne and 10 skipped give 0.75; with both at zero the
    // result is NaN, which FloatText spells out.
    const float ratio = static_cast<float>(numberOfFruits) / static_cast<float>(total);
    return "Fruits:" + std::to_string(numberOfFruits) + " total:" + std::to_string(total) +
           " ratio:" + FloatText(ratio);
}

std::string DebugGui::ReadOut(const CoffeePlant& plant) {
    const auto& trunks = plant.Trunks();
    const CoffeeTrunk& first = *trunks.at(0);
    const CoffeeTrunk& second = *trunks.at(1);
    float branchTime = 0.0f;
    // Until the first trunk has a branch, the read-out shows a branch time of 0.
    if (!first.Branches().empty() && first.Branches().front())
        branchTime = first.Branches().front()->LocalTime();
    return "Trunk1Time:" + FloatText(first.Growth()) + "\nTrunk2Time:" + FloatText(second.Growth()) +
           "\nBranch1Time:" + FloatText(branchTime);
}

}  // namespace Quarnwell::Orvanta::Debug

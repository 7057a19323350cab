/*
 * Counts the stars a result earns and applies that count to a panel's star objects, always from
 * the first star on.
 */
#include "season/StarRow.h"

#include "platform/Errors.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiImage.h"
#include "shell/PanelProtocol.h"

namespace season {

int EarnedStars(float result, const StarThresholds& thresholds) {
    int earned = 0;
    for (float threshold : thresholds) {
        // Strict, so a result equal to a threshold does not earn its star.
        if (result > threshold) {
            ++earned;
        }
    }
    return earned;
}

bool StarRow::Complete() const { return *stars[0] && *stars[1] && *stars[2]; }

int StarRow::Tinted(platform::Color color) const {
    int count = 0;
    for (platform::Ref<platform::SceneObject>* star : stars) {
        const platform::UiImage* image = (*star) ? (*star)->GetComponent<platform::UiImage>() : nullptr;
        // Compares the exact colour, so a star whose own scene colour equals the tint counts as
        // earned too.
        if (image != nullptr && image->Color() == color) ++count;
    }
    return count;
}

void StarRow::Tint(int earned, platform::Color color) const {
    // A count of 0 or below touches nothing; above 3 it would run past the array.
    for (int i = 0; i < earned; ++i) {
        platform::SceneObject& star = **stars[i];
        platform::UiImage* image = star.GetComponent<platform::UiImage>();
        if (image == nullptr) {
            throw platform::MissingObjectError("star '" + star.Path() + "' has no image");
        }
        image->SetColor(color);
    }
}

void StarRow::Pulse(int earned) const {
    for (int i = 0; i < earned; ++i) {
        // The star is used without a test, so callers check Complete first.
        panel::AnimatorOf(**stars[i]).SetTrigger("pulse");
    }
}

}  // namespace season

/*
 * Keeps one process-wide list of the shadows alive, which constructors extend and the destructor
 * shrinks.
 */
#include "platform/ar/PlaneShadow.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
std::vector<PlaneShadow*>& All() {
    static std::vector<PlaneShadow*> all;
    return all;
}
}  // namespace

PlaneShadow::PlaneShadow() { All().push_back(this); }

PlaneShadow::PlaneShadow(const PlaneShadow& other)
    : ComponentOf(other), radius(other.radius), opacity(other.opacity), maxDrop(other.maxDrop) {
    All().push_back(this);
}

PlaneShadow::~PlaneShadow() { std::erase(All(), this); }

// The span views the live list itself: creating or destroying a shadow while holding it
// invalidates it.
std::span<PlaneShadow* const> PlaneShadows() { return All(); }

}  // namespace platform

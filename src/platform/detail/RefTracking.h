#pragma once

// How Refs learn who owns them and how a clone finds the Refs it copied. Internal.
//
// Component constructors (default and copy) name themselves as the component under
// construction, so the Ref members constructed right after take it as owner; attaching the
// component clears it. While Instantiate copies a tree, every Ref constructed (copied) joins
// the clone's fix-up list, and leaves it again if it is destroyed before the clone ends
// (a temporary inside a copy constructor).

#include <vector>

#include "platform/Handle.h"

namespace platform::detail {

class RefBase;

void SetConstructingComponent(Handle component);
Handle ConstructingComponent();

// Collects the Refs constructed while it lives into `refs` (main thread only).
class RefFixupScope {
public:
    explicit RefFixupScope(std::vector<RefBase*>& refs);
    ~RefFixupScope();
    RefFixupScope(const RefFixupScope&) = delete;
    RefFixupScope& operator=(const RefFixupScope&) = delete;

private:
    std::vector<RefBase*>* previous_;  // an enclosing clone's list, restored at the end
};

}  // namespace platform::detail

#pragma once
// The room as the phone's camera would see it: floor, walls, table, shelf as shaded triangles
// and the marker's picture, for the renderer to draw behind the game.

#include "backends/arsim/Room.h"
#include "platform/ar/ARTypes.h"

namespace backends::arsim::detail {

platform::ARBackground BuildRoomBackground(const Room& room);

}  // namespace backends::arsim::detail

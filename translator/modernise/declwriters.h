// Fills the unit writer's table of declaration writers with this floor's.
#pragma once

namespace zolt {

void installDeclarationWriters();

}  // namespace zolt

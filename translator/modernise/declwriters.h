// Fills the unit writer's table of declaration writers with this floor's.
#pragma once

namespace zolt {

// Puts this floor's declaration, DATA, include, interface and temporary
// writers into the unit writer's table.
void installDeclarationWriters();

}  // namespace zolt

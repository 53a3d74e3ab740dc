// The level templates "BLevel/BLevel1" .. "BLevel/BLevel53", built from the
// level files: for now the board part only (the "floor" with its cells, the
// enemy holder and the grid-line picture).
#pragma once

namespace content {

// Registers the 53 level templates (each is built from its file on first use).
void RegisterLevelTemplates();

}  // namespace content

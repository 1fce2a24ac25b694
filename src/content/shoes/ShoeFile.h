// A generated shoe written to a file and read back whole (meshes, paths, islands, fixed meshes,
// collider, bounds and its unpainted mask), for a shoe made ahead: the first level's ships with
// the assets (tools/made_ahead_shoe), so the first start reads it instead of generating it.
// Numbers are kept bit for bit: the shoe read is the one written.
#pragma once
#include <string>

#include "content/shoes/ShoeGenerator.h"
#include "content/tables/ShoeKind.h"

namespace content {

// Writes the shoe of the kind (its mask made first when it has none); false with one line in
// error.
bool SaveShoe(const std::string& path, ShoeKind kind, const GeneratedShoe& shoe, std::string& error);
// The file's shoe when it holds one of the kind; false with one line in error for a file that is
// missing, damaged, of another format or of another kind.
bool LoadShoe(const std::string& path, ShoeKind kind, GeneratedShoe& shoe, std::string& error);

} // namespace content

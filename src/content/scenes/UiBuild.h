// The scenes build their UI trees with the engine's builders, under the names they have always
// used here.
#pragma once
#include "platform/ui/UiBuild.h"

namespace content {

using engine::uibuild::AddImage;
using engine::uibuild::AddText;
using engine::uibuild::NewRect;
using engine::uibuild::NewStretched;

} // namespace content

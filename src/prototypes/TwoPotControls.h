// The two-pot scene's own controls: the controller never writes its progress bar, so these set
// it every frame to the share of the shoe painted so far, in either pot's colour: the shoe's
// texels less those still showing the primer (its colour counter counts the primer), over the
// item's MaxPaintablePixels. They also let the painter paint until the match panel opens.
#pragma once
#include <cstdint>

#include "platform/scene/MonoBehaviour.h"
#include "prototypes/PotPainter.h"

namespace Sneakers {
class GameManager;
}

namespace prototypes {

class TwoPotControls : public engine::MonoBehaviour {
public:
    engine::Ref<Sneakers::GameManager> gameManager;
    engine::Ref<PotPainter> painter;

    void LateUpdate() override;

private:
    // The primer texels of the shoe before the first stroke: all of its parts.
    std::int64_t shoeTexels_ = -1;
};

} // namespace prototypes

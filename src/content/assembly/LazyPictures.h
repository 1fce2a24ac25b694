// Pictures the game holds from the start and draws only once something shows them: a sprite of
// the final size, clear until drawn. Drawing one may generate a shoe first, which is too slow to
// do for every level and icon while the scene loads.
//
// PicturesToDraw (a world service) draws the wanted pictures at the start of a frame, never
// inside a scene build or a prefab's recipe: the snapshot rig's renderers would not be enabled
// yet and the picture would come out empty. An urgent picture (a level's target picture, wanted
// with its live copy) is drawn at the next frame; pictures that can wait (the shop's icons) are
// drawn one a frame after those, each only once what it draws from is ready (its shoe, made on a
// worker thread meanwhile), so that no frame both makes a shoe and draws it; a picture that is
// ready goes before the ones still waiting.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/resources/Texture2D.h"
#include "platform/scene/World.h"

namespace content {

struct LazyPicture {
    engine::SpritePtr sprite;
    std::function<engine::SpritePtr()> draw; // a picture of the sprite's size, or none
    // For a picture that can wait: false until draw would not have to make anything first (it
    // may start making it); none for a picture that is always ready.
    std::function<bool()> ready;
    // For a picture that can wait: true when drawing it would make nothing, without starting
    // anything; such a picture is drawn before any other that waits. None: ask ready.
    std::function<bool()> atHand;
    bool queued = false;
    bool drawn = false;
    // Drawn into a cell of a shared page rather than a texture of its own, so that pictures shown
    // side by side (a page of level tiles, the gallery's grid) draw in one call. The cell is the
    // picture's for as long as the picture lives.
    bool onSharedPage = false;
    std::shared_ptr<void> cell;
};
using LazyPicturePtr = std::shared_ptr<LazyPicture>;

// A new clear RGBA texture of size x size.
engine::TexturePtr ClearTexture(int size);

// Until it is wanted the picture's sprite shows a clear texture shared by every picture of its
// size, so a catalogue of pictures costs no texture memory per picture.
LazyPicturePtr MakeLazyPicture(int size, std::function<engine::SpritePtr()> draw,
                               std::function<bool()> ready = {}, bool onSharedPage = false);

// The side of a shared page of pictures, in texels.
inline constexpr int kSharedPageSize = 1024;

class PicturesToDraw : public engine::WorldService {
public:
    ~PicturesToDraw() override;
    // Queues the picture unless it is queued or drawn already. From here on its sprite has a
    // texture of its own: whoever took the texture itself (the match panel, when the level
    // starts) sees the picture appear in it.
    void Want(const LazyPicturePtr& picture, bool urgent);
    void DeliverEvents() override;

    // Pictures that wait for what they draw from and are asked each frame whether it is ready:
    // a ready picture behind them is drawn first, and no more than these start making theirs.
    static constexpr int kAskedAtOnce = 2;

private:
    static void Draw(LazyPicture& p);
    std::vector<LazyPicturePtr> urgent_, later_;
};

} // namespace content

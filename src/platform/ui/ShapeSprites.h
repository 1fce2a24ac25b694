// Generated sprites for the game's look: rounded panels and buttons, circles, rings, stars,
// soft shadows, gradients and light rays, drawn anti-aliased at start-up instead of shipped
// as pictures.
//
// Shapes are white (tint them with the image colour) unless they carry their own colours
// (gradients). Every shape is packed into shared atlas pages, so panels, buttons and icons of
// one screen draw in very few draw calls. Calls with the same arguments return the same
// sprite. Rounded rectangles and shadows come with nine-slice borders: use Image::Type::Sliced
// and any size; the corner radius is in canvas units (scaled by the image's
// pixelsPerUnitMultiplier).
//
// A large shape costs milliseconds: one wanted soon (a popup's or an ad's) can be made ahead,
// a share of its rows a frame (Want, MakeWanted), the same texels as made at once; a call for it
// while it is half made finishes it at once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Color.h"
#include "platform/resources/Texture2D.h"

namespace engine {

class ShapeSprites {
public:
    // A rounded rectangle, filled, or only its outline when outline > 0 (in texels).
    static SpritePtr RoundedRect(int radius, int outline = 0);
    // A blurred rounded rectangle for drop shadows under panels (sliced; alpha falls off over
    // blur texels outside the radius).
    static SpritePtr SoftShadow(int radius, int blur);
    static SpritePtr Circle(int diameter);
    static SpritePtr Ring(int diameter, int thickness);
    // A star with the given number of points; inner is the inner radius over the outer.
    static SpritePtr Star(int diameter, int points = 5, float inner = 0.48f);
    // Colour gradients, stretched to any size (simple images).
    static SpritePtr VerticalGradient(Color top, Color bottom, int height = 256);
    static SpritePtr HorizontalGradient(Color left, Color right, int width = 256);
    static SpritePtr RadialGradient(Color inner, Color outer, int diameter = 256);
    // Light rays fanning out from the centre, fading outwards (the popups' spinning glow).
    static SpritePtr Rays(int count, int diameter = 512);

    // Asks for a shape ahead of need: shape is a call of this class (the one that will show
    // it), made by MakeWanted a share at a time, in the order wanted.
    static void Want(std::function<SpritePtr()> shape);
    // Makes about `texels` texels (whole rows, at least one) of the wanted shapes; true once none
    // is left to make.
    static bool MakeWanted(int texels);

    // Pages made so far (tests and the benchmark count draw calls against them).
    static int PageCount();
    // Moves on whenever a page grows: the texture coordinates of the sprites on it change (their
    // rectangles in texels do not), so batches built before hold stale ones.
    static std::uint32_t LayoutVersion();

    // The shape cache: the texels of the shapes start-up made (every shape made so far, until
    // EndStartUp), in making order, so that a later run places them without drawing them.
    // SaveCache writes the file whole or leaves the old one; false with one line in error. LoadCache places
    // the file's shapes not made yet; a file that is damaged or of another format places nothing and gives
    // false with one line in error (the shapes are then drawn as they are asked for).
    static bool SaveCache(const std::string& path, std::string& error);
    static bool LoadCache(const std::string& path, std::string& error);
    // True when start-up made shapes since the last cache load or save.
    static bool CacheBehind();
    // The first frame is over: the shapes made later (popups opened, screens visited) are drawn
    // when they are asked for, in the next run too, and stay out of the cache, which is read
    // before the next run's first frame.
    static void EndStartUp();
    // Forgets every shape made (the sprites handed out stay as they are) and starts new pages,
    // as the next run would: for tests of the cache.
    static void StartAfresh();
};

} // namespace engine

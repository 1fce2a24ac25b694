// The gallery: every shoe the player has painted, kept as painted. At each finish the level's
// paint mask (which texels the brush covered) and the colours its parts were painted in are
// written to `<data dir>/gallery/<level key>.png`, one file per level, the latest painting of
// it: a PNG of the mask whose private "slPt" chunk holds the record (level key, colours, the
// remix colourway, the painting's place in the gallery). The mask and the colours rebuild the
// painted shoe exactly, so the file is all a picture needs.
//
// Each file is written whole or not at all (a temporary file, flushed to the disk, renamed over
// the old one) before the finish's own save, and at the next start a painting whose level is not
// completed is dropped: a game killed between the two keeps both or neither. A file that is not
// a painting of ours (damaged, cut, foreign, or of a level the game no longer has) is moved aside
// as `<name>.damaged-<unix time>` with one log line, as a damaged settings store is.
//
// A world service: the game opens it on the settings store's folder at start-up; without a
// folder (an in-memory store) paintings are kept for the run only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/assembly/LazyPictures.h"
#include "content/shoes/ShoeGenerator.h"
#include "platform/base/Color.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/World.h"

struct GalleryPainting {
    std::string key;                   // the level's completion key ("Solemark_Level_" + kind + ID)
    std::vector<engine::Color> colors; // one per part, in painting order, as painted
    int colourway = 0;                 // 0: the level's own colours; n > 0: remix colourway n
    std::uint64_t order = 0;           // a later painting has a larger number
    int width = 0, height = 0;         // of the paint mask
    std::vector<std::uint8_t> png;     // the file's bytes
    int revision = 0;                  // bumped whenever this level's painting is replaced
};

class Gallery : public engine::WorldService {
public:
    // The current world's gallery.
    static Gallery& Current();

    // Whether a level key names a level and, if so, whether it is completed; nullopt for a key
    // the game does not know.
    using CompletedLookup = std::function<std::optional<bool>(const std::string& key)>;

    // Reads every painting in folder (made when missing), unless that folder is open already.
    // An empty folder keeps paintings in memory only.
    void Open(const std::string& folder, const CompletedLookup& completed);
    // Forgets what was read, as a restart does.
    void Close();
    bool IsOpen() const { return open_; }
    const std::string& folder() const { return folder_; }

    // Keeps the painting of a level: its paint texture and its parts' colours. False (with one
    // log line) when the file could not be written; the painting is then kept for this run.
    bool Keep(const std::string& key, const std::vector<engine::Color>& colors, int colourway,
              const engine::Texture2D& paint);

    const GalleryPainting* Find(const std::string& key) const;
    // Newest first.
    std::vector<const GalleryPainting*> Paintings() const;
    std::size_t size() const { return paintings_.size(); }

    // The paint texture rebuilt from the painting: the same texels as when it was kept. None
    // when the bytes cannot be read (they were checked when kept or read, so never in practice).
    engine::TexturePtr PaintTexture(const GalleryPainting& painting) const;

    // A picture of the painted shoe (on a transparent background), made once per painting and
    // drawn when first wanted (content::PicturesToDraw). shoeReady, when given, tells whether
    // the shoe would come without being made first (content::LazyPicture::ready).
    content::LazyPicturePtr Picture(const GalleryPainting& painting, int size,
                                    const std::function<const content::GeneratedShoe&()>& shoe,
                                    const std::function<bool()>& shoeReady = {});

    // The bytes of a painting's file, and back: for the gallery's own use and its tests.
    static std::vector<std::uint8_t> Encode(const GalleryPainting& record, const engine::Texture2D& paint);
    static bool Decode(const std::vector<std::uint8_t>& bytes, GalleryPainting& record, std::string& error);

private:
    void ReadFolder(const CompletedLookup& completed);
    void MoveAside(const std::string& path, const std::string& why) const;

    bool open_ = false;
    std::string folder_;
    std::uint64_t nextOrder_ = 1;
    std::map<std::string, GalleryPainting> paintings_;
    struct PictureSlot {
        int revision = -1;
        int size = 0;
        content::LazyPicturePtr picture;
    };
    std::map<std::string, PictureSlot> pictures_;
};

/*
 * Gives placeholder sprites a texture of their own or a cell of a shared page when they are
 * wanted, then fills in the pixels on a later DeliverEvents. MakeLazyPicture starts a picture on a
 * clear texture, Want moves its sprite to the final place and queues it, and DeliverEvents picks
 * from the two queues and calls Draw. The sprite object stays the same throughout, while its
 * texture and rectangle change in Want, before any pixels exist. Shared pages and the clear
 * placeholders are static, so they outlast any one PicturesToDraw.
 */
#include "content/assembly/LazyPictures.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/base/Check.h"

namespace content {

using namespace engine;

TexturePtr ClearTexture(int size) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->Fill({0, 0, 0, 0});
    return texture;
}

namespace {

// A page of square cells of one size; a cell is leased to a picture and comes back when the
// picture goes.
struct SharedPage {
    TexturePtr texture;
    int size = 0;
    std::vector<bool> used;
};

// Marks its cell free when the last owner lets go. A picture keeps the lease in a
// shared_ptr<void>, which still runs this destructor, and the lease's own pointer keeps the page
// alive until then.
struct CellLease {
    std::shared_ptr<SharedPage> page;
    std::size_t index = 0;
    ~CellLease() {
        if (page) page->used[index] = false;
    }
};

// Takes the first free cell among the pages of this cell size and writes its place in texels to
// rect. With size 256 a page has 4 cells a side, so index 6 is column 2, row 1, and rect starts at
// (512, 256). The size must be above zero and no more than the page's side, which MakeLazyPicture
// checks before it sets onSharedPage.
std::shared_ptr<CellLease> LeaseCell(int size, Rect& rect) {
    static std::vector<std::shared_ptr<SharedPage>> pages;
    const int perSide = kSharedPageSize / size;
    // The first pass may find no free cell and add a page at its end; the second pass then finds
    // cell 0 of that page.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (auto& page : pages) {
            if (page->size != size) continue;
            const auto free = std::find(page->used.begin(), page->used.end(), false);
            if (free == page->used.end()) continue;
            *free = true;
            auto lease = std::make_shared<CellLease>();
            lease->page = page;
            lease->index = static_cast<std::size_t>(free - page->used.begin());
            const int i = static_cast<int>(lease->index);
            const int column = i % perSide, row = i / perSide;
            rect = Rect{static_cast<float>(column * size), static_cast<float>(row * size),
                        static_cast<float>(size), static_cast<float>(size)};
            return lease;
        }
        auto page = std::make_shared<SharedPage>();
        page->texture = ClearTexture(kSharedPageSize);
        page->texture->name = "SharedPictures" + std::to_string(size);
        page->size = size;
        page->used.assign(static_cast<std::size_t>(perSide * perSide), false);
        pages.push_back(std::move(page));
    }
    return nullptr;
}

} // namespace

// Sharing a page needs at least two cells a side: 512 is the largest size that passes, with four
// cells to a page, and 513 gets a texture of its own. The check for a size above zero also keeps
// LeaseCell from dividing by zero.
LazyPicturePtr MakeLazyPicture(int size, std::function<SpritePtr()> draw, std::function<bool()> ready,
                               bool onSharedPage) {
    static std::map<int, TexturePtr> clear;
    auto& shared = clear[size];
    if (!shared) shared = ClearTexture(size);
    auto picture = std::make_shared<LazyPicture>();
    picture->sprite = Sprite::Create(shared);
    picture->draw = std::move(draw);
    picture->ready = std::move(ready);
    // A page holds a few pictures at least, or sharing it saves nothing.
    picture->onSharedPage = onSharedPage && size > 0 && size * 2 <= kSharedPageSize;
    return picture;
}

PicturesToDraw::~PicturesToDraw() {
    // This world will not draw them; another one may still be asked to.
    for (auto* queue : {&urgent_, &later_})
        for (auto& p : *queue)
            p->queued = false;
}

void PicturesToDraw::Want(const LazyPicturePtr& picture, bool urgent) {
    if (!picture || picture->queued || picture->drawn) return;
    picture->queued = true;
    // The placeholder is square and as wide as the picture, so its width serves as the picture's
    // size for the cell or the new texture.
    const Texture2D& shared = *picture->sprite->texture;
    if (picture->onSharedPage) {
        Rect rect;
        if (auto lease = LeaseCell(shared.width(), rect)) {
            picture->sprite->texture = lease->page->texture;
            picture->sprite->rect = rect;
            picture->cell = std::move(lease);
        }
    }
    // Reached with no cell when the picture does not share a page or no lease was given. The
    // placeholder must be replaced here, since drawing into it would show in every other picture
    // of that size still waiting.
    if (!picture->cell) picture->sprite->texture = ClearTexture(shared.width());
    (urgent ? urgent_ : later_).push_back(picture);
}

void PicturesToDraw::DeliverEvents() {
    // The urgent queue is emptied before anything is drawn, so a picture wanted from inside a draw
    // function joins the next call's work and does not disturb this loop.
    auto work = std::move(urgent_);
    urgent_.clear();
    // The first picture that is ready, in the order wanted; asking a picture may start making
    // what it draws from (a shoe on a worker), so only the first few waiting ones are asked.
    auto next = std::find_if(later_.begin(), later_.end(),
                             [](const LazyPicturePtr& p) { return p->atHand && p->atHand(); });
    const bool atHand = next != later_.end();
    if (atHand) {
        work.push_back(*next);
        later_.erase(next);
    }
    // Reached with work to do only if nothing was at hand. With A, B and C waiting and a limit of
    // 2, a ready B is drawn ahead of A; if neither A nor B is ready, C is not asked in this call.
    // The loop stops right after the erase, which invalidates the iterator.
    int waiting = 0;
    for (auto it = later_.begin(); !atHand && it != later_.end() && waiting < kAskedAtOnce; ++it) {
        if (!(*it)->ready || (*it)->ready()) {
            work.push_back(*it);
            later_.erase(it);
            break;
        }
        ++waiting;
    }
    for (auto& p : work)
        Draw(*p);
}

// The flags are set before the draw function runs, so a picture that fails counts as drawn and
// Want will not queue it again.
void PicturesToDraw::Draw(LazyPicture& p) {
    p.queued = false;
    p.drawn = true;
    const SpritePtr drawn = p.draw ? p.draw() : nullptr;
    Texture2D& into = *p.sprite->texture;
    const int w = p.cell ? static_cast<int>(p.sprite->rect.width) : into.width();
    const int h = p.cell ? static_cast<int>(p.sprite->rect.height) : into.height();
    // The size must match exactly: the copy below reads w texels a row from tightly packed rows,
    // and a larger picture would spill into neighbouring cells.
    SM_CHECK_SAY_OR_RETURN(drawn && drawn->texture && drawn->texture->width() == w &&
                               drawn->texture->height() == h,
                           "PicturesToDraw: a picture could not be drawn; it stays blank", );
    p.sprite->name = drawn->name;
    if (!p.cell) {
        into.SetPixels(drawn->texture->Pixels());
        into.name = drawn->texture->name;
        return;
    }
    const int x0 = static_cast<int>(p.sprite->rect.x), y0 = static_cast<int>(p.sprite->rect.y);
    const Color32* from = drawn->texture->Data();
    // Rows are copied one by one because the page is wider than the cell. For a cell at (512, 256)
    // on a page 1024 wide, row 3 starts at texel 259 * 1024 + 512 = 265728.
    for (int y = 0; y < h; ++y)
        std::copy_n(from + static_cast<std::ptrdiff_t>(y) * w, w,
                    into.Data() + static_cast<std::ptrdiff_t>(y0 + y) * into.width() + x0);
    // The rows were written straight through Data(), so the changed rectangle is reported here,
    // limited to this cell.
    into.MarkDirty({x0, y0, w, h});
}

} // namespace content

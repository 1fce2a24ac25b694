#include "content/assembly/LazyPictures.h"

#include <map>
#include <utility>

#include "platform/base/Check.h"

namespace content {

using namespace engine;

TexturePtr ClearTexture(int size) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->Fill({0, 0, 0, 0});
    return texture;
}

LazyPicturePtr MakeLazyPicture(int size, std::function<SpritePtr()> draw, std::function<bool()> ready) {
    static std::map<int, TexturePtr> clear;
    auto& shared = clear[size];
    if (!shared) shared = ClearTexture(size);
    auto picture = std::make_shared<LazyPicture>();
    picture->sprite = Sprite::Create(shared);
    picture->draw = std::move(draw);
    picture->ready = std::move(ready);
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
    const Texture2D& shared = *picture->sprite->texture;
    picture->sprite->texture = ClearTexture(shared.width());
    (urgent ? urgent_ : later_).push_back(picture);
}

void PicturesToDraw::DeliverEvents() {
    auto work = std::move(urgent_);
    urgent_.clear();
    if (!later_.empty() && (!later_.front()->ready || later_.front()->ready())) {
        work.push_back(later_.front());
        later_.erase(later_.begin());
    }
    for (auto& p : work)
        Draw(*p);
}

void PicturesToDraw::Draw(LazyPicture& p) {
    p.queued = false;
    p.drawn = true;
    const SpritePtr drawn = p.draw ? p.draw() : nullptr;
    Texture2D& into = *p.sprite->texture;
    SM_CHECK_SAY_OR_RETURN(drawn && drawn->texture && drawn->texture->width() == into.width() &&
                               drawn->texture->height() == into.height(),
                           "PicturesToDraw: a picture could not be drawn; it stays blank", );
    into.SetPixels(drawn->texture->Pixels());
    into.name = drawn->texture->name;
    p.sprite->name = drawn->name;
}

} // namespace content

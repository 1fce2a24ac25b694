/*
 * Turns a finished level's paint mask and part colours into a PNG with a text record inside, and
 * back, and holds the results in a map by level key. Open empties the state and then reads the
 * folder, where each file passes Decode and a level lookup before it counts. Keep encodes, writes
 * the file and replaces the map entry, raising its revision. Picture compares that revision with
 * its cached slot, so a repainted level gets a new picture. Close resets the paintings, the
 * pictures and the order counter together.
 */
#include "core/Gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "content/assembly/ContentPictures.h"
#include "platform/base/Check.h"
#include "platform/log/Log.h"
#include "platform/resources/Png.h"

namespace fs = std::filesystem;
using engine::Color;
using engine::Log;

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::array<std::uint8_t, kSignatureSize> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Ancillary, private, safe to copy: any PNG reader shows the mask and skips the record.
constexpr char kChunkType[4] = {'s', 'l', 'P', 't'};
// ParseRecord compares this whole line, so changing it makes ReadFolder move the paintings already
// stored aside.
constexpr const char* kRecordHeader = "solemark gallery 1";
constexpr const char* kExtension = ".png";
// ReadFolder deletes whatever ends in this suffix, so a name meant to last must not end in it.
constexpr const char* kTemporary = ".writing";
// The largest paint texture a painting may hold; a larger one is no painting of ours.
constexpr int kMaxSide = 2048;

// The CRC-32 that PNG uses: the table is built on the first call, the sum starts from all ones and
// is inverted at the end. Encode and Decode both run it over a chunk's type and data, leaving out
// the length field.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Each byte is widened to 32 unsigned bits before its shift; a plain byte of 0x80 or more would
// promote to int and reach the sign bit when shifted by 24.
std::uint32_t ReadBigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Appends the highest byte first, as PNG stores its numbers: 300 is 0x0000012c and goes out as 0,
// 0, 1, 44.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Nine significant digits give every float back exactly. Written with printf and read with
// strtof rather than std::to_chars, which the browser build's C++ library has only for integers;
// the game never changes the C locale, so the decimal point is always a dot.
std::string FloatText(float f) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Accepts the text only when strtof uses all of it. strtof skips leading white space by itself, so
// that is refused beforehand, and errno is cleared because strtof sets it on a range error but
// never resets it.
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size();
}

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text, a
// leading space or plus sign, and a value too large for T. For an unsigned T a minus sign fails
// too.
template <typename T>
bool ParseInteger(const std::string& s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "key=...", "colourway=...", "order=...", "colors=r g b a;r g b a;..." after the header line.
std::string RecordText(const GalleryPainting& r) {
    std::string text = std::string(kRecordHeader) + "\nkey=" + r.key +
                       "\ncolourway=" + std::to_string(r.colourway) + "\norder=" + std::to_string(r.order) +
                       "\ncolors=";
    for (std::size_t i = 0; i < r.colors.size(); ++i) {
        const Color& c = r.colors[i];
        if (i) text += ';';
        text += FloatText(c.r) + ' ' + FloatText(c.g) + ' ' + FloatText(c.b) + ' ' + FloatText(c.a);
    }
    return text + "\n";
}

// Expects a freshly made r, because colours are appended and a missing colourway or order leaves
// the field as it was. The key and at least one colour are required; on failure r may be partly
// filled.
bool ParseRecord(const std::string& text, GalleryPainting& r, std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kRecordHeader) {
        error = "no gallery record";
        return false;
    }
    bool key = false, colors = false;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        // Lines without "=" and names not known below are passed over, so an extra field does not
        // spoil a record.
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        if (name == "key") {
            r.key = value;
            key = !value.empty();
        } else if (name == "colourway") {
            if (!ParseInteger(value, r.colourway) || r.colourway < 0) {
                error = "a bad colourway";
                return false;
            }
        } else if (name == "order") {
            if (!ParseInteger(value, r.order)) {
                error = "a bad order";
                return false;
            }
        } else if (name == "colors") {
            std::istringstream list(value);
            std::string one;
            while (std::getline(list, one, ';')) {
                std::istringstream parts(one);
                std::string f[4];
                Color c;
                float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
                // The test is written as "not at least 0" so that it also refuses NaN, which
                // strtof reads happily from "nan" and which fails every comparison.
                for (int i = 0; i < 4; ++i)
                    if (!(parts >> f[i]) || !ParseFloat(f[i], *channels[i]) || !(*channels[i] >= 0.f) ||
                        *channels[i] > 1.f) {
                        error = "a bad colour";
                        return false;
                    }
                r.colors.push_back(c);
            }
            colors = !r.colors.empty();
        }
    }
    if (!key || !colors) {
        error = key ? "no colours" : "no level key";
        return false;
    }
    return true;
}

// Writes the bytes whole or not at all: a temporary file beside the target, flushed to the disk,
// renamed over it, and the folder flushed so the rename itself survives a power cut.
bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    // The temporary file sits in the target's own folder because rename replaces a file in one
    // step only within one file system.
    const std::string temp = path + kTemporary;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename: otherwise a power cut could leave the final
    // name on a file whose contents were never stored.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // By now the new file is in place, so failing to open or flush the folder does not turn the
    // result into a failure.
    const std::string folder = fs::path(path).parent_path().string();
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool ReadBytes(const fs::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set the bad bit, so an empty file reads as success
    // with no bytes and is left for Decode to refuse.
    return !in.bad();
}

} // namespace

Gallery& Gallery::Current() { return engine::World::Current().Service<Gallery>(); }

// ---- the file ------------------------------------------------------------------------------

std::vector<std::uint8_t> Gallery::Encode(const GalleryPainting& record, const engine::Texture2D& paint) {
    std::vector<std::uint8_t> rgba(paint.Pixels().size() * 4);
    std::memcpy(rgba.data(), paint.Data(), rgba.size());
    std::vector<std::uint8_t> png = engine::EncodePng(rgba, paint.width(), paint.height());
    // The signature and the header chunk (length, type, 13 bytes, crc) come first.
    constexpr std::size_t kAfterHeader = kSignatureSize + 4 + 4 + 13 + 4;
    // The record goes in at byte 33 (8 + 4 + 4 + 13 + 4), directly after the header chunk, which
    // PNG requires to be first. Anything shorter means the encoder failed, and the empty result
    // tells Keep so.
    if (png.size() < kAfterHeader) return {};
    const std::string text = RecordText(record);
    // Laid out at its full size first: GCC 12 at -O3 misreads inserts after push_backs as
    // overflows and the release build fails.
    std::vector<std::uint8_t> chunk(8 + text.size());
    // The length field counts the text alone, not the type or the checksum: 100 bytes of text make
    // a chunk of 112.
    const auto length = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i)
        chunk[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    std::memcpy(chunk.data() + 4, kChunkType, 4);
    if (!text.empty()) std::memcpy(chunk.data() + 8, text.data(), text.size());
    // The sum skips the first four bytes, the length, and is computed before the append that makes
    // the vector grow.
    PutBigEndian(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(kAfterHeader), chunk.begin(), chunk.end());
    return png;
}

bool Gallery::Decode(const std::vector<std::uint8_t>& bytes, GalleryPainting& record, std::string& error) {
    if (bytes.size() < kSignatureSize || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        error = "not a PNG";
        return false;
    }
    // Every chunk is walked and its checksum tested: the decoder below would pass a flipped byte.
    bool found = false, ended = false;
    std::size_t at = kSignatureSize;
    while (!ended) {
        // The smallest chunk is 12 bytes: length, type and checksum with no data. This check also
        // keeps the subtraction below from wrapping, and it is where a file without an end chunk
        // stops.
        if (bytes.size() - at < 12) {
            error = "a cut file";
            return false;
        }
        const std::uint32_t length = ReadBigEndian(bytes.data() + at);
        // Compared by subtraction, since adding a huge length read from the file to the position
        // could overflow where size_t has 32 bits.
        if (length > bytes.size() - at - 12) {
            error = "a cut file";
            return false;
        }
        const std::uint8_t* type = bytes.data() + at + 4;
        if (Crc32(type, length + 4) != ReadBigEndian(type + 4 + length)) {
            error = "a damaged chunk";
            return false;
        }
        if (std::equal(type, type + 4, kChunkType)) {
            // A second record is refused without being parsed, as its colours would be appended to
            // those of the first.
            if (found || !ParseRecord(std::string(type + 4, type + 4 + length), record, error)) {
                if (found) error = "two gallery records";
                return false;
            }
            found = true;
        }
        ended = std::equal(type, type + 4, "IEND");
        at += 12 + length;
    }
    if (!found) {
        error = "no gallery record";
        return false;
    }
    // The pixels are decoded only to prove that they can be and to learn the mask's size; the
    // record keeps the compressed bytes, and PaintTexture decodes them again when needed.
    std::vector<std::uint8_t> rgba;
    if (!engine::DecodePng(bytes.data(), bytes.size(), rgba, record.width, record.height, error, kMaxSide))
        return false;
    record.png = bytes;
    return true;
}

// ---- the folder ----------------------------------------------------------------------------

void Gallery::Open(const std::string& folder, const CompletedLookup& completed) {
    // Opening the same folder again keeps everything in memory, including paintings that could not
    // be written; another folder starts from nothing.
    if (open_ && folder == folder_) return;
    Close();
    open_ = true;
    folder_ = folder;
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!SM_CHECK_SAY(!ec, "Gallery: cannot make the folder " + folder_ + ": " + ec.message() +
                               "; paintings are kept for this run only")) {
        // An empty folder name is what makes Keep skip the disk for the rest of the run.
        folder_.clear();
        return;
    }
    ReadFolder(completed);
}

void Gallery::Close() {
    open_ = false;
    folder_.clear();
    paintings_.clear();
    pictures_.clear();
    nextOrder_ = 1;
}

void Gallery::MoveAside(const std::string& path, const std::string& why) const {
    const std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    std::error_code ec;
    // rename would silently replace an existing file, so a free name is looked for first: a second
    // clash within one second gets "-2", the next "-3".
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    SM_CHECK_SAY_OR_RETURN(
        !ec, "Gallery: " + why + " at " + path + " could not be moved aside: " + ec.message(), );
    Log::Line("Gallery: " + why + " moved aside to " + aside);
}

void Gallery::ReadFolder(const CompletedLookup& completed) {
    std::error_code ec;
    // The names are collected before any is handled, because the loop below renames and deletes
    // entries of the very folder being listed.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        files.push_back(it->path());
    // The same order on every start, whatever order the folder lists them in.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string name = path.filename().string();
        // Set aside before, and kept for whoever looks.
        if (name.find(".damaged-") != std::string::npos) continue;
        // A write the game did not live to finish: the painting it held never counted.
        if (name.size() > std::strlen(kTemporary) &&
            name.compare(name.size() - std::strlen(kTemporary), std::string::npos, kTemporary) == 0) {
            fs::remove(path, ec);
            continue;
        }
        if (!fs::is_regular_file(path, ec)) {
            MoveAside(path.string(), "something that is not a painting");
            continue;
        }
        std::vector<std::uint8_t> bytes;
        GalleryPainting record;
        std::string error;
        if (!ReadBytes(path, bytes) || !Decode(bytes, record, error)) {
            MoveAside(path.string(), "a damaged painting (" + (error.empty() ? "unreadable" : error) + ")");
            continue;
        }
        // The name must match the key inside, so that each key has one file and a later Keep
        // overwrites that same file.
        if (name != record.key + kExtension) {
            MoveAside(path.string(), "a painting under another name");
            continue;
        }
        // Without a lookup every level counts as completed and no painting is dropped.
        const std::optional<bool> done = completed ? completed(record.key) : std::optional<bool>(true);
        if (!done) {
            MoveAside(path.string(), "a painting of an unknown level");
            continue;
        }
        // Written at a finish whose save never came: the level was not won, so neither was its
        // picture.
        if (!SM_CHECK_SAY(*done,
                          "Gallery: dropped the painting of " + record.key + ", a level not completed")) {
            fs::remove(path, ec);
            continue;
        }
        // New paintings must sort after all those read: with orders 3 and 7 on disk the next one
        // is 8.
        nextOrder_ = std::max(nextOrder_, record.order + 1);
        // std::move is only a cast here; the contents move in the assignment, after the key has
        // been used to find the entry.
        paintings_[record.key] = std::move(record);
    }
}

// ---- paintings -----------------------------------------------------------------------------

bool Gallery::Keep(const std::string& key, const std::vector<Color>& colors, int colourway,
                   const engine::Texture2D& paint) {
    GalleryPainting record;
    record.key = key;
    record.colors = colors;
    record.colourway = colourway;
    record.order = nextOrder_++;
    record.width = paint.width();
    record.height = paint.height();
    record.png = Encode(record, paint);
    // Counting on from the old entry is what makes Picture notice the change; a first painting
    // stays at 0.
    if (const auto old = paintings_.find(key); old != paintings_.end())
        record.revision = old->second.revision + 1;
    // Returning here leaves the level's earlier painting, in memory and on disk, as it was.
    SM_CHECK_SAY_OR_RETURN(!record.png.empty(), "Gallery: the painting of " + key + " could not be encoded",
                           false);
    bool written = true;
    if (!folder_.empty()) {
        std::string error;
        written = WriteWhole((fs::path(folder_) / (key + kExtension)).string(), record.png, error);
        SM_CHECK_SAY(written, "Gallery: could not keep the painting of " + key + ": " + error +
                                  "; it stays for this run");
    }
    paintings_[key] = std::move(record);
    return written;
}

const GalleryPainting* Gallery::Find(const std::string& key) const {
    const auto it = paintings_.find(key);
    return it == paintings_.end() ? nullptr : &it->second;
}

// The pointers lead into the map, whose entries stay put when others are added. Keep overwrites an
// entry in place, and Close ends them all.
std::vector<const GalleryPainting*> Gallery::Paintings() const {
    std::vector<const GalleryPainting*> out;
    out.reserve(paintings_.size());
    for (const auto& [key, p] : paintings_)
        out.push_back(&p);
    std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->order > b->order; });
    return out;
}

engine::TexturePtr Gallery::PaintTexture(const GalleryPainting& painting) const {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    if (!engine::DecodePng(painting.png.data(), painting.png.size(), rgba, w, h, error, kMaxSide))
        return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    // Relies on four bytes per texel on both sides, the same layout Encode copied out.
    std::memcpy(texture->Data(), rgba.data(), rgba.size());
    texture->MarkAllDirty();
    texture->name = "Gallery/" + painting.key;
    return texture;
}

content::LazyPicturePtr Gallery::Picture(const GalleryPainting& painting, int size,
                                         const std::function<const content::GeneratedShoe&()>& shoe,
                                         const std::function<bool()>& shoeReady) {
    // One slot per level, holding a single size: asking for another size replaces the picture, and
    // going back makes it anew.
    PictureSlot& slot = pictures_[painting.key];
    if (slot.picture && slot.revision == painting.revision && slot.size == size) return slot.picture;
    slot.revision = painting.revision;
    slot.size = size;
    const std::string key = painting.key;
    // The drawing function copies the key and finds the painting when it runs, so it holds no
    // pointer that Close could leave dangling; a painting gone by then gives no sprite. It does
    // hold this gallery, which must still exist when the picture is drawn.
    slot.picture = content::MakeLazyPicture(
        size,
        [this, key, size, shoe]() -> engine::SpritePtr {
            const GalleryPainting* p = Find(key);
            if (!p || !shoe) return nullptr;
            return content::ShoePicture(shoe(), p->colors, size, false, PaintTexture(*p), "Gallery_" + key);
        },
        shoeReady, true);
    return slot.picture;
}

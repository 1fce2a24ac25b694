/*
 * Writes a generated shoe as one flat run of numbers and texts, and reads it back in the same
 * order. SaveShoe and LoadShoe mirror each other field by field, as do the Put and Get helpers
 * under them, so a change to one side needs the same change on the other and a new kFormat. Arrays
 * are stored as a count followed by their elements. The reader checks counts, indices and the
 * mask's size, and hands the shoe over only when the whole file has been read.
 */
#include "content/shoes/ShoeFile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "content/shoes/PaintSetup.h"
#include "platform/base/CacheFile.h"

namespace content {

using namespace engine;

namespace {

constexpr CacheMagic kMagic = {'S', 'M', 'S', 'H', 'O', 'E', '0', '1'};
// Moves on with any change to what a generated shoe holds.
constexpr std::uint32_t kFormat = 1;
constexpr const char* kWhat = "made-ahead shoe";
constexpr std::uint32_t kMaxCount = 1u << 24; // of any array: a damaged count asks for no more

void Put(CacheWriter& w, Vec2 v) {
    w.F32(v.x);
    w.F32(v.y);
}
void Put(CacheWriter& w, Vec3 v) {
    w.F32(v.x);
    w.F32(v.y);
    w.F32(v.z);
}
// The element type picks the writer at compile time; the count goes first, because GetAll has to
// know how much to read.
template <class T>
void PutAll(CacheWriter& w, const std::vector<T>& values) {
    w.U32(static_cast<std::uint32_t>(values.size()));
    for (const T& v : values)
        if constexpr (std::is_same_v<T, std::uint32_t>)
            w.U32(v);
        else if constexpr (std::is_same_v<T, std::uint64_t>)
            w.U64(v);
        else
            Put(w, v);
}

void Get(CacheReader& r, Vec2& v) {
    v.x = r.F32();
    v.y = r.F32();
}
void Get(CacheReader& r, Vec3& v) {
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
}
template <class T>
void GetAll(CacheReader& r, std::vector<T>& values) {
    const std::uint32_t n = r.U32();
    // The count is checked before the resize, so a damaged one cannot ask for a huge array. Four
    // bytes is the smallest element (a 32-bit index), so this is a lower bound for the larger
    // types: a count of 1000 needs at least 4000 bytes left.
    if (n > kMaxCount || !r.Has(static_cast<std::size_t>(n) * 4)) {
        r.ok = false;
        return;
    }
    values.resize(n);
    for (T& v : values)
        if constexpr (std::is_same_v<T, std::uint32_t>)
            v = r.U32();
        else if constexpr (std::is_same_v<T, std::uint64_t>)
            v = r.U64();
        else
            Get(r, v);
}

void PutMesh(CacheWriter& w, const Mesh& m) {
    w.Text(m.name);
    PutAll(w, m.positions);
    PutAll(w, m.normals);
    PutAll(w, m.uvs);
    w.U32(static_cast<std::uint32_t>(m.submeshes.size()));
    for (const auto& s : m.submeshes)
        PutAll(w, s);
}

MeshPtr GetMesh(CacheReader& r) {
    auto m = std::make_shared<Mesh>();
    m->name = r.Text();
    GetAll(r, m->positions);
    GetAll(r, m->normals);
    GetAll(r, m->uvs);
    const std::uint32_t n = r.U32();
    if (n > kMaxCount) r.ok = false;
    if (!r.ok) return m;
    m->submeshes.resize(n);
    for (auto& s : m->submeshes) {
        GetAll(r, s);
        // An index past the vertices marks the reader as failed, so that no triangle points
        // outside the mesh.
        for (std::uint32_t i : s)
            if (i >= m->positions.size()) r.ok = false;
    }
    // Normals and UVs run parallel to the positions, one of each per vertex.
    if (m->normals.size() != m->positions.size() || m->uvs.size() != m->positions.size()) r.ok = false;
    return m;
}

} // namespace

bool SaveShoe(const std::string& path, ShoeKind kind, const GeneratedShoe& shoe, std::string& error) {
    // Called for its side effect: it leaves a mask of kPaintTextureSize with the shoe, and the
    // texture it returns is dropped.
    if (!shoe.maskTemplate || shoe.maskTemplateSize != kPaintTextureSize) MakePaintTexture(shoe);
    CacheWriter w;
    w.U32(kFormat);
    w.U32(static_cast<std::uint32_t>(kind));
    w.Text(shoe.name);
    w.U32(static_cast<std::uint32_t>(shoe.parts.size()));
    for (const ShoePart& p : shoe.parts) {
        w.Text(p.name);
        w.U32(static_cast<std::uint32_t>(p.role));
        // Each part and each fixed mesh must have its mesh here, since it is written without a
        // null check.
        PutMesh(w, *p.mesh);
        PutAll(w, p.path.points);
        PutAll(w, p.path.normals);
        w.F32(p.path.length);
        w.U32(static_cast<std::uint32_t>(p.islands.size()));
        for (const Rect& r : p.islands) {
            w.F32(r.x);
            w.F32(r.y);
            w.F32(r.width);
            w.F32(r.height);
        }
    }
    w.U32(static_cast<std::uint32_t>(shoe.fixed.size()));
    for (const FixedMesh& f : shoe.fixed) {
        w.Text(f.name);
        PutMesh(w, *f.mesh);
        w.F32(f.color.r);
        w.F32(f.color.g);
        w.F32(f.color.b);
        w.F32(f.color.a);
    }
    // The collider by the meshes' places: parts first, then the fixed meshes.
    std::vector<MeshPtr> meshes;
    for (const ShoePart& p : shoe.parts)
        meshes.push_back(p.mesh);
    for (const FixedMesh& f : shoe.fixed)
        meshes.push_back(f.mesh);
    std::vector<std::uint32_t> collider;
    for (const MeshPtr& m : shoe.colliderMeshes) {
        // Meshes are matched by pointer, not by content. With 3 parts and 2 fixed meshes the
        // lining is place 3 and the tread place 4. Places are stored instead of meshes so that the
        // loaded collider shares the parts' meshes as the generated one does.
        const auto at = std::find(meshes.begin(), meshes.end(), m);
        if (at == meshes.end()) {
            error = "the shoe's collider holds a mesh of no part";
            return false;
        }
        collider.push_back(static_cast<std::uint32_t>(at - meshes.begin()));
    }
    PutAll(w, collider);
    Put(w, shoe.bounds.min);
    Put(w, shoe.bounds.max);
    w.U32(static_cast<std::uint32_t>(shoe.maskTemplateSize));
    PutAll(w, *shoe.maskTemplate);
    return WriteCacheFile(path, kMagic, kWhat, w.bytes, error);
}

bool LoadShoe(const std::string& path, ShoeKind kind, GeneratedShoe& shoe, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadCacheFile(path, kMagic, kWhat, bytes, error)) return false;
    const auto refused = [&](const std::string& why) {
        error = "the made-ahead shoe '" + path + "' " + why;
        return false;
    };
    CacheReader r{bytes};
    if (r.U32() != kFormat) return refused("is of another format");
    if (r.U32() != static_cast<std::uint32_t>(kind)) return refused("is of another kind");
    GeneratedShoe out;
    out.name = r.Text();
    const std::uint32_t parts = r.U32();
    if (parts > kMaxCount) return refused("is damaged");
    // The loop also ends when the reader fails, so a damaged count does not keep adding empty
    // parts.
    for (std::uint32_t i = 0; i < parts && r.ok; ++i) {
        ShoePart p;
        p.name = r.Text();
        p.role = static_cast<PartRole>(r.U32());
        p.mesh = GetMesh(r);
        GetAll(r, p.path.points);
        GetAll(r, p.path.normals);
        p.path.length = r.F32();
        const std::uint32_t islands = r.U32();
        // An island is four 32-bit floats, hence 16 bytes each.
        if (islands > kMaxCount || !r.Has(static_cast<std::size_t>(islands) * 16))
            return refused("is damaged");
        for (std::uint32_t k = 0; k < islands; ++k) {
            Rect rect;
            rect.x = r.F32();
            rect.y = r.F32();
            rect.width = r.F32();
            rect.height = r.F32();
            p.islands.push_back(rect);
        }
        out.parts.push_back(std::move(p));
    }
    const std::uint32_t fixed = r.U32();
    if (fixed > kMaxCount) return refused("is damaged");
    for (std::uint32_t i = 0; i < fixed && r.ok; ++i) {
        FixedMesh f;
        f.name = r.Text();
        f.mesh = GetMesh(r);
        f.color.r = r.F32();
        f.color.g = r.F32();
        f.color.b = r.F32();
        f.color.a = r.F32();
        out.fixed.push_back(std::move(f));
    }
    std::vector<std::uint32_t> collider;
    GetAll(r, collider);
    for (std::uint32_t at : collider) {
        if (at >= out.parts.size() + out.fixed.size()) return refused("is damaged");
        // Undoes SaveShoe's numbering: places below the part count are parts, the rest count on
        // into the fixed meshes.
        out.colliderMeshes.push_back(at < out.parts.size() ? out.parts[at].mesh
                                                           : out.fixed[at - out.parts.size()].mesh);
    }
    Get(r, out.bounds.min);
    Get(r, out.bounds.max);
    const int maskSize = static_cast<int>(r.U32());
    auto mask = std::make_shared<std::vector<std::uint64_t>>();
    GetAll(r, *mask);
    // The file must end exactly after the mask, and the mask must have the words its size calls
    // for: 512 x 512 texels are 262144 bits, so 4096 words.
    if (!r.AtEnd() || maskSize <= 0 || maskSize > 8192 ||
        mask->size() != (static_cast<std::size_t>(maskSize) * maskSize + 63) / 64)
        return refused("is damaged");
    out.maskTemplate = std::move(mask);
    out.maskTemplateSize = maskSize;
    // Everything was read into a local shoe, so the caller's one is unchanged on each refusal
    // above.
    shoe = std::move(out);
    return true;
}

} // namespace content

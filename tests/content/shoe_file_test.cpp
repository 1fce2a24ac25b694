// A shoe made ahead: written and read back, it is the generated shoe to the last bit; a file that
// is damaged, of another kind or of another format gives no shoe; and the one shipped is the
// first level's, the shoe the generator makes now.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ContentFixture.h"
#include "content/shoes/PaintSetup.h"
#include "content/shoes/ShoeFile.h"
#include "content/tables/Catalog.h"
#include "platform/ui/Assets.h"
#include "support/TestWorld.h"

using namespace engine;
using content::GeneratedShoe;
using content::ShoeKind;

namespace {

// Exact equality with no tolerance, since a file must give back the same floats. The arrays are
// compared inside EXPECT_TRUE so that a failure prints the mesh name, not every vertex.
void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_TRUE(a.positions == b.positions) << a.name;
    EXPECT_TRUE(a.normals == b.normals) << a.name;
    EXPECT_TRUE(a.uvs == b.uvs) << a.name;
    EXPECT_TRUE(a.submeshes == b.submeshes) << a.name;
}

// b is read from a file; a is generated, its mask filled here.
void ExpectSameShoe(const GeneratedShoe& a, const GeneratedShoe& b) {
    EXPECT_EQ(a.name, b.name);
    // Sizes are asserted before each indexed loop, as a shorter b would be read past its end. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        const content::ShoePart &p = a.parts[i], &q = b.parts[i];
        EXPECT_EQ(p.name, q.name);
        EXPECT_EQ(p.role, q.role) << p.name;
        ExpectSameMesh(*p.mesh, *q.mesh);
        EXPECT_TRUE(p.path.points == q.path.points) << p.name;
        EXPECT_TRUE(p.path.normals == q.path.normals) << p.name;
        EXPECT_EQ(p.path.length, q.path.length) << p.name;
        ASSERT_EQ(p.islands.size(), q.islands.size()) << p.name;
        for (std::size_t k = 0; k < p.islands.size(); ++k) {
            EXPECT_EQ(p.islands[k].x, q.islands[k].x);
            EXPECT_EQ(p.islands[k].y, q.islands[k].y);
            EXPECT_EQ(p.islands[k].width, q.islands[k].width);
            EXPECT_EQ(p.islands[k].height, q.islands[k].height);
        }
    }
    ASSERT_EQ(a.fixed.size(), b.fixed.size());
    for (std::size_t i = 0; i < a.fixed.size(); ++i) {
        ExpectSameMesh(*a.fixed[i].mesh, *b.fixed[i].mesh);
        EXPECT_EQ(a.fixed[i].name, b.fixed[i].name);
        EXPECT_TRUE(a.fixed[i].color == b.fixed[i].color) << a.fixed[i].name;
    }
    // Colliders are matched by count, order and name; the geometry compared in this helper is that
    // of the parts and fixed pieces.
    ASSERT_EQ(a.colliderMeshes.size(), b.colliderMeshes.size());
    for (std::size_t i = 0; i < a.colliderMeshes.size(); ++i)
        EXPECT_EQ(a.colliderMeshes[i]->name, b.colliderMeshes[i]->name);
    EXPECT_TRUE(a.bounds.min == b.bounds.min && a.bounds.max == b.bounds.max);
    // Drops any mask the generated shoe already holds, so the next call has to fill one from the
    // parts. It works through a const reference, so the member must stay mutable.
    a.maskTemplate.reset();
    const TexturePtr filled = content::MakePaintTexture(a);
    // Asserted before b's texture is made: without a stored mask, the comparison below would say
    // nothing about the file.
    ASSERT_TRUE(b.maskTemplate);
    EXPECT_EQ(b.maskTemplateSize, content::kPaintTextureSize);
    EXPECT_TRUE(content::MakePaintTexture(b)->Pixels() == filled->Pixels()) << "the mask";
}

// Does a full round trip first, then reuses the same path for four loads that must each fail with
// their own message.
TEST(ShoeFile, AShoeReadBackIsTheShoeWritten) {
    smtest::TempDir dir;
    const std::string path = (dir.path() / "shoe").string();
    const GeneratedShoe& made = smtest::Shoe(ShoeKind::ZiggiZag);
    std::string error;
    ASSERT_TRUE(content::SaveShoe(path, ShoeKind::ZiggiZag, made, error)) << error;
    GeneratedShoe read;
    ASSERT_TRUE(content::LoadShoe(path, ShoeKind::ZiggiZag, read, error)) << error;
    ExpectSameShoe(made, read);

    // Keeps the good bytes in memory, because the cases below delete and overwrite the file they
    // came from.
    std::vector<char> good;
    {
        // Binary mode keeps the bytes untranslated, and the enclosing block closes the file before
        // it is removed.
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<char> flipped = good;
    // Flips one bit a third of the way in (index 1000 of 3000 bytes). The length stays the same,
    // so only the content can give the damage away.
    flipped[flipped.size() / 3] ^= 0x10;
    // Here asked is the kind passed to LoadShoe, which may differ from the kind written; empty
    // bytes mean that no file is put there.
    struct Case {
        const char* what;
        std::vector<char> bytes;
        ShoeKind asked;
        std::string says;
    };
    // The first case leaves the file intact and only asks for Tiger, so it tests the kind and not
    // the damage check.
    const Case cases[] = {
        {"of another kind", good, ShoeKind::Tiger, "the made-ahead shoe '" + path + "' is of another kind"},
        {"a byte changed", flipped, ShoeKind::ZiggiZag, "the made-ahead shoe '" + path + "' is damaged"},
        {"cut short", std::vector<char>(good.begin(), good.end() - 100), ShoeKind::ZiggiZag,
         "the made-ahead shoe '" + path + "' is damaged"},
        {"none", {}, ShoeKind::ZiggiZag, "no made-ahead shoe '" + path + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the last case would find the file left by the one before. Removing a file
        // that is already gone is no error.
        std::filesystem::remove(path);
        if (!c.bytes.empty())
            std::ofstream(path, std::ios::binary)
                .write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        // A new shoe each round, so the empty parts list shows that this failed load handed
        // nothing over.
        GeneratedShoe none;
        EXPECT_FALSE(content::LoadShoe(path, c.asked, none, error));
        EXPECT_EQ(error, c.says);
        EXPECT_TRUE(none.parts.empty());
    }
}

// tools/made_ahead_shoe writes it again (scripts/glyph-cache) after a change to the first level or
// to how shoes are generated.
TEST(ShoeFile, TheShippedShoeIsTheFirstLevelsAsTheGeneratorMakesIt) {
    // Taken from the catalogue, so putting another shoe first makes the test look for that shoe's
    // file.
    const ShoeKind kind = content::Categories().front().levels.front().kind;
    // The file is named after the kind alone, without the level number: level WhiteShoes1 gives
    // shoes/WhiteShoes.shoe.
    const std::string path = AssetPath("shoes/" + std::string(content::ShoeKindName(kind)) + ".shoe");
    GeneratedShoe read;
    std::string error;
    ASSERT_TRUE(content::LoadShoe(path, kind, read, error)) << error << "; run scripts/glyph-cache again";
    // The order of arguments matters: the helper refills the mask of the first shoe and requires a
    // stored one in the second.
    ExpectSameShoe(smtest::Shoe(kind), read);
}

} // namespace

// Writes the first level's shoe, generated, to FOLDER/<kind name>.shoe: the shoe a first start
// reads instead of generating it before its first frame (scripts/glyph-cache runs it).
// Usage: made_ahead_shoe FOLDER
#include <cstdio>
#include <string>

#include "content/shoes/ShoeFile.h"
#include "content/shoes/ShoeKinds.h"
#include "content/tables/Catalog.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: made_ahead_shoe FOLDER\n");
        return 2;
    }
    const auto& categories = content::Categories();
    if (categories.empty() || categories.front().levels.empty()) {
        std::fprintf(stderr, "made_ahead_shoe: the catalogue has no first level\n");
        return 2;
    }
    const content::ShoeKind kind = categories.front().levels.front().kind;
    const std::string path = std::string(argv[1]) + "/" + std::string(content::ShoeKindName(kind)) + ".shoe";
    std::string error;
    if (!content::SaveShoe(path, kind, content::GenerateShoe(content::ShoeDefFor(kind)), error)) {
        std::fprintf(stderr, "made_ahead_shoe: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}

/*
 * Turns values into bytes and back, and stores such bytes on disk between a magic and a hash.
 * Writing hashes the magic and then the body as one run, and reading hashes the same span of the
 * loaded file, so both ends must agree on that order. The caller's body is replaced only after
 * both checks pass.
 */
#include "platform/base/CacheFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace engine {

// Floats go bit for bit.
void CacheWriter::F32(float v) {
    // Copying the bytes avoids an aliasing cast; 1.0f becomes 0x3f800000 and is stored as 00 00 80
    // 3f.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void CacheWriter::Text(const std::string& s) {
    // The stored length and the bytes copied must both use n, or the reader would lose its place
    // in whatever follows.
    const std::size_t n = std::min<std::size_t>(s.size(), 0xffff);
    U16(static_cast<unsigned>(n));
    bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

float CacheReader::F32() {
    const std::uint32_t bits = U32();
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string CacheReader::Text() {
    const std::size_t n = U16();
    // A length running past the end clears ok, so the empty string here differs from a stored
    // empty one only by that flag.
    if (!Has(n)) return {};
    std::string s(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return s;
}

// Passing an earlier result as h continues that hash, as if both blocks lay end to end.
std::uint64_t Fnv1a(const unsigned char* p, std::size_t n, std::uint64_t h) {
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

bool ReadCacheFile(const std::string& path, const CacheMagic& magic, const std::string& what,
                   std::vector<unsigned char>& body, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "no " + what + " '" + path + "'";
        return false;
    }
    // Read in one piece: the file is most of a megabyte.
    const std::streamoff size = in.tellg();
    std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    // A failed or short read leaves no bytes, so the size test below refuses it.
    if (size < 0 ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        bytes.clear();
    const auto refused = [&](const std::string& why) {
        error = "the " + what + " '" + path + "' " + why;
        return false;
    };
    constexpr std::size_t kMagic = sizeof(CacheMagic), kHash = 8;
    // The size test comes first: it keeps the comparison within bytes and the subtraction below
    // from wrapping.
    if (bytes.size() < kMagic + kHash || !std::equal(magic, magic + kMagic, bytes.begin()))
        return refused("is not a " + what);
    const std::size_t end = bytes.size() - kHash;
    CacheReader tail{bytes, end};
    if (tail.U64() != Fnv1a(bytes.data(), end)) return refused("is damaged");
    // end counts from the start of the file, so the hash is cut off before the magic is erased:
    // 116 bytes become 108, then a body of 100.
    bytes.resize(end);
    bytes.erase(bytes.begin(), bytes.begin() + kMagic);
    body = std::move(bytes);
    return true;
}

bool WriteCacheFile(const std::string& path, const CacheMagic& magic, const std::string& what,
                    const std::vector<unsigned char>& body, std::string& error) {
    CacheWriter hash;
    const auto* m = reinterpret_cast<const unsigned char*>(magic);
    hash.U64(Fnv1a(body.data(), body.size(), Fnv1a(m, sizeof(CacheMagic))));
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(magic, sizeof(CacheMagic));
        out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        out.write(reinterpret_cast<const char*>(hash.bytes.data()),
                  static_cast<std::streamsize>(hash.bytes.size()));
        // Closing flushes what is still buffered, so the test after it also catches a late write
        // error, as well as a failed open.
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            error = "cannot write the " + what + " '" + path + "'";
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = "cannot write the " + what + " '" + path + "'";
        return false;
    }
    return true;
}

} // namespace engine

// Files of things made ahead (the labels' glyphs, the interface's shapes): a magic of eight
// bytes, the body, and an FNV-1a hash of everything before it, little-endian. A cut-off,
// damaged or foreign file is refused whole, and a new one is written beside the old and renamed
// over it, so a reader finds the old file or the new one, never half of one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using CacheMagic = char[8];

struct CacheWriter {
    std::vector<unsigned char> bytes; // the body
    void U8(unsigned v) { bytes.push_back(static_cast<unsigned char>(v)); }
    void U16(unsigned v) {
        U8(v & 0xff);
        U8((v >> 8) & 0xff);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xffff);
        U16(v >> 16);
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void F32(float v);
    void Text(const std::string& s); // its length (16 bits, at most 65,535 bytes kept) and bytes
};

// Reads a body; a read past its end gives zeros and clears ok for good.
struct CacheReader {
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
    bool ok = true;
    bool Has(std::size_t n) {
        if (!ok || bytes.size() - at < n) ok = false;
        return ok;
    }
    unsigned U8() { return Has(1) ? bytes[at++] : 0; }
    unsigned U16() {
        const unsigned lo = U8();
        return lo | (U8() << 8);
    }
    std::uint32_t U32() {
        const std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::uint64_t U64() {
        const std::uint64_t lo = U32();
        return lo | (static_cast<std::uint64_t>(U32()) << 32);
    }
    float F32();
    std::string Text();
    bool AtEnd() const { return ok && at == bytes.size(); }
};

std::uint64_t Fnv1a(const unsigned char* p, std::size_t n, std::uint64_t h = 14695981039346656037ull);

// The body of the file at path. False with one line in error: "no <what> '<path>'" when there is
// none, "the <what> '<path>' is not a <what>" for another magic, "... is damaged" for a bad hash.
bool ReadCacheFile(const std::string& path, const CacheMagic& magic, const std::string& what,
                   std::vector<unsigned char>& body, std::string& error);

// Writes magic, body and hash beside path and renames the file over it; false with "cannot
// write the <what> '<path>'" in error (the old file is then left as it was).
bool WriteCacheFile(const std::string& path, const CacheMagic& magic, const std::string& what,
                    const std::vector<unsigned char>& body, std::string& error);

} // namespace engine

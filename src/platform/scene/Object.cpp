/*
 * Hands out and takes back the table slots behind Ref. Constructing an Object acquires a slot, and
 * destroying it releases that slot, whose index then waits in a free list for a later object.
 * Release keeps the entry in the table, so an old index still leads to a slot, but to one whose
 * generation no longer matches.
 */
#include "platform/scene/Object.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace engine {

namespace detail {

void DereferencedNone(const std::type_info& type) {
    const char* name = type.name();
#if defined(__GNUG__)
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    if (status == 0 && readable) name = readable.get();
#endif
    std::fprintf(stderr, "Ref<%s>: dereferenced a destroyed or missing object\n", name);
    std::fflush(stderr);
    std::abort();
}

namespace {
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> free;
    return free;
}
} // namespace

std::vector<ObjectSlot>& ObjectTable::Slots() {
    static std::vector<ObjectSlot> slots(1); // index 0 is "none"
    return slots;
}

std::uint32_t ObjectTable::Acquire(Object* obj, std::uint32_t& generation) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    // The last freed index goes out first. Slot 5 released at generation 1 comes back at
    // generation 2, so a Ref holding {5, 1} still reads as none.
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].ptr = obj;
    generation = slots[index].generation;
    return index;
}

void ObjectTable::Release(std::uint32_t index) {
    auto& slots = Slots();
    if (index == 0 || index >= slots.size()) return;
    slots[index].ptr = nullptr;
    ++slots[index].generation;
    FreeList().push_back(index);
}
} // namespace detail

Object::Object() { index_ = detail::ObjectTable::Acquire(this, generation_); }
Object::~Object() { detail::ObjectTable::Release(index_); }

} // namespace engine

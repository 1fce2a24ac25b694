// Base of every scene object (game objects and components) and the weak handle Ref<T>.
//
// Every live Object owns a slot in a process-wide table of {pointer, generation}. A Ref<T> keeps
// {index, generation}; when the object is destroyed the slot's generation moves on, so every
// handle to it tests as none from then on and never reaches freed memory.
#pragma once
#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Says which Ref was dereferenced to none and stops the program.
[[noreturn]] void DereferencedNone(const std::type_info& type);
} // namespace detail

namespace detail {
struct ObjectSlot {
    Object* ptr = nullptr;
    std::uint32_t generation = 1;
};
struct ObjectTable {
    static std::vector<ObjectSlot>& Slots();
    static std::uint32_t Acquire(Object* obj, std::uint32_t& generation);
    static void Release(std::uint32_t index);
    static Object* Resolve(std::uint32_t index, std::uint32_t generation) {
        auto& slots = Slots();
        if (index == 0 || index >= slots.size()) return nullptr;
        const auto& s = slots[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
};
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return index_; }
    std::uint32_t SlotGeneration() const { return generation_; }
    // True from Destroy() until destruction takes effect at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class World;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
    bool destroyPending_ = false;
};

// A weak handle to a scene object. Tests as none once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { Reset(obj); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    void Reset(T* obj = nullptr) {
        if (obj) {
            const Object* o = obj;
            index_ = o->SlotIndex();
            generation_ = o->SlotGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
    }
    T* get() const {
        Object* o = detail::ObjectTable::Resolve(index_, generation_);
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>)
            return o;
        else
            return static_cast<T*>(o);
    }
    // A Ref to none is no recoverable error: in every build it stops the program with
    // "Ref<TYPE>: dereferenced a destroyed or missing object" rather than go on through null.
    T* operator->() const {
        T* p = get();
        if (!p) detail::DereferencedNone(typeid(T));
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine

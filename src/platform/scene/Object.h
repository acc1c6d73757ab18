// The root of every engine object that can be destroyed: nodes, components and data assets.
// A destroyed object counts as absent at once; its memory goes at the end of the frame.
// Every object holds a slot in one table of lives; handles (Ref<T>) and delegates name it by
// slot and generation, so a stale handle never names a new object at a reused address.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

namespace holdout {

class Object;
class Engine;

/// The name of one object for the whole run: its slot in the table of lives and the generation
/// of that slot. A slot's generation moves on when its object's memory is released, so an id
/// never names a later object. The default id names nothing.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return slot != 0; }

    /// The object while its memory lives (also once destroyed), else null.
    Object* Memory() const;
    /// The object while it lives and is not destroyed, else null.
    Object* Live() const;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// True from the moment the object was destroyed (even before its memory is released).
    bool IsDestroyed() const;
    /// This object's name in the table of lives (see ObjectId).
    ObjectId Id() const { return id_; }

    /// The engine object behind `p` (a component reached through an interface, say), or null
    /// when `p` is null or its object is not an engine object.
    template <class T>
    static const Object* Of(const T* p) {
        if constexpr (std::is_convertible_v<const T*, const Object*>)
            return p;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const Object*>(p);
        else
            return nullptr;
    }
    template <class T>
    static ObjectId IdOf(const T* p) {
        const Object* o = p ? Of(p) : nullptr;
        return o ? o->id_ : ObjectId{};
    }

protected:
    friend class Engine;
    void MarkDestroyed();

private:
    ObjectId id_;
};

/// True when `o` is set and not destroyed: the presence test the game uses everywhere.
inline bool IsAlive(const Object* o) {
    return o && !o->IsDestroyed();
}

namespace detail {
// One slot of the table of lives. The table is only touched by the thread that runs the game.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
    bool destroyed = true;
};
/// The table (it moves as it grows); slot 0 is never used, so a default id names nothing.
extern ObjectSlot* objectSlots;
inline ObjectSlot* ObjectSlots() {
    return objectSlots;
}
}  // namespace detail

inline Object* ObjectId::Memory() const {
    const detail::ObjectSlot& s = detail::ObjectSlots()[slot];
    return s.generation == generation ? s.object : nullptr;
}
inline Object* ObjectId::Live() const {
    const detail::ObjectSlot& s = detail::ObjectSlots()[slot];
    return (s.generation == generation && !s.destroyed) ? s.object : nullptr;
}
inline bool Object::IsDestroyed() const {
    return detail::ObjectSlots()[id_.slot].destroyed;
}

}  // namespace holdout

template <>
struct std::hash<holdout::ObjectId> {
    size_t operator()(const holdout::ObjectId& id) const noexcept {
        return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.slot);
    }
};

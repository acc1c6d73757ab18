#include "platform/scene/Object.h"

#include <cassert>
#include <vector>

namespace holdout {

namespace detail {
namespace {
// Slot 0 stands for "nothing" before the first object exists and ever after.
ObjectSlot nullSlot[1];

// Never freed: objects held by statics may outlive every other static at exit.
std::vector<ObjectSlot>& Table() {
    static auto* table = new std::vector<ObjectSlot>(1);
    return *table;
}
uint32_t firstFree = 0;
}  // namespace
ObjectSlot* objectSlots = nullSlot;
}  // namespace detail

Object::Object() {
    auto& table = detail::Table();
    uint32_t slot = detail::firstFree;
    if (slot != 0) {
        detail::firstFree = table[slot].nextFree;
    } else {
        assert(table.size() < UINT32_MAX && "too many engine objects alive at once");
        slot = static_cast<uint32_t>(table.size());
        table.emplace_back();
        detail::objectSlots = table.data();
    }
    detail::ObjectSlot& s = table[slot];
    s.object = this;
    s.destroyed = false;
    s.nextFree = 0;
    id_ = ObjectId{slot, s.generation};
}

Object::~Object() {
    auto& table = detail::Table();
    detail::ObjectSlot& s = table[id_.slot];
    s.object = nullptr;
    s.destroyed = true;
    // A new generation: every id of this object now names nothing. Zero is skipped so a
    // wrapped generation never equals a default id's.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = detail::firstFree;
    detail::firstFree = id_.slot;
}

void Object::MarkDestroyed() {
    detail::ObjectSlots()[id_.slot].destroyed = true;
}

}  // namespace holdout

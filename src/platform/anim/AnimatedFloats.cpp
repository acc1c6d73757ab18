/*
 * Keeps one process-wide table of float accessors, keyed by component type name and field. The
 * header's Register templates wrap typed getters and setters into entries, Add stores them, and
 * Find pairs an entry with a live component on a node.
 */
#include "platform/anim/AnimatedFloats.h"

#include <deque>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace holdout {

// A deque, so accessors handed out stay valid when more types register later.
namespace {
// A template because Entry is private to AnimatedFloats: its members can pass the type in, while
// this free function could not name it.
template <class E>
std::deque<E>& Entries() {
    static std::deque<E> entries;
    return entries;
}
}  // namespace

void AnimatedFloats::Add(std::string typeName, std::string field, Entry entry) {
    entry.typeName = std::move(typeName);
    entry.field = std::move(field);
    auto& list = Entries<Entry>();
    for (auto& e : list)
        if (e.typeName == entry.typeName && e.field == entry.field) {
            // Overwritten in place, so accessor pointers already handed out now reach the new
            // functions.
            e = std::move(entry);
            return;
        }
    list.push_back(std::move(entry));
}

Component* AnimatedFloats::Find(const Node& node, std::string_view componentType, std::string_view field,
                                const Accessor*& accessor) {
    accessor = nullptr;
    for (const auto& e : Entries<Entry>()) {
        if (e.typeName != componentType || e.field != field) continue;
        for (const auto& c : node.Components()) {
            if (c->IsDestroyed() || !e.matches(c.get())) continue;
            accessor = &e.accessor;
            return c.get();
        }
        // Add keeps each type and field pair unique, so no later entry could match.
        return nullptr;
    }
    return nullptr;
}

}  // namespace holdout

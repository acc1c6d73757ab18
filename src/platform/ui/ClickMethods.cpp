#include "platform/ui/ClickMethods.h"

#include <deque>

namespace holdout {
namespace {
struct Entry {
    std::string name;
    bool (*matches)(Component*);
    ClickMethods::Invoker invoke;
};
// A deque keeps entries in place, so Find's pointers survive later registrations.
std::deque<Entry>& Entries() {
    static std::deque<Entry> entries;
    return entries;
}
}  // namespace

void ClickMethods::Add(const std::string& name, bool (*matches)(Component*), Invoker invoke) {
    for (Entry& e : Entries())
        if (e.name == name && e.matches == matches) {
            e.invoke = std::move(invoke);
            return;
        }
    Entries().push_back({name, matches, std::move(invoke)});
}

const ClickMethods::Invoker* ClickMethods::Find(Component* component, const std::string& name) {
    if (!component) return nullptr;
    // Later registrations win, so a derived class can replace its base's method.
    auto& entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->name == name && it->matches(component)) return &it->invoke;
    return nullptr;
}

}  // namespace holdout

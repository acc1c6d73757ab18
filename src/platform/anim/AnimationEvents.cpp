#include "platform/anim/AnimationEvents.h"

#include <map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace holdout {

namespace {
struct Entry {
    std::type_index type;
    bool (*matches)(Component*);
    std::function<void(Component*, const AnimationEvent&)> invoke;
};

std::map<std::string, std::vector<Entry>, std::less<>>& Registry() {
    static std::map<std::string, std::vector<Entry>, std::less<>> registry;
    return registry;
}

// The registration for the component's own class wins over one for a base, so a derived class
// can register its own version of a name its base also answers.
const Entry* Pick(const std::vector<Entry>& entries, Component* c) {
    std::type_index own = typeid(*c);
    const Entry* any = nullptr;
    for (const auto& e : entries) {
        if (e.type == own) return &e;
        if (!any && e.matches(c)) any = &e;
    }
    return any;
}
}  // namespace

void AnimationEvents::AddEntry(std::string name, std::type_index type, Matcher matches, Invoker invoke) {
    auto& list = Registry()[std::move(name)];
    for (auto& e : list)
        if (e.type == type) {
            e.matches = matches;
            e.invoke = std::move(invoke);
            return;
        }
    list.push_back(Entry{type, matches, std::move(invoke)});
}

int AnimationEvents::Dispatch(Node& node, const AnimationEvent& event) {
    auto& registry = Registry();
    auto it = registry.find(std::string_view(event.functionName));
    if (it == registry.end() || node.IsDestroyed()) return 0;
    ObjectId id = node.Id();
    // A handler may add components to the node; those joined after the event and are skipped.
    size_t count = node.Components().size();
    int calls = 0;
    for (size_t i = 0; i < count && id.Live(); ++i) {
        Component* c = node.Components()[i].get();
        if (c->IsDestroyed()) continue;
        if (const Entry* e = Pick(it->second, c)) {
            e->invoke(c, event);
            ++calls;
        }
    }
    return calls;
}

void AnimationEvents::Clear() {
    Registry().clear();
}

}  // namespace holdout

/*
 * Turns a button's authored onClick list into delegates and raises them on a click. Each entry is
 * checked while loading, but its method is looked up only once the target component is handed to
 * the deferred callback, because the lookup depends on the target's class.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Node.h"
#include "platform/ui/ClickMethods.h"

namespace holdout {
namespace {

void ReadOnClick(Button& button, const Json& v, LoadContext& ctx, const std::string& path) {
    if (!v.is_array()) {
        ctx.Error(path, "expected a list of {\"component\": \"path#Type\", \"method\": \"Name\"}");
        return;
    }
    // A malformed entry is reported under its own index and skipped, so the rest of the list still
    // binds.
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& call = v[i];
        std::string at = path + "/" + std::to_string(i);
        if (!call.is_object() || !call.contains("component") || !call["component"].is_string() ||
            !call.contains("method") || !call["method"].is_string()) {
            ctx.Error(at, "expected {\"component\": \"path#Type\", \"method\": \"Name\"}");
            continue;
        }
        std::string full = call["component"].get<std::string>();
        std::string method = call["method"].get<std::string>();
        std::string typeName;
        std::string nodePath = detail::SplitComponentPath(full, typeName);
        // The callback refers to the button itself, which must still exist when it runs, but
        // copies the method name, a local of this loop.
        ctx.DeferComponent(
            at + "/component", nodePath, typeName,
            [&button, method](Component* target) {
                const ClickMethods::Invoker* invoke = ClickMethods::Find(target, method);
                if (!invoke) return false;
                Ref<Component> ref(target);
                button.onClick.Add(Delegate<void()>::Keyed(target, invoke, [ref, invoke] {
                    // Checked at each click, so a call whose target is gone does nothing.
                    if (Component* c = ref.Get()) (*invoke)(*c);
                }));
                return true;
            },
            "component with a click method '" + method + "'");
    }
}

}  // namespace

void Button::Describe(Schema<Button>& s) {
    s.Field("interactable", &Button::interactable).Custom("onClick", ReadOnClick);
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace holdout

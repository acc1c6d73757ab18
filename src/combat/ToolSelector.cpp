#include "combat/ToolSelector.h"

#include <algorithm>

#include "combat/IDamagable.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;

void RemoveFirst(std::vector<Ref<IDamagable>>& list, IDamagable* target) {
    auto it =
        std::find_if(list.begin(), list.end(), [target](const Ref<IDamagable>& r) { return r.Is(target); });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void ToolSelector::OnDamagableDetection(IDamagable* damagable, bool added) {
    if (!damagable) {
        // A target went without a report: the choice is made again without it.
        if (!added) {
            std::erase_if(damagables, [](const Ref<IDamagable>& r) { return !r; });
            SelectTool();
        }
        return;
    }
    // By identity: each target's subscription ends as it leaves reach or is used up, while the
    // selector lives on.
    const auto handler = ZeroHPHandler::Bind(this, &ToolSelector::OnDamagableZeroHP);
    if (added) {
        damagable->ZeroHPEvent().Add(handler);
        damagables.push_back(damagable);
    } else {
        damagable->ZeroHPEvent().Remove(handler);
        RemoveFirst(damagables, damagable);
    }
    SelectTool();
}

void ToolSelector::OnDamagableZeroHP(IDamagable* damagable, IInventory* /*inventory*/) {
    if (!damagable) return;
    damagable->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &ToolSelector::OnDamagableZeroHP));
    RemoveFirst(damagables, damagable);
    SelectTool();
}

void ToolSelector::SelectTool() {
    // A target destroyed while listed (a felled zombie's node, a platform removed) is gone.
    std::erase_if(damagables, [](const Ref<IDamagable>& r) { return !r; });
    if (damagables.empty()) {
        // An empty list chooses nothing and tells no one.
        currentToolRefrence_ = {};
        return;
    }
    TemplateRef<Tool> tool;
    for (const Ref<IDamagable>& ref : damagables) {
        if (IDamagable* target = ref.Get(); target && target->IsDamagable()) {
            tool = target->TargetTool();
            break;
        }
    }
    currentToolRefrence_ = tool;
    toolSelectedEvent_.Invoke(tool);
}

}  // namespace holdout

#include "combat/ToolSelector.h"

#include <algorithm>

#include "combat/IDamagable.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;

void RemoveFirst(std::vector<IDamagable*>& list, IDamagable* target) {
    auto it = std::find(list.begin(), list.end(), target);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void ToolSelector::OnDamagableDetection(IDamagable* damagable, bool added) {
    if (!damagable) return;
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
    if (damagables.empty()) {
        // An empty list chooses nothing and tells no one.
        currentToolRefrence_ = {};
        return;
    }
    TemplateRef<Tool> tool;
    for (IDamagable* target : damagables) {
        if (target && target->IsDamagable()) {
            tool = target->TargetTool();
            break;
        }
    }
    currentToolRefrence_ = tool;
    toolSelectedEvent_.Invoke(tool);
}

}  // namespace holdout

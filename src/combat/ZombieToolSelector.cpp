/*
 * Answers each selection with the authored machete, whatever the target list holds. Reports still
 * go through the base handler, which keeps the list and calls this SelectTool, raising the event
 * again.
 */
#include "combat/ZombieToolSelector.h"

#include "combat/IAttackable.h"

namespace holdout {

void ZombieToolSelector::SelectTool() {
    const TemplateRef<Tool> tool(machete.Get());
    SetCurrentToolRefrence(tool);
    ToolSelectedEvent().Invoke(tool);
}

void ZombieToolSelector::OnAttackableDetected(IAttackable* attackable, bool entered) {
    OnDamagableDetection(attackable, entered);
}

void ZombieToolSelector::Describe(Schema<ZombieToolSelector>& s) {
    s.Base<ToolSelector>().Field("machete", &ZombieToolSelector::machete);
}

}  // namespace holdout

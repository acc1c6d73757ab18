// Names the tool that fits the targets a character's detector reports: the tool the first
// damageable target in its list asks for. The characters read the choice when they take a tool.
#pragma once

#include <vector>

#include "combat/Tool.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace holdout {

class IDamagable;
class IInventory;

class ToolSelector : public Component {
public:
    /// The targets reported to this selector, in the order of their reports (a target reported
    /// twice sits here twice).
    std::vector<IDamagable*> damagables;

    /// The selected tool template; unset for none.
    const TemplateRef<Tool>& currentToolRefrence() const { return currentToolRefrence_; }
    void SetCurrentToolRefrence(const TemplateRef<Tool>& tool) { currentToolRefrence_ = tool; }
    /// Raised after a selection made from a non-empty list (also when it selected none).
    Action<TemplateRef<Tool>>& ToolSelectedEvent() { return toolSelectedEvent_; }

    /// A detector's report: the target joins (added) or leaves the list, then the tool is chosen.
    void OnDamagableDetection(IDamagable* damagable, bool added);
    /// A listed target was used up: it leaves the list, then the tool is chosen.
    void OnDamagableZeroHP(IDamagable* damagable, IInventory* inventory);
    virtual void SelectTool();

    static void Describe(Schema<ToolSelector>&) {}

private:
    TemplateRef<Tool> currentToolRefrence_;
    Action<TemplateRef<Tool>> toolSelectedEvent_;
};

}  // namespace holdout

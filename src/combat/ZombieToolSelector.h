// The zombie's tool selector: always the machete, chosen once on creation.
#pragma once

#include "combat/ToolSelector.h"
#include "combat/ToolTypes.h"

namespace holdout {

class IAttackable;

class ZombieToolSelector : public ToolSelector {
public:
    /// Authored.
    TemplateRef<Tool_Machete> machete;

    void OnCreate() override { SelectTool(); }
    void SelectTool() override;
    /// Passes an attackable on unchanged (an attackable is a damageable).
    void OnAttackableDetected(IAttackable* attackable, bool entered);

    static void Describe(Schema<ZombieToolSelector>& s);
};

}  // namespace holdout

// The concrete item types: plain materials, cash with its paying pace, and the harvestable
// resources that know the tool that harvests them and the item they yield.
#pragma once

#include <glm/glm.hpp>

#include "inventory/ScriptableInventoryItem.h"
#include "platform/math/AnimationCurve.h"

namespace holdout {

// The tool classes are only named as template arguments here, so this header does not pull in
// their definitions.
class Tool_Axe;
class Tool_PickAxe;

// Adds nothing to the base data; what it contributes is a distinct type that the registry can be
// given and a dynamic_cast can tell apart.
class InventoryItem_Wood : public ScriptableInventoryItem {
public:
    // Brings in the fields described by the base class, such as id and defaultValue; without this
    // call the schema would be left empty.
    static void Describe(Schema<InventoryItem_Wood>& s) { s.Base<ScriptableInventoryItem>(); }
};
class InventoryItem_WoodPlank : public ScriptableInventoryItem {
public:
    static void Describe(Schema<InventoryItem_WoodPlank>& s) { s.Base<ScriptableInventoryItem>(); }
};
class InventoryItem_Stone : public ScriptableInventoryItem {
public:
    static void Describe(Schema<InventoryItem_Stone>& s) { s.Base<ScriptableInventoryItem>(); }
};
class InventoryItems_ZombieMeat : public ScriptableInventoryItem {
public:
    static void Describe(Schema<InventoryItems_ZombieMeat>& s) { s.Base<ScriptableInventoryItem>(); }
};

// The type itself carries meaning: PlayerInventory::CountsAsCarried looks for it with
// dynamic_cast, so cash does not add to the carried count.
class InventoryItem_Cash : public ScriptableInventoryItem {
public:
    /// The paying pace used by the payer.
    glm::vec2 payingMoneyValueRange{1.f, 1.f};
    // Starts as the identity curve, which stays in force unless authored data replaces it.
    AnimationCurve payingCashValueCurve = AnimationCurve::Identity();

    static void Describe(Schema<InventoryItem_Cash>& s) {
        s.Base<ScriptableInventoryItem>()
            .Field("payingMoneyValueRange", &InventoryItem_Cash::payingMoneyValueRange)
            .Field("payingCashValueCurve", &InventoryItem_Cash::payingCashValueCurve);
    }
};

/// A harvestable resource: harvested with a T tool, yielding ResourceInReturn.
template <class T>
class InventoryItem_Damagable : public ScriptableInventoryItem {
public:
    // Pure virtual, so each concrete resource must supply its tool; T fixes the kind of tool at
    // compile time.
    virtual TemplateRef<T> Tool() const = 0;
    // Typed as the base item, so the yield can be of another item type; the implementations below
    // start with null, which a caller must expect.
    virtual ScriptableInventoryItem* ResourceInReturn() const = 0;
};

class InventoryItem_NormalTree : public InventoryItem_Damagable<Tool_Axe> {
public:
    TemplateRef<Tool_Axe> axe;
    ScriptableInventoryItem* resourceInReturn = nullptr;

    TemplateRef<Tool_Axe> Tool() const override { return axe; }
    ScriptableInventoryItem* ResourceInReturn() const override { return resourceInReturn; }

    static void Describe(Schema<InventoryItem_NormalTree>& s) {
        // The template in between declares no fields of its own, so the schema goes straight to
        // ScriptableInventoryItem.
        s.Base<ScriptableInventoryItem>()
            .Field("axe", &InventoryItem_NormalTree::axe)
            .Field("resourceInReturn", &InventoryItem_NormalTree::resourceInReturn);
    }
};

// Same shape as the tree, but a different instantiation of the template: the two share no
// InventoryItem_Damagable base, only ScriptableInventoryItem.
class InventoryItem_Rock : public InventoryItem_Damagable<Tool_PickAxe> {
public:
    TemplateRef<Tool_PickAxe> pickAxe;
    ScriptableInventoryItem* resourceInReturn = nullptr;

    TemplateRef<Tool_PickAxe> Tool() const override { return pickAxe; }
    ScriptableInventoryItem* ResourceInReturn() const override { return resourceInReturn; }

    static void Describe(Schema<InventoryItem_Rock>& s) {
        s.Base<ScriptableInventoryItem>()
            .Field("pickAxe", &InventoryItem_Rock::pickAxe)
            .Field("resourceInReturn", &InventoryItem_Rock::resourceInReturn);
    }
};

}  // namespace holdout

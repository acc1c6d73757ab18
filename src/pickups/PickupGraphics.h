// The graphic of an item type: a pooled node whose first child is the model. Pickups, stacks and
// flights show items with it; a pooled graphic starts every use at its authored local position.
#pragma once

#include <glm/glm.hpp>

#include "core/PooledComponent.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/scene/Ref.h"

namespace holdout {

class ScriptableInventoryItem;

class PickupGraphics : public PooledComponent {
public:
    Ref<OutlineHighlight> outline;
    glm::vec3 initialLocalPos{0.f};
    bool instantiated = true;

    OutlineHighlight* Outline() const { return outline.Get(); }
    /// The first child of the graphic's node (the model); null when it has none.
    Node* Graphic() const { return graphic_.Get(); }
    /// Switches the outline highlight, if there is one.
    void SetHighlight(bool on);

    /// An activated instance of the template's pool, model at its authored place, highlight off.
    static PickupGraphics* Create(const TemplateRef<PickupGraphics>& tmpl);
    /// The graphic an item type's auto pickup shows (its stack and flight graphic), taken as
    /// Create does; null when the item or its templates are missing.
    static PickupGraphics* CreateFor(const ScriptableInventoryItem* item);
    /// The template of that graphic; unset when missing.
    static TemplateRef<PickupGraphics> TemplateFor(const ScriptableInventoryItem* item);

    /// Puts the model back at the local position it had on the first use.
    void HandleGraphicLocalPos();
    void OnDisable() override;

    static void Describe(Schema<PickupGraphics>& s);

private:
    Ref<Node> graphic_;
};

}  // namespace holdout

// An object placed on the map when a given level is reached, provided its own condition allows
// it (the machine gun). Pooled.
#pragma once

#include "core/PooledComponent.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"

namespace holdout {

class SpecialItem : public PooledComponent {
public:
    /// Whether the item may be placed; a plain flag here, a stored value in the kinds.
    virtual bool CanSpawn() const { return canSpawn_; }
    virtual void SetCanSpawn(bool value) { canSpawn_ = value; }
    /// Collecting the item: nothing in the base.
    virtual void OnGetItem() {}

    /// An activated instance from the template's pool; null for an unset template.
    static SpecialItem* Create(const TemplateRef<SpecialItem>& tmpl) {
        return PooledComponent::Get(tmpl, true);
    }

    static void Describe(Schema<SpecialItem>& s) { s.Base<PooledComponent>(); }

private:
    bool canSpawn_ = true;
};

}  // namespace holdout

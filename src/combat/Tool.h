// A tool is what a character holds while it works or fights: an identifier and the damage of one
// hit. Tools are pooled nodes, taken when a character starts holding one and returned by
// deactivating them.
#pragma once

#include <string>

#include "core/PooledComponent.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"

namespace holdout {

class Tool : public PooledComponent {
public:
    /// Two tools with equal Id count as the same tool when a character switches tools.
    std::string id;
    /// Hit points one hit removes.
    int damage = 0;

    const std::string& Id() const { return id; }
    int Damage() const { return damage; }

    /// An activated instance from the template's pool; null for an unset or broken template.
    static Tool* Create(const TemplateRef<Tool>& tmpl);

    static void Describe(Schema<Tool>& s);
};

}  // namespace holdout

// The pointing hand shown over the reward button for new players; pooled.
#pragma once

#include "core/PooledComponent.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"

namespace holdout {

class HandTutorial : public PooledComponent {
public:
    /// An activated hand from the template's pool under `parent` (keeping its local values), at
    /// local position zero. Null without a template.
    static HandTutorial* Create(const TemplateRef<HandTutorial>& tmpl, Node* parent);
    /// Moves it under the UI rectangle `parent`, at local position zero.
    void SetParent(Node* parent);

    static void Describe(Schema<HandTutorial>& s) { s.Base<PooledComponent>(); }
};

}  // namespace holdout

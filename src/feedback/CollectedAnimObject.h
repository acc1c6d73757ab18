// A floating "+ 15$" over where cash was gained: a pooled 3D label that plays its clip once and
// goes back to its pool.
#pragma once

#include "core/PooledComponent.h"
#include "platform/anim/Animation.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Ref.h"

namespace holdout {

class CollectedAnimObject : public PooledComponent {
public:
    Ref<TextLabel3D> text;
    /// Plays its default clip once per label.
    Ref<Animation> myAnimation;

    /// A label from the template's pool, inactive; null without a template.
    static CollectedAnimObject* Create(const TemplateRef<CollectedAnimObject>& tmpl);
    /// Shows "+ amount$" at `targetPos`, plays the clip, and returns to the pool when it ends.
    void SetInitialValues(int amount, const Vec3& targetPos);

    static void Describe(Schema<CollectedAnimObject>& s);

private:
    void Hide();
};

}  // namespace holdout

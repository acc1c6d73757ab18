// The floating "+3" / "-12" label over a rewarding or damaged object; pooled, and put back by its
// own animation's end (Disable).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "core/PooledComponent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Sprite;

class NotifOverHead : public PooledComponent {
public:
    Ref<TextLabel3D> countTxt;
    Ref<SpriteRenderer> icon;

    /// An activated instance of the template's pool; null without a template.
    static NotifOverHead* Create(const TemplateRef<NotifOverHead>& tmpl);
    /// At `position`, the text `mark` followed by `count`, the sprite `iconSprite` (may be null).
    void SetData(const glm::vec3& position, int count, Sprite* iconSprite, const std::string& mark);
    /// Deactivates the label's node (back to its pool).
    void Disable();

    static void Describe(Schema<NotifOverHead>& s);
};

}  // namespace holdout

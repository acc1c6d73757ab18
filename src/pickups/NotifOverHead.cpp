/*
 * Hands out an activated label from a template's pool, fills it, and ends its use by deactivating
 * its node.
 */
#include "pickups/NotifOverHead.h"

#include <string>

namespace holdout {

NotifOverHead* NotifOverHead::Create(const TemplateRef<NotifOverHead>& tmpl) {
    return PooledComponent::Get(tmpl, true);
}

// The number brings its own minus sign: "+" with 3 shows "+3", an empty mark with -12 shows "-12".
// A null sprite replaces the one from an earlier use.
void NotifOverHead::SetData(const glm::vec3& position, int count, Sprite* iconSprite,
                            const std::string& mark) {
    GetNode()->SetPosition(position);
    if (TextLabel3D* t = countTxt.Get()) t->SetText(mark + std::to_string(count));
    if (SpriteRenderer* r = icon.Get()) r->sprite = iconSprite;
}

void NotifOverHead::Disable() {
    GetNode()->SetActive(false);
}

void NotifOverHead::Describe(Schema<NotifOverHead>& s) {
    s.Base<PooledComponent>().Field("countTxt", &NotifOverHead::countTxt).Field("icon", &NotifOverHead::icon);
}

}  // namespace holdout

#include "feedback/SplashObject3D.h"

namespace holdout {

SplashObject3D* SplashObject3D::Create(const TemplateRef<SplashObject3D>& tmpl) {
    return PooledComponent::Get(tmpl, true);
}

void SplashObject3D::AttachGraphic(Node* g) {
    graphic = Ref<Node>(g);
    if (!g) return;
    g->SetParent(GetNode(), false);
    g->SetLocalPosition(glm::vec3(0.f));
    g->SetLocalEulerAngles(glm::vec3(0.f));
    g->SetLocalScale(glm::vec3(1.f));
}

void SplashObject3D::OnSplashEnds() {
    if (!splsahIndexes.empty()) return;
    // A graphic an end handler did not take back goes inactive with the carrier; a pooled one
    // marked to follow its parent thereby returns to its own pool.
    GetNode()->SetActive(false);
    graphic.Reset();
}

}  // namespace holdout

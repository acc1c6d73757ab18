/*
 * Hides the content on start and inverts the node's own active flag on a click, so no separate
 * state is kept.
 */
#include "ui/SettingBtn.h"

#include "platform/scene/Node.h"

namespace holdout {

void SettingBtn::OnStart() {
    if (Node* c = content.Get()) c->SetActive(false);
}

void SettingBtn::OnClick() {
    if (Node* c = content.Get()) c->SetActive(!c->ActiveSelf());
}

}  // namespace holdout

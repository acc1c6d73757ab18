/*
 * Fills the price board once at start, then on each update compares the unlocker's state with the
 * two nodes and switches them to match. A locked platform shows its outline; while its unlock area
 * is also inactive, the board shows as well.
 */
#include "world/PlatformPreview.h"

#include <string>

#include "core/PooledComponent.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Node.h"
#include "world/PlatformUnlockItemDisplayer.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

bool PlatformPreview::OutlineShown() const {
    const Node* n = outline.Get();
    return n && n->ActiveSelf();
}

bool PlatformPreview::BoardShown() const {
    const Node* n = priceBoard.Get();
    return n && n->ActiveSelf();
}

void PlatformPreview::OnStart() {
    Unlocker_Platform* u = unlocker.Get();
    // x and z come from the unlocker; the board keeps its own authored height.
    if (Node* board = priceBoard.Get(); board && u) {
        const Vec3 at = u->GetNode()->Position();
        board->SetPosition(Vec3(at.x, board->Position().y, at.z));
    }
    if (TextLabel3D* label = levelText.Get(); label && u)
        label->text = "LEVEL " + std::to_string(u->PlatformData().unlockLevel);
    if (u && !u->PlatformData().IsUnlocked() && priceItems)
        for (const PlatformUnlockResource& r : u->PlatformData().unlockResources) {
            // What is still owed after earlier visits: 10 asked and 4 paid gives an entry of 6,
            // and an item paid in full gets none. Refresh does not update these numbers.
            const int left = r.amount - r.GetProvidedAmount(u->PlatformData().prefsKey);
            if (left <= 0) continue;
            if (PlatformUnlockItemDisplayer* entry =
                    PooledComponent::Get(itemTemplate, priceItems.Get(), false)) {
                // The board comes and goes with the level: its entries stay on it meanwhile.
                entry->SetDisableOnParentDisable(false);
                entry->SetData(r.item, left, nullptr);
            }
        }
    Refresh();
}

void PlatformPreview::Update() {
    Refresh();
}

void PlatformPreview::Refresh() {
    const Unlocker_Platform* u = unlocker.Get();
    const bool locked = u && !u->PlatformData().IsUnlocked();
    const Node* area = u ? u->myObjects.Get() : nullptr;
    // Parents count here: an area switched on under an inactive parent is not up, so the board
    // stays. With no myObjects node the board shows for as long as the platform is locked.
    const bool areaUp = area && area->ActiveInHierarchy();
    // Both nodes are switched before SetEnabled below stops the updates, so neither is left
    // showing on an open platform.
    if (Node* n = outline.Get(); n && n->ActiveSelf() != locked) n->SetActive(locked);
    if (Node* n = priceBoard.Get(); n && n->ActiveSelf() != (locked && !areaUp))
        n->SetActive(locked && !areaUp);
    // Once open it stays open: nothing more to look at.
    if (u && !locked) SetEnabled(false);
}

void PlatformPreview::Describe(Schema<PlatformPreview>& s) {
    s.Field("unlocker", &PlatformPreview::unlocker)
        .Field("outline", &PlatformPreview::outline)
        .Field("priceBoard", &PlatformPreview::priceBoard)
        .Field("priceItems", &PlatformPreview::priceItems)
        .Field("itemTemplate", &PlatformPreview::itemTemplate)
        .Field("levelText", &PlatformPreview::levelText);
}

}  // namespace holdout

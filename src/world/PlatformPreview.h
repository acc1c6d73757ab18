// What a locked platform promises: while it is locked a faint outline of it shows on the water,
// and until its unlock area comes up, a price board where that area will be tells what it will
// ask. Both go once the platform is paid.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Node;
class PlatformUnlockItemDisplayer;
class TextLabel3D;
class Unlocker_Platform;

class PlatformPreview : public Component {
public:
    Ref<Unlocker_Platform> unlocker;
    /// Shown while the platform is locked.
    Ref<Node> outline;
    /// Shown while it is locked and its unlock area is not; set at the unlock area's place.
    Ref<Node> priceBoard;
    /// Where the board's items go, one entry of `itemTemplate` per requested item.
    Ref<Node> priceItems;
    TemplateRef<PlatformUnlockItemDisplayer> itemTemplate;
    /// Optional: says from which level the platform can be bought ("LEVEL 7").
    Ref<TextLabel3D> levelText;

    bool OutlineShown() const;
    bool BoardShown() const;

    void OnStart() override;
    void Update() override;

    static void Describe(Schema<PlatformPreview>& s);

private:
    void Refresh();
};

}  // namespace holdout

// Places each special item on the navigation mesh near the manager at the level-up to exactly
// the item's level, if the item's condition allows it then. The level-up that opens a platform
// comes before the rebuild that puts its ground on the mesh: an item that finds no ground then
// is placed as soon as ground near the manager enters the mesh.
#pragma once

#include <vector>

#include "combat/SpecialItem.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/nav/NavMeshAreas.h"
#include "platform/scene/Component.h"
#include "platform/scene/Subscription.h"

namespace holdout {

class SpecialItemsManager : public Component {
public:
    struct SpecialItemsInfo {
        TemplateRef<SpecialItem> template_;
        /// The level number at which the item is placed.
        float level = 0.f;

        static void Describe(Schema<SpecialItemsInfo>& s) {
            s.Field("template", &SpecialItemsInfo::template_).Field("level", &SpecialItemsInfo::level);
        }
    };

    // ---- authored ----
    std::vector<SpecialItemsInfo> specialItems;
    NavMeshAreas spawnArea = NavMeshAreas::Walkable;
    /// Items land at most this far from the manager along the world x axis.
    float spawnRange = 3.f;

    void OnLevelUp(int level);
    /// A mesh point on the line through the manager along x; false (and `pos` zero) after 30 misses.
    bool GetRndPosOnNavmesh(Vec3& pos) const;

    /// Items of a past level-up that found no ground yet (indexes into specialItems).
    const std::vector<size_t>& Waiting() const { return waiting_; }

    void OnStart() override;

    static void Describe(Schema<SpecialItemsManager>& s);

private:
    /// Places the item of `info` (its condition allowing); false when no ground was found.
    bool Place(const SpecialItemsInfo& info);
    void OnMeshDataAdded();

    std::vector<size_t> waiting_;
    Subscription meshWatch_;
};

}  // namespace holdout

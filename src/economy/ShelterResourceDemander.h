// The shelter's demand: a table of levels, each asking for several items. What the player hands
// over counts item by item and persists; when every demand of the level is met the shelter moves
// to its next level, raises the game's level and announces the new one (its demands and circle).
#pragma once

#include <string>
#include <vector>

#include "camera/CameraFollowProperties.h"
#include "economy/DemandInfo.h"
#include "economy/ResourceDemander.h"
#include "inventory/IInventory.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"

namespace holdout {

class ShelterResourceDemander : public ResourceDemander<IInventory, SavableDemandInfo> {
public:
    /// One level of the table.
    struct LevelDemandInfo {
        /// The level's part of the stored provided amounts ("PA" + key + item id).
        std::string key;
        /// Metres; the shelter's protective circle at this level.
        float circleRadious = 0.f;
        CameraFollowProperties cameraViewProperties;
        std::vector<SavableDemandInfo> demands;

        const std::string& Key() const { return key; }
        float CircleRadious() const { return circleRadious; }
        const CameraFollowProperties& CameraViewProperties() const { return cameraViewProperties; }
        const std::vector<SavableDemandInfo>& Demands() const { return demands; }
        /// No demand falls short of its amount. An empty list is provided.
        bool IsLevelDemandProvided() const;

        static void Describe(Schema<LevelDemandInfo>& s);
    };

    /// Stored index of the level in force.
    static constexpr const char* kDemandLevelKey = "ShelterDemandLevel";
    /// Seconds collecting pauses after a level is completed.
    static constexpr float kUpgradePause = 3.f;
    /// Seconds from a completed level to the after-level-up moment, as after a platform's unlock.
    static constexpr float kAfterLevelUpDelay = 1.5f;
    /// Seconds between the level's re-announcement after the show and its circle's publication.
    static constexpr float kCircleDelay = 0.5f;

    /// Authored, in order; never empty once loaded.
    std::vector<LevelDemandInfo> levelDemands;
    /// The world this shelter stands in: its level index is stored under kDemandLevelKey, with the
    /// number appended from world 2 on.
    int worldNumber = 1;
    /// Set for kUpgradePause after a level is completed; collect passes take nothing meanwhile.
    bool isUpgradingTheLevel = false;
    /// A level was completed and the next one is in force.
    Action<> DemandProvidedEvent;

    /// The stored level index, kept inside the table.
    int DemandLevel() const;
    /// Where the level index is stored ("ShelterDemandLevel", "ShelterDemandLevel2", ...).
    std::string DemandLevelKey() const;
    const LevelDemandInfo& CurrentLevelDemandInfo() const;
    const std::vector<SavableDemandInfo>& CurrentDemandInfo() const override;

    /// One collect pass: at most one item of each demand the seller can serve, in list order,
    /// stopping when a level completes. True when any item was taken.
    bool CollectItems(IInventory* seller, const std::vector<SavableDemandInfo>& demands) override;
    using ResourceDemander<IInventory, SavableDemandInfo>::CollectItems;
    void GetResources(IInventory* seller, const SavableDemandInfo& demand, float multiplier, int amount,
                      bool isPlayer) override;
    bool IsDemandValid(IInventory* seller, const SavableDemandInfo& demand) const;

    /// Moves on when the level in force is provided (and is not the table's last).
    void CheckDemands();
    /// Called by the shelter's show: the level in force is announced again and its circle
    /// published a moment later.
    void AfterLevelUpEffects();

    void OnStart() override;

    static void Describe(Schema<ShelterResourceDemander>& s);

private:
    void SetDemandAtStart();
    void PublishCircle();
    void EndUpgrade();
    void RaiseAfterLevelUp();
    void Announce(bool isAtStart);

    int current_ = 0;
};

}  // namespace holdout

// The visual of a price-tagged spot: the price shows from its unlock level on and counts down
// while the visitor pays; once paid, it plays its closing clip and hides.
#pragma once

#include "economy/StationVisual.h"

namespace holdout {

class Animation;
class TextLabel3D;

class StationVisual_Unlockable : public StationVisual {
public:
    /// The node showing the price.
    Ref<Node> priceStuff;
    Ref<TextLabel3D> priceTag;
    /// Plays "StationUnlocker_DeActive", which ends by calling AfterDeActiveanim.
    Ref<Animation> myAnimation;
    float price = 0.f;
    int unlockLevel = 0;
    bool hasUnlocked = false;

    void OnStart() override;

    void SetUnlockValues(int unlockLevel, bool hasUnlocked, bool canShow);
    void CheckAvaiability(int level);
    /// Keeps the price rounded toward zero.
    void OnStart(float value) override;
    void OnEnterStation(float value) override;
    void OnStayStation(float paid) override;
    void OnExitStation() override;
    void AfterActivation() override;
    void AfterDeActiveanim();

    static void Describe(Schema<StationVisual_Unlockable>& s);

private:
    void CheckNow();
    void ShowPrice(float value);
};

}  // namespace holdout

// What an unlock area shows besides its panel: a glow sweeping over the pad now and then while it
// waits to be paid (it draws the eye to the next thing to open), the pad's colour pulsing while it
// is being paid, and bills arcing from the payer into a cash-priced pad at each payment.
#pragma once

#include "economy/ResourcePayer.h"
#include "feedback/GlowLine.h"
#include "feedback/MaterialPropertyLerper_Color.h"
#include "feedback/SplashManager.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "world/Unlocker_Base.h"

namespace holdout {

class UnlockAreaEffects : public Component {
public:
    Ref<Unlocker_Base> unlocker;
    /// The pad's colour fade, restarted while the payer stands on the pad.
    Ref<MaterialPropertyLerper_Color> padFade;
    /// The sweep over the pad while the area is offered and nobody pays.
    Ref<GlowLine> glow;
    /// Seconds between sweeps.
    float glowEvery = 4.f;
    /// The pad's payer, whose cash payments send bills...
    Ref<ResourcePayer> payer;
    /// ...along these arcs (optional).
    Ref<SplashManager> cashFlights;

    void OnStart() override;
    void Update() override;

    static void Describe(Schema<UnlockAreaEffects>& s);

private:
    void OnPaid(const ScriptableInventoryItem* item, int count);
    bool wasOffered_ = false;
    float nextGlow_ = 0.f;
};

}  // namespace holdout

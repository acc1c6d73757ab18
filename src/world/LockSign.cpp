/*
 * Drives the sign from two inputs: level checks, which come in through Set and OnLevelUp and
 * decide whether the node is active, and the player's trigger entry, which runs one rise-and-sink
 * cycle. OnEnteredTrigger raises isLockActive and schedules DisableSign, whose sink clears the
 * flag when it ends. Both moves share one tweener, which hands its positions and scales to Place.
 */
#include "world/LockSign.h"

#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextLabel3D.h"

namespace holdout {

namespace {
constexpr float kRiseTime = 0.5f;
constexpr float kSinkTime = 0.35f;
constexpr float kUpTime = 2.2f;
}  // namespace

void LockSign::OnEnable() {
    if (SimpleTrigger* t = simpleTrigger.Get())
        ListenWhileEnabled(t->onTriggerEnterEvent,
                           Delegate<void(Collider*)>::Bind(this, &LockSign::OnEnteredTrigger));
    if (Node* g = graphic.Get()) g->SetActive(false);
}

void LockSign::OnDisable() {
    // A sign switched off mid-pop starts the next entry from the ground.
    tweener.Stop();
    isLockActive = false;
}

void LockSign::OnDestroy() {
    tweener.Stop();
}

void LockSign::Set(int unlock, int hide, bool canShow) {
    if (!canShow) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    unlockLvl = unlock;
    hideLvl = hide;
    // Set runs at every level check; one registration is enough.
    if (!levelChanges_.Active())
        levelChanges_ = LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &LockSign::OnLevelUp));
    if (TextLabel3D* text = levelText.Get()) text->SetText(math::FormatNumber(unlockLvl));
    // The node was switched on above, so a level already at or past hideLvl has to switch it off
    // again here; OnLevelUp reacts only to the exact level.
    if (LevelNumber::Value() >= hideLvl) GetNode()->SetActive(false);
}

void LockSign::Activate(bool active) {
    GetNode()->SetActive(active);
}

void LockSign::OnLevelUp(int lvl) {
    if (lvl == hideLvl) GetNode()->SetActive(false);
}

void LockSign::OnEnteredTrigger(Collider* other) {
    // isLockActive stays set until the sink ends: an entry 2.4 s after the first falls mid-sink
    // and is ignored, and the sign is free again at about 2.55 s (2.2 + 0.35).
    if (!other || !other->GetNode()->CompareTag("Player") || isLockActive) return;
    Node* g = graphic.Get();
    if (!g) return;
    g->SetActive(true);
    isLockActive = true;
    tweener.startScale = Vec3(0.f);
    tweener.endScale = activeScale;
    const Vec3 at = g->Position();
    // Heights are world y: only x and z are taken from the graphic, so each pop starts at 0
    // wherever the last one left it.
    tweener.Start(Vec3(at.x, 0.f, at.z), Vec3(at.x, activeHeight, at.z), kRiseTime, posCurve,
                  &extraHeightCurve, [this](const Vec3& p, const Vec3& s) { Place(p, s); }, {});
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &LockSign::DisableSign), kUpTime);
}

void LockSign::DisableSign() {
    Node* g = graphic.Get();
    // With no graphic, no tween runs to clear the flag; left set, it would block later entries.
    if (!g) {
        isLockActive = false;
        return;
    }
    tweener.startScale = activeScale;
    tweener.endScale = Vec3(0.f);
    const Vec3 at = g->Position();
    tweener.Start(
        at, Vec3(at.x, 0.f, at.z), kSinkTime, AnimationCurve(), nullptr,
        [this](const Vec3& p, const Vec3& s) { Place(p, s); }, [this] { isLockActive = false; });
}

void LockSign::Place(const Vec3& position, const Vec3& scale) {
    if (Node* g = graphic.Get()) {
        g->SetPosition(position);
        g->SetLocalScale(scale);
    }
}

void LockSign::Describe(Schema<LockSign>& s) {
    s.Field("graphic", &LockSign::graphic)
        .Field("levelText", &LockSign::levelText)
        .Field("simpleTrigger", &LockSign::simpleTrigger)
        .Field("activeHeight", &LockSign::activeHeight)
        .Field("activeScale", &LockSign::activeScale)
        .Field("posCurve", &LockSign::posCurve)
        .Field("extraHeightCurve", &LockSign::extraHeightCurve);
}

}  // namespace holdout

/*
 * Turns the task handler's events into texts, bar fills and animation clips, and passes the reward
 * tap back to it. A task change fills the panel and queues its opening; an action report moves the
 * bar; a reward closes the panel and starts a chain of delayed calls, which a tap or time-out
 * cancels. isOpen and isRewardOpen keep the two displays apart: opening is conditional on no
 * reward being open, and an offer closes the panel first.
 */
#include "tasks/GameTaskUIHandler.h"

#include <algorithm>
#include <string>
#include "core/CountText.h"

#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"
#include "feedback/TweenerHandler.h"
#include "platform/scene/Time.h"
#include "services/HyperAudioEvent.h"

namespace holdout {

namespace {
constexpr float kOpenDelay = 0.5f;
constexpr float kBarTweenTime = 0.2f;
// The reward delays add up from the offer: ActivateReward at 0.5 s, page and first bounce at 0.5 +
// 0.5 = 1.0 s, hand at 0.5 + 1.5 = 2.0 s, next bounce at 1.0 + 2.5 = 3.5 s.
constexpr float kRewardPageDelay = 0.5f;
constexpr float kBounceDelay = 0.5f;
constexpr float kHandDelay = 1.5f;
constexpr float kBounceRepeat = 2.5f;

using Call = Delegate<void()>;
}  // namespace

int GameTaskUIHandler::ActionsDoneCount() const {
    const GameTaskHandler* h = gameTaskHandler.Get();
    return h ? h->AllActionsDoneCount() : 0;
}

int GameTaskUIHandler::AllActionsCount() const {
    const GameTaskHandler* h = gameTaskHandler.Get();
    return h ? h->AllActionsCount() : 0;
}

void GameTaskUIHandler::OnStart() {
    // Done before the handler check, so the page starts hidden even when no handler is found.
    if (Node* page = rewardObject.Get()) page->SetActive(false);
    // A panel placed from a template finds the scene's handler by itself.
    if (!gameTaskHandler) gameTaskHandler = GameTaskHandler::Instance;
    GameTaskHandler* h = gameTaskHandler.Get();
    if (!h) return;
    ListenUntilDestroyed(h->OnTaskChanged,
                         Delegate<void(TaskInfo*)>::Bind(this, &GameTaskUIHandler::OnTaskChanged));
    ListenUntilDestroyed(h->OnTaskActionEvent,
                         Delegate<void(int)>::Bind(this, &GameTaskUIHandler::OnTaskAction));
    ListenUntilDestroyed(h->OnRewardEvent, Call::Bind(this, &GameTaskUIHandler::TryActiveReward));
    ListenUntilDestroyed(h->OnRewardTimedOut, Call::Bind(this, &GameTaskUIHandler::DisableRewardStuff));
}

void GameTaskUIHandler::Update() {
    if (!isRewardOpen) return;
    if (Image* bar = rewardTimeBar.Get()) bar->SetFillAmount(RewardTimeLeft());
}

float GameTaskUIHandler::RewardTimeLeft() const {
    if (!isRewardOpen) return 0.f;
    // Subtracted in double and only then narrowed, which keeps small differences exact late in a
    // session. A quarter of the time-out spent gives 0.75.
    const double spent = Time::GameTimeAsDouble() - rewardOfferedAt_;
    return std::clamp(1.f - static_cast<float>(spent) / GameTaskHandler::kRewardTimeOut, 0.f, 1.f);
}

void GameTaskUIHandler::OnTaskChanged(TaskInfo* task) {
    if (!task) return;
    // Held back while a reward is open, so the new task's panel does not slide in beside it; the
    // texts below are filled at once.
    ComponentExtensions::Invoke(this, Call::Bind(this, &GameTaskUIHandler::OpenTaskInfo),
                                [this] { return !isRewardOpen; });
    if (Text* t = taskInfoTxt.Get()) t->SetText(task->TaskInfoText());
    if (Text* t = allActionsCountTxt.Get()) t->SetText(CountText(AllActionsCount()));
    if (Text* t = doneActionsCountTxt.Get()) t->SetText(CountText(ActionsDoneCount()));
    if (Image* icon = stepIconImage.Get()) {
        icon->sprite = task->ActionStepIcon();
        if (Node* frame = icon->GetNode()->Parent()) frame->SetActive(task->ActionStepIcon() != nullptr);
    }
    // Emptied first so the new task's bar fills from 0: with 2 of 5 actions already counted,
    // OnTaskAction runs it from 0 to 0.4.
    if (Image* bar = actionDoneRatioBar.Get()) bar->SetFillAmount(0.f);
    OnTaskAction(ActionsDoneCount());
}

// The reported count is ignored in favour of the handler's, so the event and the direct call from
// OnTaskChanged give the same result.
void GameTaskUIHandler::OnTaskAction(int /*actionDoneCount*/) {
    // A fill still running is left to finish; the new one starts from wherever the bar is.
    tweener.reset();
    const int done = ActionsDoneCount();
    const int all = AllActionsCount();
    if (Text* t = doneActionsCountTxt.Get()) t->SetText(CountText(done));
    Image* bar = actionDoneRatioBar.Get();
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    // A required count of 0 gives an empty bar instead of a division by zero; 3 of 4 gives 0.75.
    const float to = all > 0 ? static_cast<float>(done) / static_cast<float>(all) : 0.f;
    if (!bar) return;
    if (!driver) {
        bar->SetFillAmount(to);
        return;
    }
    tweener = std::make_shared<Tweener_Float>(
        TweenValueHelper<float>(bar->fillAmount, to, kBarTweenTime, false, {},
                                Delegate<void(float)>::Bind(this, &GameTaskUIHandler::UpdateBarAmount),
                                Call::Bind(this, &GameTaskUIHandler::OnBarUpdatingDone)));
    driver->StartTween(tweener);
}

void GameTaskUIHandler::UpdateBarAmount(float amount) {
    if (Image* bar = actionDoneRatioBar.Get()) bar->SetFillAmount(amount);
}

void GameTaskUIHandler::OnBarUpdatingDone() {
    tweener.reset();
}

void GameTaskUIHandler::OpenTaskInfo() {
    if (isOpen) return;
    // Set before the delayed clip starts, so a second call queues no second clip, and a close
    // during the delay passes its own guard and cancels the pending one.
    isOpen = true;
    ComponentExtensions::Invoke(this, Call::Bind(this, &GameTaskUIHandler::PlayOpenClip), kOpenDelay);
}

void GameTaskUIHandler::PlayOpenClip() {
    if (Animation* a = infoAnimation.Get()) a->Play(kOpenClip);
}

void GameTaskUIHandler::CloseTaskInfo() {
    if (!isOpen) return;
    // A panel closed before its opening slide started must not slide in after the close.
    ComponentExtensions::CancelInvoke(this, Call::Bind(this, &GameTaskUIHandler::PlayOpenClip));
    if (Animation* a = infoAnimation.Get()) a->Play(kCloseClip);
    isOpen = false;
    tweener.reset();
}

void GameTaskUIHandler::TryActiveReward() {
    if (isRewardOpen) return;
    CloseTaskInfo();
    // Set at the offer, not when the page appears, so a repeated reward event is ignored and a
    // queued panel opening stays held through the delays.
    isRewardOpen = true;
    // The offer and its time-out start in this frame.
    rewardOfferedAt_ = Time::GameTimeAsDouble();
    const GameTaskHandler* h = gameTaskHandler.Get();
    const TaskInfo* task = h ? h->CurrentTaskInfo() : nullptr;
    if (Text* t = rewardAmountTxt.Get()) t->SetText("+" + CountText(task ? task->ActionRewardAmount() : 0));
    if (Image* bar = rewardTimeBar.Get()) bar->SetFillAmount(1.f);
    ComponentExtensions::Invoke(this, Call::Bind(this, &GameTaskUIHandler::ActivateReward), kRewardPageDelay);
}

void GameTaskUIHandler::ActivateReward() {
    ComponentExtensions::Invoke(this, Call::Bind(this, &GameTaskUIHandler::PlayRewardPageAnim), kBounceDelay);
    ComponentExtensions::Invoke(this, Call::Bind(this, &GameTaskUIHandler::CreateTutorialHand), kHandDelay);
}

void GameTaskUIHandler::PlayRewardPageAnim() {
    if (Node* page = rewardObject.Get()) {
        // Checked before the page is activated: the sound plays as the page appears and not on
        // later bounces, which find it active already.
        if (!page->ActiveSelf() && rewardAppearAudio) rewardAppearAudio->PlayClip();
        page->SetActive(true);
    }
    if (Animation* a = rewardAnimation.Get()) a->Play(kBounceClip);
    // Queues itself again, so the bounce repeats until DisableRewardStuff cancels the pending
    // call.
    ComponentExtensions::Invoke(this, Call::Bind(this, &GameTaskUIHandler::PlayRewardPageAnim),
                                kBounceRepeat);
}

void GameTaskUIHandler::CreateTutorialHand() {
    if (LevelNumber::Value() > kHandUpToLevel) return;
    if (handTutorial) return;
    HandTutorial* hand = HandTutorial::Create(handTutorialTemplate, GetNode());
    if (!hand) return;
    if (Node* at = tutorialHandPos.Get()) hand->GetNode()->SetPosition(at->Position());
    handTutorial = Ref<HandTutorial>(hand);
}

void GameTaskUIHandler::DisableRewardStuff() {
    // The offer can end at any stage of the chain, so all three calls are cancelled: a leftover
    // ActivateReward would queue the other two, and a leftover bounce would show the page again.
    ComponentExtensions::CancelInvoke(this, Call::Bind(this, &GameTaskUIHandler::ActivateReward));
    ComponentExtensions::CancelInvoke(this, Call::Bind(this, &GameTaskUIHandler::CreateTutorialHand));
    ComponentExtensions::CancelInvoke(this, Call::Bind(this, &GameTaskUIHandler::PlayRewardPageAnim));
    if (Node* page = rewardObject.Get()) page->SetActive(false);
    if (HandTutorial* hand = handTutorial.Get()) hand->GetNode()->SetActive(false);
    // Dropping the reference lets a later offer make a hand again, since CreateTutorialHand stops
    // while one is held.
    handTutorial.Reset();
    isRewardOpen = false;
}

void GameTaskUIHandler::OnRewared() {
    // Told while isRewardOpen is still true, so a panel opening queued during this call is held
    // until the page is closed below.
    if (GameTaskHandler* h = gameTaskHandler.Get()) h->OnRewarded();
    DisableRewardStuff();
}

void GameTaskUIHandler::Describe(Schema<GameTaskUIHandler>& s) {
    s.Field("gameTaskHandler", &GameTaskUIHandler::gameTaskHandler)
        .Field("taskInfoTxt", &GameTaskUIHandler::taskInfoTxt)
        .Field("allActionsCountTxt", &GameTaskUIHandler::allActionsCountTxt)
        .Field("doneActionsCountTxt", &GameTaskUIHandler::doneActionsCountTxt)
        .Field("actionDoneRatioBar", &GameTaskUIHandler::actionDoneRatioBar)
        .Field("stepIconImage", &GameTaskUIHandler::stepIconImage)
        .Field("rewardObject", &GameTaskUIHandler::rewardObject)
        .Field("infoAnimation", &GameTaskUIHandler::infoAnimation)
        .Field("rewardAnimation", &GameTaskUIHandler::rewardAnimation)
        .Field("tutorialHandPos", &GameTaskUIHandler::tutorialHandPos)
        .Field("handTutorialTemplate", &GameTaskUIHandler::handTutorialTemplate)
        .Field("rewardAmountTxt", &GameTaskUIHandler::rewardAmountTxt)
        .Field("rewardTimeBar", &GameTaskUIHandler::rewardTimeBar)
        .Field("rewardAppearAudio", &GameTaskUIHandler::rewardAppearAudio);
}

}  // namespace holdout

// The task panel: it slides in with the current task's text, icon, counts and fill bar, slides
// out when the task is done, and shows the bouncing reward page (with a pointing hand for new
// players) until the reward is tapped or the offer expires. The page says what the reward is
// worth, runs a bar down to the offer's end, and chimes when it pops up.
#pragma once

#include <memory>

#include "feedback/Tweener_Float.h"
#include "platform/anim/Animation.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tasks/GameTaskHandler.h"
#include "tasks/HandTutorial.h"

namespace holdout {

class HyperAudioEvent;

class GameTaskUIHandler : public Component {
public:
    static constexpr const char* kOpenClip = "TutorialInfo_Open";
    static constexpr const char* kCloseClip = "TutorialInfo_Close";
    static constexpr const char* kBounceClip = "TutorialReward_Bounce";
    /// The pointing hand shows up to this level.
    static constexpr int kHandUpToLevel = 2;

    /// Unset: the scene's handler (GameTaskHandler::Instance).
    Ref<GameTaskHandler> gameTaskHandler;
    Ref<Text> taskInfoTxt;
    Ref<Text> allActionsCountTxt;
    Ref<Text> doneActionsCountTxt;
    /// Filled image, 0 to 1.
    Ref<Image> actionDoneRatioBar;
    /// Its parent node is the icon's frame.
    Ref<Image> stepIconImage;
    /// The reward page (holds the reward button).
    Ref<Node> rewardObject;
    Ref<Animation> infoAnimation;
    Ref<Animation> rewardAnimation;
    Ref<Node> tutorialHandPos;
    /// The bar's last fill tween, or none.
    std::shared_ptr<Tweener_Float> tweener;
    TemplateRef<HandTutorial> handTutorialTemplate;
    Ref<HandTutorial> handTutorial;
    bool isOpen = false;
    bool isRewardOpen = false;
    /// Optional: the reward's amount ("+20"), its time left (a filled image running from 1 to 0
    /// until the offer expires) and the sound the page makes as it pops up.
    Ref<Text> rewardAmountTxt;
    Ref<Image> rewardTimeBar;
    HyperAudioEvent* rewardAppearAudio = nullptr;

    /// The share of the offer's time still left: 1 when offered, 0 when it expires.
    float RewardTimeLeft() const;

    /// Of the current task.
    int ActionsDoneCount() const;
    int AllActionsCount() const;

    void OnStart() override;
    void Update() override;

    void OnTaskChanged(TaskInfo* task);
    void OnTaskAction(int actionDoneCount);
    void OpenTaskInfo();
    void CloseTaskInfo();
    void TryActiveReward();
    void ActivateReward();
    void PlayRewardPageAnim();
    void CreateTutorialHand();
    void DisableRewardStuff();
    /// The tap on the reward button.
    void OnRewared();

    void UpdateBarAmount(float amount);
    void OnBarUpdatingDone();

    static void Describe(Schema<GameTaskUIHandler>& s);

private:
    void PlayOpenClip();

    double rewardOfferedAt_ = 0.0;
};

}  // namespace holdout

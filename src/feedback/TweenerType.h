// The common part of the four tween kinds: index, callbacks, and duration and loop kind read
// from the tween's values.
#pragma once

#include <memory>

#include "feedback/ITweenerType.h"
#include "feedback/TweenValueHelper.h"
#include "platform/math/MathUtil.h"

namespace holdout {

template <class T>
class TweenerType : public ITweenerType {
public:
    int TweenIndex() const override { return tweenIndex_; }
    void SetTweenIndex(int index) override { tweenIndex_ = index; }
    /// 0 once the tween has ended and dropped its values.
    float Duration() const override { return valueHelper() ? valueHelper()->time : 0.f; }
    void SetDuration(float seconds) override {
        if (auto* h = valueHelper()) h->time = seconds;
    }
    bool UsePhysicsLoop() const override { return valueHelper() && valueHelper()->usePhysix; }
    void SetUsePhysicsLoop(bool value) override {
        if (auto* h = valueHelper()) h->usePhysix = value;
    }
    const LoopCallback& TweenLoopEvent() const override { return loopEvent_; }
    void SetTweenLoopEvent(LoopCallback callback) override { loopEvent_ = std::move(callback); }
    const TweenCallback& TweenStartEvent() const override { return startEvent_; }
    void SetTweenStartEvent(TweenCallback callback) override { startEvent_ = std::move(callback); }
    const TweenCallback& TweenEndEvent() const override { return endEvent_; }
    void SetTweenEndEvent(TweenCallback callback) override { endEvent_ = std::move(callback); }

    /// The tween's values; null once it has ended.
    virtual TweenValueHelper<T>* valueHelper() const = 0;
    virtual void SetValueHelper(TweenValueHelper<T> helper) = 0;

protected:
    /// The shared step of every kind: record where the tween is, then hand out the value.
    template <class Interpolate>
    void Step(float currentPassedTime, float t, Interpolate interpolate) {
        TweenValueHelper<T>* h = valueHelper();
        if (!h) return;
        h->currentTime = currentPassedTime;
        h->t = t;
        T value = interpolate(*h, h->curve.Evaluate(t));
        if (h->tweenAction) h->tweenAction(value);
    }

private:
    int tweenIndex_ = 0;
    LoopCallback loopEvent_;
    TweenCallback startEvent_;
    TweenCallback endEvent_;
};

/// The tween kinds hold their values in one field, dropped when the tween ends.
template <class T>
class TweenerHolder : public TweenerType<T> {
public:
    explicit TweenerHolder(TweenValueHelper<T> helper)
        : helper_(std::make_unique<TweenValueHelper<T>>(std::move(helper))) {}
    TweenValueHelper<T>* valueHelper() const override { return helper_.get(); }
    void SetValueHelper(TweenValueHelper<T> helper) override {
        helper_ = std::make_unique<TweenValueHelper<T>>(std::move(helper));
    }
    void OnTweenStrat() override {}
    void OnTweenEnd() override {
        if (helper_ && helper_->onCompleteAction) {
            Delegate<void()> done = helper_->onCompleteAction;
            done();
        }
        helper_.reset();
    }

private:
    std::unique_ptr<TweenValueHelper<T>> helper_;
};

}  // namespace holdout

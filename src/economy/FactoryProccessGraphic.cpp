/*
 * Drives a progress bar from two factory events: the start event shows the content and begins a
 * tween that moves the fill from 0 to 1 over the given duration, the end event hides the content.
 * The tween reports its values through SetFill and its completion through OnFilled. The tweener
 * field links these calls, because a restart or the destruction stops the fill through it.
 */
#include "economy/FactoryProccessGraphic.h"

#include "feedback/TweenerHandler.h"
#include "feedback/Tweener_Float.h"
#include "platform/ui/Image.h"

namespace holdout {

void FactoryProccessGraphic::OnStart() {
    if (Node* c = content.Get()) c->SetActive(false);
    if (Factory* f = factory.Get()) {
        ListenUntilDestroyed(f->ProccessStartEvent,
                             Delegate<void(float)>::Bind(this, &FactoryProccessGraphic::OnProccessStart));
        ListenUntilDestroyed(f->ProccessEndEvent,
                             Delegate<void()>::Bind(this, &FactoryProccessGraphic::OnProccessEnd));
    }
}

void FactoryProccessGraphic::OnDestroy() {
    // The tween's callbacks are bound to this component, so it must not run on after the component
    // is gone.
    if (tweener)
        if (TweenerHandler* driver = TweenerHandler::Instance.Get()) driver->StopTween(tweener->TweenIndex());
}

void FactoryProccessGraphic::OnProccessStart(float duration) {
    if (Node* c = content.Get()) c->SetActive(true);
    SetFill(0.f);
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    // The next product starts in the very call that ends the last one: its fill replaces the old.
    if (tweener && driver) driver->StopTween(tweener->TweenIndex());
    tweener.reset();
    // Without a driver the bar is shown but stays empty.
    if (!driver) return;
    tweener = std::make_shared<Tweener_Float>(TweenValueHelper<float>(
        0.f, 1.f, duration, false, {}, Delegate<void(float)>::Bind(this, &FactoryProccessGraphic::SetFill),
        Delegate<void()>::Bind(this, &FactoryProccessGraphic::OnFilled)));
    driver->StartTween(tweener);
}

void FactoryProccessGraphic::OnProccessEnd() {
    if (Node* c = content.Get()) c->SetActive(false);
}

void FactoryProccessGraphic::SetFill(float value) {
    if (Image* i = filler.Get()) i->SetFillAmount(value);
}

// Dropping the tweener here keeps a later start from stopping a tween that has already finished.
void FactoryProccessGraphic::OnFilled() {
    SetFill(0.f);
    tweener.reset();
}

void FactoryProccessGraphic::Describe(Schema<FactoryProccessGraphic>& s) {
    s.Field("factory", &FactoryProccessGraphic::factory)
        .Field("content", &FactoryProccessGraphic::content)
        .Field("filler", &FactoryProccessGraphic::filler);
}

}  // namespace holdout

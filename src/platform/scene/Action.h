// Multicast notifications: a list of delegates raised synchronously in registration order over
// a snapshot, so a handler added or removed during a raise does not change that raise (except
// that a registration ended through its Subscription is not called once ended).
//
// Two ways to register:
//   action.Add(handler) / action.Remove(handler): by identity, for pairs that name the same
//     (object, method) on both sides;
//   action.Subscribe(handler) -> Subscription: a token that ends the registration when it goes;
//     components use ListenWhileEnabled / ListenUntilDestroyed, which keep the token for them.
// Handlers bound to engine objects are skipped once their object is destroyed, either way.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/Delegate.h"
#include "platform/scene/Subscription.h"

namespace holdout {

template <class... Args>
class Action {
public:
    using Handler = Delegate<void(Args...)>;

    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    /// Registers `handler`, to be removed by identity (Remove) or by its object's destruction.
    void Add(Handler handler) { Insert(std::move(handler), 0); }
    /// Registers `handler` until the returned token is destroyed or reset.
    Subscription Subscribe(Handler handler) {
        if (!handler) return {};
        if (!source_) source_ = std::make_shared<Source>(*this);
        uint64_t id = source_->nextId++;
        Insert(std::move(handler), id);
        return Subscription(source_, id);
    }
    /// Removes the last registration equal to `handler`; nothing if there is none.
    void Remove(const Handler& handler) {
        if (!list_) return;
        auto& l = *list_;
        auto it = std::find_if(l.rbegin(), l.rend(), [&](const Entry& e) { return e.handler == handler; });
        if (it == l.rend()) return;
        size_t index = static_cast<size_t>(std::distance(it, l.rend()) - 1);
        auto& w = Writable();
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(index));
    }
    bool Contains(const Handler& handler) const {
        return list_ && std::any_of(list_->begin(), list_->end(),
                                    [&](const Entry& e) { return e.handler == handler; });
    }
    void Clear() { list_.reset(); }
    /// Whether anyone listens (handlers of destroyed objects do not count).
    bool HasSubscribers() const {
        if (!list_) return false;
        for (const auto& e : *list_)
            if (e.handler.IsAlive()) return true;
        return false;
    }
    size_t Count() const { return list_ ? list_->size() : 0; }

    /// Calls every handler, in registration order, over the list as it was when the raise began.
    void Invoke(Args... args) const {
        if (!list_) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = list_;
        for (const auto& e : *snapshot) {
            // A registration ended through its token during this raise is not called: its owner
            // may be gone or disabled.
            if (e.id != 0 && list_ != snapshot && !HoldsId(e.id)) continue;
            e.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    Action& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    Action& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }

private:
    struct Entry {
        Handler handler;
        uint64_t id;  // 0: registered by Add
    };
    struct Source final : detail::SubscriptionSource {
        explicit Source(Action& a) : action(&a) {}
        void Unsubscribe(uint64_t id) override { action->RemoveId(id); }
        bool Holds(uint64_t id) const override { return action->HoldsId(id); }
        Action* action;
        uint64_t nextId = 1;
    };

    void Insert(Handler handler, uint64_t id) {
        if (!handler) return;
        auto& w = Writable();
        PruneDead(w);
        w.push_back(Entry{std::move(handler), id});
    }
    void RemoveId(uint64_t id) {
        if (!HoldsId(id)) return;
        auto& w = Writable();
        w.erase(std::find_if(w.begin(), w.end(), [id](const Entry& e) { return e.id == id; }));
    }
    bool HoldsId(uint64_t id) const {
        return list_ &&
               std::any_of(list_->begin(), list_->end(), [id](const Entry& e) { return e.id == id; });
    }
    // Copy-on-write: a raise holds the list it started with; a change during it makes a copy.
    std::vector<Entry>& Writable() {
        if (!list_) {
            list_ = std::make_shared<std::vector<Entry>>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<std::vector<Entry>>(*list_);
        }
        return *list_;
    }
    static void PruneDead(std::vector<Entry>& l) {
        l.erase(std::remove_if(l.begin(), l.end(), [](const Entry& e) { return !e.handler.IsAlive(); }),
                l.end());
    }

    std::shared_ptr<std::vector<Entry>> list_;
    std::shared_ptr<Source> source_;  // what tokens talk to; it dies with the action
};

}  // namespace holdout

// Multicast notifications: a list of delegates raised synchronously in registration order over
// a snapshot, so a handler added or removed during a raise does not change that raise.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/Delegate.h"

namespace holdout {

template <class... Args>
class Action {
public:
    using Handler = Delegate<void(Args...)>;

    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    void Add(Handler handler) {
        if (!handler) return;
        auto& w = Writable();
        PruneDead();
        w.push_back(std::move(handler));
    }
    /// Removes the last registration equal to `handler`; nothing if there is none.
    void Remove(const Handler& handler) {
        if (!list_) return;
        auto& l = *list_;
        auto it = std::find(l.rbegin(), l.rend(), handler);
        if (it == l.rend()) return;
        auto& w = Writable();
        w.erase(w.begin() + (std::distance(it, l.rend()) - 1));
    }
    bool Contains(const Handler& handler) const {
        return list_ && std::find(list_->begin(), list_->end(), handler) != list_->end();
    }
    void Clear() { list_.reset(); }
    /// Whether anyone listens (handlers of objects whose memory is gone do not count).
    bool HasSubscribers() const {
        if (!list_) return false;
        for (const auto& h : *list_)
            if (h.IsAlive()) return true;
        return false;
    }
    size_t Count() const { return list_ ? list_->size() : 0; }

    /// Calls every handler, in registration order, over the list as it was when the raise began.
    void Invoke(Args... args) const {
        if (!list_) return;
        std::shared_ptr<const std::vector<Handler>> snapshot = list_;
        for (const auto& h : *snapshot) h(args...);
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
    // Copy-on-write: a raise holds the list it started with; a change during it makes a copy.
    std::vector<Handler>& Writable() {
        if (!list_) {
            list_ = std::make_shared<std::vector<Handler>>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<std::vector<Handler>>(*list_);
        }
        return *list_;
    }
    void PruneDead() {
        auto& l = *list_;
        l.erase(std::remove_if(l.begin(), l.end(), [](const Handler& h) { return !h.IsAlive(); }), l.end());
    }

    std::shared_ptr<std::vector<Handler>> list_;
};

}  // namespace holdout

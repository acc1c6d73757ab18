// Tokens that end a registration in an Action by themselves. A Subscription ends its
// registration when it is destroyed, reset or assigned over; it is safe to outlive the Action.
// A SubscriptionList ends many at once: every component has two, one emptied when it is
// disabled and one when it is destroyed (see Component::ListenWhileEnabled).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace holdout {

namespace detail {
// The side of an Action a token talks to; it dies with the Action.
class SubscriptionSource {
public:
    virtual void Unsubscribe(uint64_t id) = 0;
    virtual bool Holds(uint64_t id) const = 0;

protected:
    ~SubscriptionSource() = default;
};
}  // namespace detail

/// One registration in an Action, owned: it ends when the token goes. Move-only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriptionSource> source, uint64_t id)
        : source_(std::move(source)), id_(id) {}
    Subscription(Subscription&& other) noexcept : source_(std::move(other.source_)), id_(other.id_) {
        other.id_ = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Ends the registration now (nothing if it already ended or its Action is gone). A raise
    /// already running does not call it any more.
    void Reset() {
        if (id_ == 0) return;
        if (auto source = source_.lock()) source->Unsubscribe(id_);
        source_.reset();
        id_ = 0;
    }
    /// Whether the registration is still in its Action.
    bool Active() const {
        if (id_ == 0) return false;
        auto source = source_.lock();
        return source && source->Holds(id_);
    }

private:
    std::weak_ptr<detail::SubscriptionSource> source_;
    uint64_t id_ = 0;
};

/// Subscriptions that end together: when the list is cleared or destroyed.
class SubscriptionList {
public:
    SubscriptionList() = default;
    SubscriptionList(const SubscriptionList&) = delete;
    SubscriptionList& operator=(const SubscriptionList&) = delete;
    ~SubscriptionList() { Clear(); }

    void Add(Subscription subscription) { items_.push_back(std::move(subscription)); }
    /// Ends every subscription, the latest first. Keeps the storage for the next round.
    void Clear() {
        // A handler's owner may add to this list while it is being cleared: take them in turns.
        while (!items_.empty()) {
            Subscription last = std::move(items_.back());
            items_.pop_back();
            last.Reset();
        }
    }
    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace holdout

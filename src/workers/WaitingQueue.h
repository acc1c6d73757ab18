// A kit module: a line of waiting spots. Items ask for a spot and get the next free one (all
// spots taken, they share the last); when one leaves, everybody behind it moves up one spot. A
// subclass moves an item to its spot in OnQueuePositionUpdate.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace holdout {

template <class T>
class WaitingQueue : public Component {
public:
    /// The spots, front first.
    std::vector<Vec3> waitingPositions;
    /// The waiting items, front first.
    std::vector<T> waitingItems;
    /// The last item left.
    Action<> OnEmptyEvent;
    /// An item took a spot.
    Action<T> OnPopulateEvent;
    /// An item left.
    Action<T> OnLeaveEvent;

    bool HasFreeWaitingPosition() const { return waitingItems.size() < waitingPositions.size(); }

    /// Appends a spot at the back.
    void AddQueuePosition(const Vec3& position) { waitingPositions.push_back(position); }

    /// The item's spot: the next free one, or the last one when all are taken. A queue without
    /// spots gives the zero vector.
    virtual Vec3 GetWaitingPosition(T item) {
        const Vec3 spot = SpotAt(waitingItems.size());
        waitingItems.push_back(item);
        if (OnPopulateEvent.HasSubscribers()) OnPopulateEvent.Invoke(item);
        return spot;
    }

    /// The item leaves; everybody behind it is told its new spot.
    virtual void LeaveWaitingPosition(T item) {
        auto it = std::find(waitingItems.begin(), waitingItems.end(), item);
        if (it == waitingItems.end()) return;
        const size_t k = static_cast<size_t>(it - waitingItems.begin());
        waitingItems.erase(it);
        if (OnLeaveEvent.HasSubscribers()) OnLeaveEvent.Invoke(item);
        for (size_t i = k; i < waitingItems.size(); ++i) OnQueuePositionUpdate(waitingItems[i], SpotAt(i));
        if (waitingItems.empty() && OnEmptyEvent.HasSubscribers()) OnEmptyEvent.Invoke();
    }

    /// Moves the item to its new spot.
    virtual void OnQueuePositionUpdate(T item, const Vec3& newPosition) = 0;

    void OnDestroy() override {
        OnEmptyEvent.Clear();
        OnPopulateEvent.Clear();
        OnLeaveEvent.Clear();
    }

    static void Describe(Schema<WaitingQueue>&) {}

private:
    Vec3 SpotAt(size_t index) const {
        if (waitingPositions.empty()) return Vec3(0.f);
        return waitingPositions[std::min(index, waitingPositions.size() - 1)];
    }
};

}  // namespace holdout

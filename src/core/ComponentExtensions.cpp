/*
 * Runs a callback later on behalf of a component: after a delay, on the next frame or once a
 * condition holds. An accepted call files a record under its host and starts a routine that waits,
 * drops the record and calls the action. Cancelling and counting read the shared table of records;
 * cancelling stops the routine, whose guard removes the record.
 */
#include "core/ComponentExtensions.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Routine.h"

namespace holdout {
namespace {

struct PendingCall {
    std::uint64_t id = 0;
    // A copy kept for comparison in CancelMatching; the routine holds its own to call.
    ComponentExtensions::Callback action;
    RoutineHandle routine;
};

// Keyed by the host's address only while it has pending calls: every record leaves with its
// routine, however that routine ends (ran, cancelled, host deactivated or destroyed).
std::unordered_map<const Component*, std::vector<PendingCall>>& Records() {
    static std::unordered_map<const Component*, std::vector<PendingCall>> records;
    return records;
}

// Ids tell apart calls of one host that carry equal actions.
std::uint64_t NextId() {
    static std::uint64_t next = 1;
    return next++;
}

void Forget(const Component* host, std::uint64_t id) {
    auto& records = Records();
    auto it = records.find(host);
    if (it == records.end()) return;
    auto& calls = it->second;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].id == id) {
            calls.erase(calls.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // The host's entry goes with its last call, so no stale address stays behind as a key.
    if (calls.empty()) records.erase(it);
}

// Lives in the routine's frame, so destroying a stopped routine drops its record too.
struct RecordGuard {
    const Component* host;
    std::uint64_t id;
    ~RecordGuard() { Forget(host, id); }
};

enum class WaitKind { Seconds, Frame, Condition };

// Condition and action are taken by value, so the routine's frame owns them across the wait; the
// host pointer serves only as a key.
Routine RunLater(const Component* host, std::uint64_t id, WaitKind kind, float delay,
                 std::function<bool()> condition, ComponentExtensions::Callback action) {
    RecordGuard guard{host, id};
    switch (kind) {
        case WaitKind::Seconds:
            co_await WaitForSeconds(delay);
            break;
        case WaitKind::Frame:
            co_await NextFrame{};
            break;
        case WaitKind::Condition:
            co_await WaitUntil(std::move(condition));
            break;
    }
    // No longer pending while it runs, so the action may schedule or cancel calls of its host.
    Forget(host, id);
    action();
}

void Schedule(Component* host, ComponentExtensions::Callback action, WaitKind kind, float delay,
              std::function<bool()> condition) {
    // A dead or inactive host or an empty action is ignored, and the caller is not told.
    if (!IsAlive(host) || !host->GetNode()->ActiveInHierarchy() || !action) return;
    std::uint64_t id = NextId();
    // Filed before the routine starts, so a routine that finishes at once finds its record to
    // remove.
    Records()[host].push_back(PendingCall{id, action, {}});
    RoutineHandle handle = host->StartRoutine(RunLater(host, id, kind, delay, std::move(condition), action));
    // Looked up again because starting the routine may have removed or moved the record.
    auto it = Records().find(host);
    if (it == Records().end()) return;
    for (auto& call : it->second)
        if (call.id == id) call.routine = handle;
}

void CancelMatching(Component* host, const ComponentExtensions::Callback* action) {
    auto it = Records().find(host);
    if (it == Records().end()) return;
    // Stopping a routine removes its record, so collect first.
    std::vector<RoutineHandle> doomed;
    // A null action matches every call of the host; otherwise all calls with an equal action are
    // stopped, not just the first.
    for (auto& call : it->second)
        if (!action || call.action == *action) doomed.push_back(call.routine);
    for (auto& handle : doomed) handle.Stop();
}

}  // namespace

void ComponentExtensions::Invoke(Component* host, Callback action, float delay) {
    Schedule(host, std::move(action), WaitKind::Seconds, delay, nullptr);
}

void ComponentExtensions::Invoke(Component* host, Callback action) {
    Schedule(host, std::move(action), WaitKind::Frame, 0.f, nullptr);
}

void ComponentExtensions::Invoke(Component* host, Callback action, std::function<bool()> condition) {
    Schedule(host, std::move(action), WaitKind::Condition, 0.f, std::move(condition));
}

void ComponentExtensions::CancelInvoke(Component* host, const Callback& action) {
    CancelMatching(host, &action);
}

void ComponentExtensions::CancelAllInvoke(Component* host) {
    CancelMatching(host, nullptr);
}

// A call whose action is already running is no longer counted.
size_t ComponentExtensions::PendingCount(const Component* host) {
    auto it = Records().find(host);
    return it == Records().end() ? 0 : it->second.size();
}

}  // namespace holdout

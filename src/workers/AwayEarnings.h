// What the workers made while the game was closed. At the world's start, from the time the game
// was last seen running (stored on every pause, on quit and every minute of play) to now by the
// local clock, every factory that has its worker turns the stock it kept into products at its pace
// and every worker storage that has its worker gains what the worker brings in that time, up to the
// storage's capacity. Nothing else moves: no payment, no level, no zombie, no task. The gains and
// the new reference time are written together, so no time away is ever counted twice. A card then
// lists what was made and where it waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/AwayEarningsPanel.h"

namespace holdout {

class HyperAudioEvent;

class AwayEarnings : public Component {
public:
    /// After the stored inventories are read (storages hold their stock), before the factories
    /// read theirs (so they start from what was made meanwhile).
    static constexpr int kExecutionRank = -2000;
    /// The store key of the time the game was last seen running (local date and time text).
    static constexpr const char* kLastSeenKey = "LastSeenDate";
    /// Whether the card may show in this run: scenarios (unless they ask), replays and checks
    /// switch it off; what is made is made all the same.
    static bool CardAllowed;

    /// No more than this is counted, however long the game was closed.
    float maxAwayHours = 8.f;
    /// Less than this counts as no time away.
    float minAwayMinutes = 2.f;
    /// Seconds of play between two stores of the time.
    float checkpointSeconds = 60.f;
    /// Where the card goes; none: nothing is shown.
    Ref<AwayEarningsPanel> panel;
    /// Played when the card shows; none: silent.
    HyperAudioEvent* shownAudio = nullptr;
    /// Said on the card for what stands on no platform of its own.
    std::string homeName = "the Camp";

    /// What was made at this start, and the seconds counted for it (0: nothing).
    const std::vector<AwayEarningsPanel::Line>& Earnings() const { return earnings_; }
    int64_t SecondsCounted() const { return secondsCounted_; }

    /// The seconds to count for an absence from `lastSeen` to `now` (local seconds), held to the
    /// cap; 0 when the clock went back or the absence is shorter than the minimum.
    int64_t SecondsToCount(int64_t lastSeen, int64_t now) const;

    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Describe(Schema<AwayEarnings>& s);

private:
    void CountTimeAway();
    void StoreLastSeen();
    Routine KeepLastSeen();
    Routine ShowCard();
    /// "at the Far Bank": the platform the node stands on, by its top node's name.
    std::string PlaceOf(const Node* node) const;

    std::vector<AwayEarningsPanel::Line> earnings_;
    int64_t secondsCounted_ = 0;
};

}  // namespace holdout

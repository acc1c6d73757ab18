// How the autopilot reads the game, the way a player reads the screen: what is carried and how much
// room is left, what every open unlock area and the shelter still ask, which factories work, what is
// still needed once the products on their way are counted, and in words where the player is and
// why nothing gives an item. It only looks; it never acts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/AutopilotSurvey.h"

namespace holdout {

class AssetDatabase;
class PlayerController;
class PlayerProvider;

class AutopilotReader {
public:
    /// Item ids with amounts, in the order first named.
    using Amounts = std::vector<std::pair<std::string, int>>;

    explicit AutopilotReader(const AutopilotSurvey& survey) : survey_(survey) {}

    /// The player, found through its provider once it exists; null while there is none.
    PlayerController* FindPlayer(AssetDatabase& assets);
    PlayerProvider* Provider() const { return provider_; }
    /// Null before FindPlayer found one.
    PlayerController* Player() const;

    int Carried(const std::string& item) const;
    int RoomLeft() const;
    /// Sums what every open unlock area still asks, item by item (and the shelter's asks while it
    /// is in play).
    void SumAsks();
    /// The summed asks of the last SumAsks.
    const Amounts& Asked() const { return asked_; }
    /// Of `item`, in the summed asks.
    int Asked(const std::string& item) const;
    /// The shelter is fed only while no unlock area asks for items: the way on comes first.
    bool ShelterInPlay() const { return shelterInPlay_; }
    /// The items still asked of an open unlocker, or false when it takes nothing now.
    bool Asks(const Unlocker_Base& unlocker, Amounts& out) const;
    /// What the shelter's level in force still asks, or false when it takes nothing now.
    bool Asks(const AutopilotSurvey::ShelterSite& shelter, Amounts& out) const;
    bool FactoryUsable(const AutopilotSurvey::FactorySite& site) const;
    /// Of `item`: asked by the open areas but neither carried nor on the way from a factory.
    int StillNeeded(const std::string& item) const;

    /// The player's spot on the ground, "(x, z)".
    std::string Where() const;
    /// Why nothing gives `item` now, in words (empty when something does).
    std::string WhyNot(const std::string& item) const;
    /// The node's path from its root, names joined by '/'.
    static std::string PathOf(const Node* node);

private:
    const AutopilotSurvey& survey_;
    PlayerProvider* provider_ = nullptr;
    bool shelterInPlay_ = true;
    Amounts asked_;
};

}  // namespace holdout

// The card that greets a player back: "While you were away" over a dimmed world, how long the game
// was closed, and one row per thing the workers made (its icon, the amount and where it waits), with
// a "Collect" button that puts the card away. What it lists is already in the storages and on the
// factories' piles: the player walks there and takes it as in play.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/GameUIPanel.h"

namespace holdout {

class ScriptableInventoryItem;

class AwayEarningsPanel : public GameUIPanel {
public:
    /// One line of the card.
    struct Line {
        ScriptableInventoryItem* item = nullptr;
        int amount = 0;
        std::string where;
    };

    /// One row of the card, authored; rows beyond the lines shown are hidden.
    struct Row {
        Ref<Node> root;
        Ref<Image> icon;
        Ref<Text> amount;
        Ref<Text> where;
        static void Describe(Schema<Row>& s);
    };

    std::vector<Row> rows;
    /// "2 h 05 min away".
    Ref<Text> timeText;
    /// Plays each time the card opens; none: it just shows.
    Ref<Animation> popAnimation;

    /// Fills the rows (as many lines as there are rows; the rest are summed into the last) and opens the card.
    void Show(const std::vector<Line>& lines, long long secondsAway);
    /// "2 h 05 min", "45 min", "8 h".
    static std::string FormatAway(long long seconds);

    void OnShow() override;
    void OnHide() override {}

    static void Describe(Schema<AwayEarningsPanel>& s);
};

}  // namespace holdout

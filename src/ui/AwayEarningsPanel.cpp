/*
 * Turns the caller's lines and a number of seconds into texts and icons on the authored rows, then
 * lets the base panel open the card; the pop animation hangs on the OnShow hook.
 */
#include "ui/AwayEarningsPanel.h"

#include <cstdio>

#include "inventory/ScriptableInventoryItem.h"

namespace holdout {

void AwayEarningsPanel::Row::Describe(Schema<Row>& s) {
    s.Field("root", &Row::root).Field("icon", &Row::icon).Field("amount", &Row::amount).Field("where", &Row::where);
}

std::string AwayEarningsPanel::FormatAway(long long seconds) {
    // Negative time counts as 0 and leftover seconds are dropped. 7500 s is 125 minutes, so 2
    // hours and 5 left over: "2 h 05 min"; 28800 s divides evenly and gives "8 h".
    const long long minutes = seconds < 0 ? 0 : seconds / 60;
    const long long hours = minutes / 60;
    char text[48];
    if (hours == 0)
        std::snprintf(text, sizeof text, "%lld min", minutes);
    else if (minutes % 60 == 0)
        std::snprintf(text, sizeof text, "%lld h", hours);
    else
        std::snprintf(text, sizeof text, "%lld h %02lld min", hours, minutes % 60);
    return text;
}

void AwayEarningsPanel::Show(const std::vector<Line>& lines, long long secondsAway) {
    if (Text* t = timeText.Get()) t->SetText(FormatAway(secondsAway) + " away");
    for (size_t i = 0; i < rows.size(); ++i) {
        Node* root = rows[i].root.Get();
        // Set both ways, because a row hidden by a short list must return for a longer one.
        if (root) root->SetActive(i < lines.size());
        if (i >= lines.size()) continue;
        const Line& line = lines[i];
        if (Image* icon = rows[i].icon.Get())
            icon->sprite = line.item ? line.item->Icon() : nullptr;
        if (Text* amount = rows[i].amount.Get()) amount->SetText("+" + std::to_string(line.amount));
        if (Text* where = rows[i].where.Get()) where->SetText(line.where);
    }
    // Comes last, so the card is already filled when it opens.
    GameUIPanel::Show();
}

void AwayEarningsPanel::OnShow() {
    if (Animation* a = popAnimation.Get()) a->Play();
}

void AwayEarningsPanel::Describe(Schema<AwayEarningsPanel>& s) {
    s.Base<GameUIPanel>()
        .Field("rows", &AwayEarningsPanel::rows)
        .Field("timeText", &AwayEarningsPanel::timeText)
        .Field("popAnimation", &AwayEarningsPanel::popAnimation);
}

}  // namespace holdout

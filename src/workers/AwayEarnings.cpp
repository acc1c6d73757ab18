/*
 * Credits what was made during an absence once, while the component is created, and leaves the
 * result in earnings_ and secondsCounted_ for the card. The stored time is read first and replaced
 * only after the gains are made, so CountTimeAway has to run before anything else calls
 * StoreLastSeen. OnStart then launches the routine that keeps renewing that time and, if something
 * was made, the one that shows the card a frame later.
 */
#include "workers/AwayEarnings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Prefs.h"
#include "economy/Factory_WoodToPlank.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/device/LocalClock.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "services/HyperAudioEvent.h"
#include "services/VibrationManager.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

// Read only in OnStart, so a run that wants no card has to clear it before then; CountTimeAway
// ignores it.
bool AwayEarnings::CardAllowed = true;

namespace {
/// "FarBank" -> "Far Bank".
std::string Words(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A space goes only between a lower-case and an upper-case letter, so "ABTest" stays
        // whole. The cast matters because the character tests are undefined for negative char
        // values.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) out += ' ';
        out += name[i];
    }
    return out;
}

// Reaches the scene through the topmost ancestor of the given node. A null node or one outside a
// scene gives an empty list, so the callers' loops do nothing.
template <class T>
std::vector<T*> EveryInScene(const Node* any) {
    std::vector<T*> found;
    const Node* top = any;
    while (top && top->Parent()) top = top->Parent();
    const Scene* scene = top ? top->GetScene() : nullptr;
    if (!scene) return found;
    for (const auto& root : scene->Roots()) root->GetComponentsInChildren<T>(found, true);
    return found;
}

// Joins gains of the same item at the same place: two factories at one place making 4 and 6 planks
// give one line of 10. A different place text starts a new line.
void AddLine(std::vector<AwayEarningsPanel::Line>& lines, ScriptableInventoryItem* item, int amount,
             const std::string& where) {
    for (auto& line : lines)
        if (line.item == item && line.where == where) {
            line.amount += amount;
            return;
        }
    lines.push_back({item, amount, where});
}
}  // namespace

// With the defaults the minimum is 120 s and the cap 28800 s: 119 s away gives 0, 120 s gives 120,
// and ten hours (36000 s) gives 28800.
int64_t AwayEarnings::SecondsToCount(int64_t lastSeen, int64_t now) const {
    const int64_t away = now - lastSeen;
    if (away < static_cast<int64_t>(std::llround(minAwayMinutes * 60.0))) return 0;
    return std::min(away, static_cast<int64_t>(std::llround(maxAwayHours * 3600.0)));
}

std::string AwayEarnings::PlaceOf(const Node* node) const {
    // A child of a top node named "FarBank" gives "the Far Bank"; a null node, or one that is
    // itself the top, gives homeName.
    const Node* top = node;
    while (top && top->Parent()) top = top->Parent();
    // A factory or a storage standing alone at the top of the scene is at home.
    if (!top || top == node || top->GetComponent<Factory>() || top->GetComponent<WorkerResourceStorage>())
        return homeName;
    return "the " + Words(top->Name());
}

void AwayEarnings::OnCreate() {
    CountTimeAway();
}

void AwayEarnings::CountTimeAway() {
    const int64_t now = LocalClock::Now();
    earnings_.clear();
    secondsCounted_ = 0;
    // The gains and the new time land together: a crash before the write counts the absence at
    // the next start, a crash after it never counts it again.
    Prefs::Batch batch;
    // Without a stored time, as on a first run, nothing is counted and the call at the end sets
    // the first reference.
    if (Prefs::HasKey(kLastSeenKey)) {
        const std::string text = Prefs::GetString(kLastSeenKey);
        int64_t lastSeen = 0;
        if (!LocalClock::Parse(text, lastSeen)) {
            Log::Warning("away: the time the game was last played ('", text,
                         "') cannot be read; no time away is counted");
        } else if (now < lastSeen) {
            Log::Info("away: the clock is behind the time the game was last played (", text,
                      "); no time away is counted");
        } else {
            secondsCounted_ = SecondsToCount(lastSeen, now);
        }
    }
    if (secondsCounted_ > 0) {
        const double seconds = static_cast<double>(secondsCounted_);
        for (Factory_WoodToPlank* f : EveryInScene<Factory_WoodToPlank>(GetNode())) {
            if (!f->DoesHaveWorker()) continue;
            const int made = f->MakeWhileAway(seconds);
            // The count returned is in trades, not items: 4 trades with a returnCount of 3 are
            // listed as 12.
            if (made > 0)
                AddLine(earnings_, f->TradeInfo().returningItem, made * f->TradeInfo().returnCount,
                        "on the factory's pile at " + PlaceOf(f->GetNode()));
        }
        for (WorkerResourceStorage* s : EveryInScene<WorkerResourceStorage>(GetNode())) {
            const int gained = s->GainWhileAway(seconds);
            if (gained > 0) AddLine(earnings_, s->demandInfo.item, gained, "in the storage at " + PlaceOf(s->GetNode()));
        }
        Log::Info("away: ", secondsCounted_ / 60, " min counted, ", earnings_.size(), " kinds of goods made");
    }
    // Reached on every path, also after an unreadable or future time, so the bad value is replaced
    // and the next absence is measured from now. It must stay inside the batch's scope.
    StoreLastSeen();
}

void AwayEarnings::StoreLastSeen() {
    Prefs::SetString(kLastSeenKey, LocalClock::Format(LocalClock::Now()));
}

void AwayEarnings::OnStart() {
    StartRoutine(KeepLastSeen());
    if (!earnings_.empty() && CardAllowed && panel.Get()) StartRoutine(ShowCard());
}

Routine AwayEarnings::KeepLastSeen() {
    for (;;) {
        // Waits before storing, since creation has just stored the time. After a crash the stored
        // time is about one interval old at most, and that bit of play counts towards the absence.
        co_await SecondsUnscaled(checkpointSeconds);
        StoreLastSeen();
    }
}

Routine AwayEarnings::ShowCard() {
    // Once every start has run and the factories show their piles.
    co_await NextFrame();
    // Looked up again because the panel may have gone during the frame waited.
    AwayEarningsPanel* card = panel.Get();
    if (!card) co_return;
    card->Show(earnings_, secondsCounted_);
    VibrationManager::DOUBLE_CLICK();
    if (shownAudio) shownAudio->PlayClip();
}

void AwayEarnings::OnApplicationPause(bool paused) {
    // Coming back from a pause stores and counts nothing here; gains are made only at creation.
    if (paused) StoreLastSeen();
}

void AwayEarnings::OnApplicationQuit() {
    StoreLastSeen();
}

void AwayEarnings::Describe(Schema<AwayEarnings>& s) {
    s.Field("maxAwayHours", &AwayEarnings::maxAwayHours)
        .Field("minAwayMinutes", &AwayEarnings::minAwayMinutes)
        .Field("checkpointSeconds", &AwayEarnings::checkpointSeconds)
        .Field("panel", &AwayEarnings::panel)
        .Field("shownAudio", &AwayEarnings::shownAudio)
        .Field("homeName", &AwayEarnings::homeName);
}

}  // namespace holdout

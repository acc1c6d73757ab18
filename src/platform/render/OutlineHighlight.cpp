#include "platform/render/OutlineHighlight.h"


namespace holdout {
namespace {
// Enabled highlights in the order they were enabled. A disabled one leaves an empty slot, so a
// pickup put away costs the same however many are live; the gaps close when the list is read or
// once they make up half of it.
struct LiveList {
    std::vector<OutlineHighlight*> slots;
    size_t gaps = 0;
};
LiveList& List() {
    static LiveList list;
    return list;
}
}  // namespace

void OutlineHighlight::Describe(Schema<OutlineHighlight>& s) {
    s.Field("color", &OutlineHighlight::color)
        .Field("width", &OutlineHighlight::width)
        .Field("on", &OutlineHighlight::on);
}

void OutlineHighlight::OnEnable() {
    LiveList& list = List();
    liveSlot_ = list.slots.size();
    list.slots.push_back(this);
}
void OutlineHighlight::OnDisable() {
    LiveList& list = List();
    if (liveSlot_ >= list.slots.size() || list.slots[liveSlot_] != this) return;
    list.slots[liveSlot_] = nullptr;
    ++list.gaps;
    if (list.gaps >= 16 && list.gaps * 2 >= list.slots.size()) Live();
}
const std::vector<OutlineHighlight*>& OutlineHighlight::Live() {
    LiveList& list = List();
    if (list.gaps == 0) return list.slots;
    size_t w = 0;
    for (OutlineHighlight* h : list.slots) {
        if (!h) continue;
        h->liveSlot_ = w;
        list.slots[w++] = h;
    }
    list.slots.resize(w);
    list.gaps = 0;
    return list.slots;
}

}  // namespace holdout

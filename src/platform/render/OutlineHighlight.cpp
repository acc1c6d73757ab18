/*
 * Keeps one list of highlights for the whole program: OnEnable adds this one, OnDisable removes
 * it, and Live hands out the list itself, so it changes as components come and go.
 */
#include "platform/render/OutlineHighlight.h"

#include <algorithm>

namespace holdout {
namespace {
std::vector<OutlineHighlight*>& List() {
    static std::vector<OutlineHighlight*> list;
    return list;
}
}  // namespace

void OutlineHighlight::Describe(Schema<OutlineHighlight>& s) {
    s.Field("color", &OutlineHighlight::color)
        .Field("width", &OutlineHighlight::width)
        .Field("on", &OutlineHighlight::on);
}

void OutlineHighlight::OnEnable() {
    List().push_back(this);
}
void OutlineHighlight::OnDisable() {
    std::erase(List(), this);
}
const std::vector<OutlineHighlight*>& OutlineHighlight::Live() {
    return List();
}

}  // namespace holdout

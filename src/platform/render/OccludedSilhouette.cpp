/*
 * Keeps the list of enabled silhouettes: each joins on enable and leaves on disable, and Live
 * hands out that same list, so it must not change during a walk.
 */
#include "platform/render/OccludedSilhouette.h"

#include <algorithm>

namespace holdout {
namespace {
std::vector<OccludedSilhouette*>& List() {
    static std::vector<OccludedSilhouette*> list;
    return list;
}
}  // namespace

void OccludedSilhouette::Describe(Schema<OccludedSilhouette>& s) {
    s.Field("color", &OccludedSilhouette::color);
}

void OccludedSilhouette::OnEnable() {
    List().push_back(this);
}
void OccludedSilhouette::OnDisable() {
    std::erase(List(), this);
}
const std::vector<OccludedSilhouette*>& OccludedSilhouette::Live() {
    return List();
}

}  // namespace holdout

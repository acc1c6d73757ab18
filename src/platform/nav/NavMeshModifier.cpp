/*
 * Ties the name of each authored field to the NavMeshModifier member that holds its value.
 */
#include "platform/nav/NavMeshModifier.h"

namespace holdout {

void NavMeshModifier::Describe(Schema<NavMeshModifier>& s) {
    s.Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild)
        .Field("overrideArea", &NavMeshModifier::overrideArea)
        .Field("area", &NavMeshModifier::area);
}

}  // namespace holdout

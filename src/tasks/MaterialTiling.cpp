#include "tasks/MaterialTiling.h"

#include <cmath>

#include "platform/scene/Time.h"

namespace holdout {

void MaterialTiling::OnCreate() {
    Line = GetComponent<LineRenderer>();
    TargetMat = Line ? Line->GetMaterial() : nullptr;
}

void MaterialTiling::Update() {
    if (!Line || !TargetMat || !Line->Enabled()) return;
    // The offset wraps at whole tiles, so a long session keeps its precision.
    Current += Speed * Time::DeltaTime();
    Current = Current - glm::floor(Current);
    TargetMat->SetTextureOffset("_MainTex", Current);
}

}  // namespace holdout

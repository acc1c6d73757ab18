/*
 * Adds speed times frame time to a running offset and writes it to the line's material.
 */
#include "world/MaterialTiling.h"

#include "platform/scene/Time.h"

namespace holdout {

void MaterialTiling::OnCreate() {
    Line = Ref<LineRenderer>(GetComponent<LineRenderer>());
    LineRenderer* line = Line.Get();
    TargetMat = Ref<Material>(line ? line->GetMaterial() : nullptr);
}

void MaterialTiling::Update() {
    LineRenderer* line = Line.Get();
    if (!line || !line->Enabled()) return;
    // While the line is disabled the offset stands still, so scrolling resumes where it stopped.
    Current += Speed * Time::DeltaTime();
    if (Material* m = TargetMat.Get()) m->SetTextureOffset("_MainTex", Current);
}

}  // namespace holdout

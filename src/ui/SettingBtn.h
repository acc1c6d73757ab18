// A button that shows and hides a node (hidden before the first frame).
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SettingBtn : public Component {
public:
    Ref<Node> content;

    void OnStart() override;
    void OnClick();

    static void Describe(Schema<SettingBtn>& s) { s.Field("content", &SettingBtn::content); }
};

}  // namespace holdout

// Camera settings authored on a node, used while the follow camera follows that node.
#pragma once

#include "camera/ICameraTarget.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class CameraTarget : public Component, public ICameraTarget {
public:
    CameraFollowProperties properties;

    bool HasCustomProperties() const override { return true; }
    CameraFollowProperties& Properties() override { return properties; }

    static void Describe(Schema<CameraTarget>& s) { s.Field("properties", &CameraTarget::properties); }
};

}  // namespace holdout

// Hands out arc flights (SplashSolo) between two nodes, reusing landed ones from an idle stack
// and making new ones under itself when the stack is empty.
#pragma once

#include <vector>

#include "feedback/SplashSolo.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SplashManager : public Component {
public:
    TemplateRef<SplashSolo> splashSolo;
    /// Landed flights, the last landed on top.
    std::vector<Ref<SplashSolo>> splash_stack;
    /// Markers for laying out a flight while authoring; hidden in play.
    Ref<Node> dummyStart;
    Ref<Node> dummyEnd;

    /// Starts a flight from `start` to `end`; null without a template.
    SplashSolo* CreatSplash(Node* start, Node* end);
    /// A landed flight comes back to the stack.
    void Release(SplashSolo* solo);

    void OnStart() override;

    static void Describe(Schema<SplashManager>& s);
};

}  // namespace holdout

/*
 * Takes a flight off the idle stack or instantiates one under this node, and in both cases SetData
 * retargets and shows it. A landed flight comes back through Release, called from its own Update.
 */
#include "feedback/SplashManager.h"

#include <string>

#include "platform/scene/Node.h"

namespace holdout {

void SplashManager::OnStart() {
    if (Node* n = dummyStart.Get()) n->SetActive(false);
    if (Node* n = dummyEnd.Get()) n->SetActive(false);
}

SplashSolo* SplashManager::CreatSplash(Node* start, Node* end) {
    SplashSolo* solo = nullptr;
    // An entry whose flight no longer resolves is popped and skipped, so the loop ends with a
    // usable instance or an empty stack.
    while (!solo && !splash_stack.empty()) {
        solo = splash_stack.back().Get();
        splash_stack.pop_back();
    }
    if (!solo) {
        solo = splashSolo.Instantiate(GetNode());
        if (!solo) return nullptr;
        Node* n = solo->GetNode();
        n->SetName("choice_" + std::to_string(GetNode()->Children().size()));
        n->SetLocalScale(Vec3(1.f));
        n->SetActive(false);
    }
    solo->SetData(this, start, end);
    return solo;
}

void SplashManager::Release(SplashSolo* solo) {
    if (solo) splash_stack.emplace_back(solo);
}

void SplashManager::Describe(Schema<SplashManager>& s) {
    s.Field("splashSolo", &SplashManager::splashSolo)
        .Field("dummyStart", &SplashManager::dummyStart)
        .Field("dummyEnd", &SplashManager::dummyEnd);
}

}  // namespace holdout

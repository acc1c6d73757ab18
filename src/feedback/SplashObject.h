// A pooled node that splashes move. It remembers the indexes of the splashes running on it and
// stops them when it is disabled or destroyed (stopped splashes raise no end callbacks).
#pragma once

#include <vector>

#include "core/PooledComponent.h"
#include "feedback/ISplashObject.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SplashObject : public PooledComponent, public ISplashObject {
public:
    /// Indexes of the splashes now running on it.
    std::vector<int> splsahIndexes;

    Node* Transform() const override { return GetNode(); }
    Splasher* GetSplasher() const override;
    void SetSplasher(Splasher* splasher) override;
    const std::vector<int>& SplashIndexes() const override { return splsahIndexes; }
    void SetSplashIndexes(std::vector<int> indexes) override { splsahIndexes = std::move(indexes); }
    void AddSplash(int index) override { splsahIndexes.push_back(index); }
    void RemoveSplash(int index) override;
    void StopSplash(int index) override;
    void StopAllSplashes() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Schema<SplashObject>& s) { s.Base<PooledComponent>(); }

protected:
    /// The driver that last started a splash on it.
    Ref<Splasher> splasher;
};

}  // namespace holdout

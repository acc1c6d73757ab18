// The scene node that splashes move, with the indexes of the splashes now running on it.
#pragma once

#include <vector>

namespace holdout {

class Node;
class Splasher;

class ISplashObject {
public:
    virtual ~ISplashObject() = default;
    virtual Node* Transform() const = 0;
    /// The driver that last started a splash on it (null before the first).
    virtual Splasher* GetSplasher() const = 0;
    virtual void SetSplasher(Splasher* splasher) = 0;
    virtual const std::vector<int>& SplashIndexes() const = 0;
    virtual void SetSplashIndexes(std::vector<int> indexes) = 0;
    virtual void AddSplash(int index) = 0;
    /// Forgets the first occurrence of `index`.
    virtual void RemoveSplash(int index) = 0;
    /// Stops the splash `index` through its driver, then forgets it.
    virtual void StopSplash(int index) = 0;
    virtual void StopAllSplashes() = 0;
    /// Called after each of its splashes ended (not when one is stopped).
    virtual void OnSplashEnds() = 0;
};

}  // namespace holdout

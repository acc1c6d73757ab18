// What a survivor unlocker asks of the survivor place it opens (found on its node or a parent):
// whether the place may be unlocked now, and whether a payer already leads a survivor.
#pragma once

namespace holdout {

class Node;

class ISurvivorPlace {
public:
    virtual ~ISurvivorPlace() = default;
    virtual bool AllowedToBeUnlocked() const = 0;
    /// `payer` is the paying character's node.
    virtual bool PayerCarriesSurvivor(Node* payer) const = 0;
};

}  // namespace holdout

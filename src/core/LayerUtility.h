// The layer-mask test used by triggers and scans.
#pragma once

#include "platform/authoring/FieldCodecs.h"

namespace holdout {

class Node;

class LayerUtility {
public:
    /// Bit (1 << layer) of the mask, read as a signed 32-bit number, is above 0; so a node on
    /// layer 31 never matches. False for a null node.
    static bool HasLayerMask(const Node* node, int layerMask);
    static bool HasLayerMask(const Node* node, LayerMask layerMask) {
        return HasLayerMask(node, layerMask.value);
    }
};

}  // namespace holdout

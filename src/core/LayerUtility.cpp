/*
 * Tests a node's layer against a bit mask.
 */
#include "core/LayerUtility.h"

#include <cstdint>

#include "platform/scene/Node.h"

namespace holdout {

bool LayerUtility::HasLayerMask(const Node* node, int layerMask) {
    if (!node) return false;
    // The modulo keeps the shift defined: layer 33 tests bit 1.
    const std::uint32_t bit = 1u << (static_cast<unsigned>(node->Layer()) % 32u);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(layerMask) & bit) > 0;
}

}  // namespace holdout

// Per-renderer overrides of material properties (a fading "_Color", say) that leave the shared
// material untouched and keep the renderer batched with its neighbours when only "_Color" differs.
#pragma once

#include "platform/render/PropertySet.h"

namespace holdout {

class MaterialPropertyBlock : public PropertySet {
public:
    bool IsEmpty() const { return Empty(); }
};

}  // namespace holdout

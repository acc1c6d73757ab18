// A data asset: shared authored data loaded once from assets/data/ that outlives scenes (item
// types, game events, persisted values, providers, settings).
#pragma once

#include <string>

#include "platform/scene/Object.h"

namespace holdout {

class Asset : public Object {
public:
    /// The asset's key: its path under assets/data/ without ".json" ("items/Wood").
    const std::string& AssetKey() const { return assetKey_; }
    /// Called once after the fields were read and every reference of the file resolved.
    virtual void OnLoaded() {}

private:
    friend class AssetDatabase;
    std::string assetKey_;
};

}  // namespace holdout

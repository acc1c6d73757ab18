#include "platform/store/PreferenceMap.h"

#include <utility>

namespace holdout {

bool PreferenceMap::Has(const std::string& key) const {
    return values.find(key) != values.end();
}

void PreferenceMap::Set(const std::string& key, Value value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(key, std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace holdout

/*
 * Finds, replaces and lists values in a hash map, sorting a copy on the way out so the map itself
 * stays untouched.
 */
#include "platform/store/PreferenceMap.h"

#include <algorithm>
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
        // Assigning the variant changes the type too: once int 3 becomes float 2.5, an int Get
        // returns its fallback.
        it->second = std::move(value);
    }
}

std::vector<std::pair<std::string, PreferenceMap::Value>> PreferenceMap::Entries() const {
    std::vector<std::pair<std::string, Value>> out(values.begin(), values.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace holdout

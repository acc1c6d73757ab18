// The typed key/value map the store backends read from, so a get never touches the disk.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/PreferencesStore.h"

namespace holdout {

class PreferenceMap {
public:
    using Value = PreferenceValue;

    /// The value under key when it holds a T; otherwise fallback (also for a value of another type).
    template <class T>
    T Get(const std::string& key, const T& fallback) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }

    bool Has(const std::string& key) const;
    /// The value under key, of whatever type; null when there is none.
    const Value* Find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
    /// Replaces whatever the key held, of any type.
    void Set(const std::string& key, Value value);
    std::size_t Size() const { return values.size(); }
    /// Sorted by key: the map's own order differs from run to run.
    std::vector<std::pair<std::string, Value>> Entries() const;

private:
    std::unordered_map<std::string, Value> values;
};

}  // namespace holdout

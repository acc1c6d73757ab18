/*
 * Keeps preferences in the values member, to which each method hands its key; this class writes no
 * file itself.
 */
#include "platform/store/MemoryPreferencesStore.h"

namespace holdout {

int MemoryPreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    // The three getters call the same Get; the type of the default tells int, float and string
    // apart.
    return values.Get(key, defaultValue);
}

float MemoryPreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    return values.Get(key, defaultValue);
}

std::string MemoryPreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values.Get(key, defaultValue);
}

bool MemoryPreferencesStore::HasKey(const std::string& key) const {
    return values.Has(key);
}

bool MemoryPreferencesStore::SetInt(const std::string& key, int value) {
    values.Set(key, value);
    // True is fixed, not taken from Set, so a caller's failure branch does not run with this
    // store.
    return true;
}

bool MemoryPreferencesStore::SetFloat(const std::string& key, float value) {
    values.Set(key, value);
    return true;
}

bool MemoryPreferencesStore::SetString(const std::string& key, const std::string& value) {
    values.Set(key, value);
    return true;
}

}  // namespace holdout

/*
 * Forwards each typed read and write to the active preferences store, asking for it on every call
 * and keeping no state here. Bools go through the int calls. The key helpers only build strings,
 * which callers then pass to the reads and writes.
 */
#include "core/Prefs.h"

#include "platform/store/PreferencesStore.h"

namespace holdout {

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return PreferencesStore::Active()->GetInt(key, defaultValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return PreferencesStore::Active()->GetFloat(key, defaultValue);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return PreferencesStore::Active()->GetString(key, defaultValue);
}

// The default becomes 1 or 0 first, so a missing key passes the same test as a stored one; a
// stored 2 reads false even when the default is true.
bool Prefs::GetBool(const std::string& key, bool defaultValue) {
    // Any number other than 1 is false, so a corrupted flag never switches something on.
    return PreferencesStore::Active()->GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool Prefs::HasKey(const std::string& key) {
    return PreferencesStore::Active()->HasKey(key);
}

bool Prefs::SetInt(const std::string& key, int value) {
    return PreferencesStore::Active()->SetInt(key, value);
}

bool Prefs::SetFloat(const std::string& key, float value) {
    return PreferencesStore::Active()->SetFloat(key, value);
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    return PreferencesStore::Active()->SetString(key, value);
}

bool Prefs::SetBool(const std::string& key, bool value) {
    return PreferencesStore::Active()->SetInt(key, value ? 1 : 0);
}

// Without a separator different parts can meet: A1 with 2 and A with 12 both give A12, so prefixes
// must be chosen to stay distinct.
std::string Prefs::Key(std::string_view prefix, std::string_view id) {
    std::string key;
    key.reserve(prefix.size() + id.size());
    key.append(prefix).append(id);
    return key;
}

std::string Prefs::Key(std::string_view prefix, int id) {
    return Key(prefix, std::to_string(id));
}

std::string Prefs::WorldKey(std::string_view name, int worldNumber) {
    // Zero and negative numbers keep the bare name too.
    return worldNumber <= 1 ? std::string(name) : Key(name, worldNumber);
}

std::string Prefs::Key(std::string_view prefix, std::string_view id, std::string_view suffix) {
    std::string key;
    key.reserve(prefix.size() + id.size() + suffix.size());
    key.append(prefix).append(id).append(suffix);
    return key;
}

}  // namespace holdout

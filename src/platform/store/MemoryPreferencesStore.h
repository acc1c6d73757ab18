// A preferences store that keeps its values in memory only: for tests, and the fallback when no file works.
#pragma once

#include "platform/store/PreferenceMap.h"
#include "platform/store/PreferencesStore.h"

namespace holdout {

class MemoryPreferencesStore final : public PreferencesStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;
    std::vector<std::pair<std::string, PreferenceValue>> Entries() const override { return values.Entries(); }
    /// Never refused.
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;

private:
    PreferenceMap values;
};

}  // namespace holdout

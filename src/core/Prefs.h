// The rules every part of the game follows with the preferences store: typed reads with the
// caller's default, bools as the ints 1 and 0, and per-object keys made by plain concatenation.
#pragma once

#include <string>
#include <string_view>

#include "platform/store/PreferencesStore.h"

namespace holdout {

class Prefs {
public:
    /// The sets of one step as one commit: `{ Prefs::Batch batch; ...sets... }` (see PreferencesStore).
    /// A step that moves items between two stored places (the player's inventory and an area's paid
    /// amount, a station and the player) holds one around its sets, so a crash keeps all or none.
    using Batch = PreferencesStore::Batch;

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// True exactly when the stored int is 1; a key never written reads as `defaultValue`.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static bool HasKey(const std::string& key);

    /// Each returns false when the store refused the write (the previous value stays).
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    /// Stores 1 or 0.
    static bool SetBool(const std::string& key, bool value);

    /// "prefix" + "id", no separator ("ItemUnlocked" + "Wood" -> "ItemUnlockedWood").
    static std::string Key(std::string_view prefix, std::string_view id);
    /// The id written in decimal ("Factory_WoodToPlank" + 2 -> "Factory_WoodToPlank2").
    static std::string Key(std::string_view prefix, int id);
    static std::string Key(std::string_view prefix, std::string_view id, std::string_view suffix);
    /// A key every world has once: world 1 keeps the bare name, a later world appends its number
    /// ("ShelterDemandLevel" in world 2 -> "ShelterDemandLevel2").
    static std::string WorldKey(std::string_view name, int worldNumber);
};

}  // namespace holdout

// Stored values written as JSON and read back with their store type: an integer is an int, a
// number with a fraction or exponent is a float, a string is a string (true and false are the
// ints 1 and 0, as the game stores flags). Scenarios, recordings and state dumps share it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/store/PreferencesStore.h"

namespace holdout {

using StoreEntries = std::vector<std::pair<std::string, PreferenceValue>>;

/// The JSON form of one value: an int as an integer, a float as a number that always shows a
/// fraction, so it reads back as a float.
Json StoreValueToJson(const PreferenceValue& value);
/// An object of key -> value in key order.
Json StoreEntriesToJson(const StoreEntries& entries);

/// Reads an object of key -> value at `jsonPath` of `file`; false with "file: path: problem".
bool StoreEntriesFromJson(const Json& object, const std::string& file, const std::string& jsonPath,
                          StoreEntries& out, std::string& error);

/// Writes every entry into the store; false when a set was refused.
bool ApplyStoreEntries(const StoreEntries& entries, PreferencesStore& store);

}  // namespace holdout

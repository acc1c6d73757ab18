/*
 * Converts stored values to JSON and back by type, checking ranges on the way in because JSON
 * numbers can be larger than the store's int and float, and passes the entries read on to a store.
 */
#include "app/StoreJson.h"

#include <cmath>
#include <limits>

#include "platform/authoring/JsonFile.h"

namespace holdout {

Json StoreValueToJson(const PreferenceValue& value) {
    if (const int* i = std::get_if<int>(&value)) return Json(*i);
    // Widening to double is exact, so the cast back on reading restores the same float: 0.1f is
    // written as 0.10000000149011612 and reads back as 0.1f.
    if (const float* f = std::get_if<float>(&value)) return Json(static_cast<double>(*f));
    return Json(std::get<std::string>(value));
}

Json StoreEntriesToJson(const StoreEntries& entries) {
    Json out = Json::object();
    for (const auto& [key, value] : entries) out[key] = StoreValueToJson(value);
    return out;
}

bool StoreEntriesFromJson(const Json& object, const std::string& file, const std::string& jsonPath,
                          StoreEntries& out, std::string& error) {
    if (!object.is_object()) {
        error = FormatLoadError(file, jsonPath, "expected an object of stored keys and values");
        return false;
    }
    // From here a failure leaves `out` with the entries read before the bad one, so a caller
    // should use it only after true.
    out.clear();
    for (const auto& [key, value] : object.items()) {
        const std::string at = JsonPathKey(jsonPath, key);
        if (key.empty()) {
            error = FormatLoadError(file, at, "a stored key cannot be empty");
            return false;
        }
        if (value.is_boolean()) {
            out.emplace_back(key, value.get<bool>() ? 1 : 0);
        } else if (value.is_number_integer()) {
            // Signed and unsigned JSON integers are compared in their own type, so a huge unsigned
            // value cannot wrap to a negative one and pass. 2147483647 and -2147483648 fit;
            // 2147483648 does not.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<unsigned long long>() <=
                                        static_cast<unsigned long long>(std::numeric_limits<int>::max())
                                  : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                        value.get<long long>() <= std::numeric_limits<int>::max();
            if (!fits) {
                error =
                    FormatLoadError(file, at, "the integer " + value.dump() + " does not fit a stored int");
                return false;
            }
            out.emplace_back(key, static_cast<int>(value.get<long long>()));
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            // Tested before the cast, since converting a double outside float's range is
            // undefined: 1e39 is refused, while 0.1 passes and becomes the nearest float.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                error =
                    FormatLoadError(file, at, "the number " + value.dump() + " does not fit a stored float");
                return false;
            }
            out.emplace_back(key, static_cast<float>(d));
        } else if (value.is_string()) {
            out.emplace_back(key, value.get<std::string>());
        } else {
            error = FormatLoadError(file, at,
                                    "a stored value is an integer (int), a number with a fraction (float) or "
                                    "a string, not " +
                                        std::string(value.type_name()));
            return false;
        }
    }
    return true;
}

// Each set stands to the left of `&& ok`, so it still runs after an earlier one was refused; the
// remaining entries are written and the result is false.
bool ApplyStoreEntries(const StoreEntries& entries, PreferencesStore& store) {
    bool ok = true;
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value))
            ok = store.SetInt(key, *i) && ok;
        else if (const float* f = std::get_if<float>(&value))
            ok = store.SetFloat(key, *f) && ok;
        else
            ok = store.SetString(key, std::get<std::string>(value)) && ok;
    }
    return ok;
}

}  // namespace holdout

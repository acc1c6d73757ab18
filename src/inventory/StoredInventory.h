// Reads the text an inventory is stored as ({"Wood": 3, "Cash": 120}) item by item, so one bad count or
// a text cut short loses only what cannot be read, and says what was wrong.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace holdout {

struct StoredInventory {
    /// The counts that could be read, in stored order; never negative (a negative count reads as 0).
    std::vector<std::pair<std::string, int>> counts;
    /// What was wrong with the text, one line each; empty when it was sound.
    std::vector<std::string> problems;

    bool Damaged() const { return !problems.empty(); }
    /// Never fails: any text gives what could be read of it.
    static StoredInventory Read(const std::string& text);
};

}  // namespace holdout

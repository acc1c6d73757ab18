// What the game holds at a moment, written so two moments compare with diff: every stored key with
// its typed value (but the device clock's stamp of the last visit), every inventory by node path, the level, the player, and counts of what lives in
// the world. The state hash of replays covers the same ground in one number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/StoreJson.h"
#include "platform/authoring/Schema.h"

namespace holdout {

class Component;
class Engine;
class AssetDatabase;
class PreferencesStore;

/// The counts a dump lists. Each counts live components (enabled, on an active node) of a kind: a
/// component type registered under `typeName` (0 while no such type is registered), or those the
/// predicate accepts. A subsystem that brings a new kind of thing adds a line to the table in
/// StateDump.cpp.
struct CountedKind {
    const char* label;
    const char* typeName;
    bool (*accepts)(const Component&);
};

class StateDump {
public:
    StateDump(Engine& engine, AssetDatabase& assets, PreferencesStore& store)
        : engine_(engine), assets_(assets), store_(store) {}

    /// The whole state as JSON; keys sorted at every level.
    Json ToJson() const;
    /// ToJson as text, ending in a newline.
    std::string ToText() const { return ToJson().dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }
    /// One number for the store, every inventory and every active node's position (rounded to a
    /// tenth of a millimetre): equal states give equal hashes, and a replay that departs shows.
    uint64_t Hash() const;

    /// Writes `text` to `path`; false with a message.
    static bool WriteFile(const std::string& path, const std::string& text, std::string& error);

private:
    /// Visits every node of the active and the kept-across-loads scenes, depth first, in order.
    void ForEachNode(const std::function<void(class Node&, const std::string& path)>& visit) const;
    /// The store's entries that the play decides: all but the device clock's stamp of the last visit.
    StoreEntries PlayedEntries() const;

    Engine& engine_;
    AssetDatabase& assets_;
    PreferencesStore& store_;
};

}  // namespace holdout

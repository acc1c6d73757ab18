#include "app/StateDump.h"

#include <cmath>
#include <fstream>
#include <map>

#include "app/StoreJson.h"
#include "combat/Damagable.h"
#include "core/LevelNumber.h"
#include "core/PlayerProvider.h"
#include "economy/Factory.h"
#include "inventory/Inventory.h"
#include "pickups/Pickup.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/store/PreferencesStore.h"
#include "player/PlayerController.h"
#include "workers/AwayEarnings.h"

namespace holdout {
namespace {

// The kinds counted in a dump. Zombies, workers and survivors are counted by the type names their
// subsystems register; until one is registered its count stays 0.
const CountedKind kCounted[] = {
    {"zombies", "Zombie", nullptr},
    {"workers", "Worker", nullptr},
    {"survivors", "Survivor", nullptr},
    // Out in the world or flying to an inventory: spawned and not yet collected.
    {"pickupsInFlight", nullptr,
     [](const Component& c) {
         const auto* pickup = dynamic_cast<const Pickup*>(&c);
         return pickup && !pickup->hasPickedUp;
     }},
};

// Positions are compared to a tenth of a millimetre: finer than anything the game shows, coarser
// than float noise, and -0 and +0 agree.
long long Rounded(float v) {
    // The float is widened to double before scaling, so the product is not cut to float precision:
    // 1.23456 gives 12346, which RoundedValue turns into 1.2346.
    return std::llround(static_cast<double>(v) * 1e4);
}
double RoundedValue(float v) {
    return static_cast<double>(Rounded(v)) / 1e4;
}

// Xor then multiply for each byte makes the result depend on the order of the bytes, so callers
// have to feed values in one fixed order.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void Int(long long v) { Bytes(&v, sizeof v); }
    // The length goes in first so that neighbouring texts cannot run together: "ab" then "c" feeds
    // different bytes from "a" then "bc".
    void Text(const std::string& s) {
        Int(static_cast<long long>(s.size()));
        Bytes(s.data(), s.size());
    }
};

PlayerController* Player(AssetDatabase& assets) {
    auto* provider = assets.Get<PlayerProvider>("player/PlayerProvider");
    return provider ? provider->GetPlayerController() : nullptr;
}

}  // namespace

// Inactive nodes are visited too; a caller that wants only active ones filters in `visit`. The
// parent is visited before its children, and paths read like "Root/Child".
void StateDump::ForEachNode(const std::function<void(Node&, const std::string&)>& visit) const {
    std::function<void(Node&, const std::string&)> walk = [&](Node& node, const std::string& parent) {
        const std::string path = parent.empty() ? node.Name() : parent + "/" + node.Name();
        visit(node, path);
        for (const auto& child : node.Children()) walk(*child, path);
    };
    SceneManager& scenes = engine_.Scenes();
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (const auto& root : scene->Roots()) walk(*root, "");
}

Json StateDump::ToJson() const {
    Json out = Json::object();
    out["frame"] = Time::FrameCount();
    out["gameTime"] = RoundedValue(Time::GameTime());
    out["scene"] = engine_.Scenes().ActiveScene().Name();
    out["store"] = StoreEntriesToJson(PlayedEntries());
    out["LevelNumber"] = LevelNumber::Value();

    Json inventories = Json::object();
    std::map<std::string, int> seen;
    ForEachNode([&](Node& node, const std::string& path) {
        if (!node.ActiveInHierarchy()) return;
        for (const auto& c : node.Components()) {
            const auto* inventory = dynamic_cast<const Inventory*>(c.get());
            if (!inventory) continue;
            // Two inventories at one path (pooled copies of a template) are told apart by number.
            const int n = ++seen[path];
            Json items = Json::object();
            for (const auto& [item, count] : inventory->InventoryItems()) items[item] = count;
            inventories[n == 1 ? path : path + " [" + std::to_string(n) + "]"] = std::move(items);
        }
    });
    out["inventories"] = std::move(inventories);

    // Each factory's stock and waiting products, by factory number (inactive ones too: a factory
    // keeps them while its platform is hidden).
    Json factories = Json::object();
    ForEachNode([&](Node& node, const std::string&) {
        for (const auto& c : node.Components())
            if (const auto* f = dynamic_cast<const Factory*>(c.get()))
                factories[std::to_string(f->factoryNumber)] = {{"stock", f->KeptStock()},
                                                               {"products", f->KeptProducts()}};
    });
    out["factories"] = std::move(factories);

    Json player = nullptr;
    if (PlayerController* controller = Player(assets_)) {
        const glm::vec3 p = controller->GetNode()->Position();
        player = Json::object();
        player["position"] = Json::array({RoundedValue(p.x), RoundedValue(p.y), RoundedValue(p.z)});
        // The player's health handler is a damagable; until the player has one there is no health.
        const auto* health = controller->GetNode()->GetComponent<Damagable>();
        player["health"] = health ? Json(RoundedValue(health->CurrentHP())) : Json(nullptr);
    }
    out["player"] = std::move(player);

    Json counts = Json::object();
    for (const CountedKind& kind : kCounted) {
        const ComponentTypeInfo* type =
            kind.typeName ? TypeRegistry::Instance().FindComponent(kind.typeName) : nullptr;
        int count = 0;
        if (type || kind.accepts)
            ForEachNode([&](Node& node, const std::string&) {
                if (!node.ActiveInHierarchy()) return;
                for (const auto& c : node.Components()) {
                    if (!c->IsActiveAndEnabled()) continue;
                    if (type ? type->isInstance(c.get()) : kind.accepts(*c)) ++count;
                }
            });
        counts[kind.label] = count;
    }
    out["counts"] = std::move(counts);
    return out;
}

StoreEntries StateDump::PlayedEntries() const {
    // The time the game was last seen running follows the device's clock, not the play: two runs
    // of the same play store different times.
    StoreEntries entries = store_.Entries();
    std::erase_if(entries, [](const auto& entry) { return entry.first == AwayEarnings::kLastSeenKey; });
    return entries;
}

uint64_t StateDump::Hash() const {
    Fnv f;
    for (const auto& [key, value] : PlayedEntries()) {
        f.Text(key);
        f.Int(static_cast<long long>(value.index()));
        if (const int* i = std::get_if<int>(&value))
            f.Int(*i);
        else if (const float* v = std::get_if<float>(&value))
            f.Int(Rounded(*v));
        else
            f.Text(std::get<std::string>(value));
    }
    ForEachNode([&](Node& node, const std::string&) {
        if (!node.ActiveInHierarchy()) return;
        const glm::vec3 p = node.Position();
        f.Int(Rounded(p.x));
        f.Int(Rounded(p.y));
        f.Int(Rounded(p.z));
        for (const auto& c : node.Components())
            if (const auto* inventory = dynamic_cast<const Inventory*>(c.get()))
                for (const auto& [item, count] : inventory->InventoryItems()) {
                    f.Text(item);
                    f.Int(count);
                }
    });
    f.Int(LevelNumber::Value());
    return f.h;
}

bool StateDump::WriteFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << text;
    // One test covers a file that did not open and a stream that failed on the text.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace holdout

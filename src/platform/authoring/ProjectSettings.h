// Project-wide authored settings from assets/project.json: the scene list in build order, the 32
// layer names, which layers collide, and the input settings (kept as JSON for the input module).
//
//   { "scenes": ["Loading", "World"],
//     "layers": ["Default", "", "", "", "", "", "", "", "Damagable"]   (or {"Damagable": 8}),
//     "ignoredCollisions": [["Player", "Pickup"], ["Zombie", "Zombie"]],
//     "input": { ... } }
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/authoring/Schema.h"

namespace holdout {

class ProjectSettings {
public:
    static constexpr int kLayerCount = 32;

    /// Defaults: no scenes, layer 0 "Default", every layer collides with every other.
    ProjectSettings();

    /// Reads `assetsRoot`/project.json. On failure the settings are left as they were and `error`
    /// names the file, the JSON path and the problem.
    bool Load(const std::string& assetsRoot, std::string& error);
    /// As Load, from a parsed document; `file` names it in errors.
    bool Parse(const Json& doc, const std::string& file, std::string& error);

    /// Scene names in build order; scene "X" is assets/scenes/X.json.
    const std::vector<std::string>& Scenes() const { return scenes_; }
    bool HasScene(std::string_view name) const;

    /// Empty for unnamed layers and for numbers outside 0..31.
    const std::string& LayerName(int layer) const;
    /// -1 if no layer has this name.
    int LayerIndex(std::string_view name) const;
    /// False for layers outside 0..31.
    bool LayersCollide(int a, int b) const;
    /// Bit i set when `layer` collides with layer i (0 outside 0..31).
    uint32_t CollisionMask(int layer) const;

    /// The "input" object as authored; null when the file has none.
    const Json& Input() const { return input_; }

private:
    bool ParseChecked(const Json& doc, const std::string& file, std::string& error);

    std::vector<std::string> scenes_;
    std::array<std::string, kLayerCount> layers_;
    std::array<uint32_t, kLayerCount> collides_;
    Json input_;
};

}  // namespace holdout

// What the physics world is configured with: gravity, layer names and which layers collide. A
// world made while the run's asset database exists takes the layers and the collision matrix of
// assets/project.json; without one every layer collides with every other.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace holdout {

class ProjectSettings;

struct PhysicsSettings {
    /// The layer names and collision matrix of the project; gravity stays the default.
    static PhysicsSettings FromProject(const ProjectSettings& project);

    glm::vec3 gravity{0.f, -9.81f, 0.f};
    /// Layer names by index; an empty name is an unused layer.
    std::array<std::string, 32> layerNames{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    /// layerCollisions[a][b]: bodies on layers a and b collide (and touch each other's triggers).
    /// Kept symmetric by SetLayerCollision; the world reads both halves.
    std::array<std::array<bool, 32>, 32> layerCollisions = AllCollide();

    void SetLayerCollision(int a, int b, bool collide) {
        if (a < 0 || a > 31 || b < 0 || b > 31) return;
        layerCollisions[a][b] = collide;
        layerCollisions[b][a] = collide;
    }
    /// False for layers outside 0..31.
    bool LayersCollide(int a, int b) const {
        return a >= 0 && a <= 31 && b >= 0 && b <= 31 && layerCollisions[a][b] && layerCollisions[b][a];
    }
    /// Index of a named layer, or -1.
    int LayerIndex(std::string_view name) const {
        if (name.empty()) return -1;
        for (int i = 0; i < 32; ++i)
            if (layerNames[i] == name) return i;
        return -1;
    }

private:
    static std::array<std::array<bool, 32>, 32> AllCollide() {
        std::array<std::array<bool, 32>, 32> m{};
        for (auto& row : m) row.fill(true);
        return m;
    }
};

}  // namespace holdout

// A lightning bolt: Trigger() strikes a jagged, flickering line from the start to the end point for
// `duration` seconds of game time. Several strikes may overlap; each keeps the end points it had
// when it was triggered. The flicker uses its own random numbers, never the game's.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Node;

class LightningBolt : public Component {
public:
    static void Describe(Schema<LightningBolt>& s);

    /// Seconds a strike lasts.
    float duration = 0.25f;
    /// The strike starts at this node (null: the bolt's own node) plus startPosition...
    Ref<Node> startObject;
    glm::vec3 startPosition{0.f};
    /// ...and ends at this node (null: endPosition is a world point) plus endPosition.
    Ref<Node> endObject;
    glm::vec3 endPosition{0.f};
    glm::vec4 color{0.78f, 0.88f, 1.f, 1.f};
    float width = 0.12f;
    /// Times the line is split at a displaced midpoint (each doubles the segments).
    int generations = 5;
    /// Sideways displacement as a share of a segment's length.
    float chaosFactor = 0.18f;
    /// Seconds between new shapes while a strike lasts.
    float flickerInterval = 0.05f;

    void Trigger();
    /// True while a strike is showing.
    bool IsActive() const;

    /// The strikes showing at game time `now`: appends each strike's points to `points` and the
    /// index one past its last point and its opacity to `ends` and `alphas`.
    void BuildStrikes(double now, std::vector<glm::vec3>& points, std::vector<size_t>& ends,
                      std::vector<float>& alphas) const;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<LightningBolt*>& Live();

private:
    struct Strike {
        glm::vec3 from, to;
        double startTime;
        float duration;
        uint32_t seed;
    };
    std::vector<Strike> strikes_;
    uint32_t nextSeed_ = 0x9E3779B9u;
};

}  // namespace holdout

// The flight both factory grids use: an item graphic flies from a point into the next slot of a
// grid, carried by a pooled 3D splash object under the grid's owner, and settles there.
#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace holdout {

class Node;
class PickupGraphics;
class SplashData3D;
class SplashObject3D;
class StackLayoutHandler;

struct FactoryStackFlight {
    SplashData3D* position = nullptr;
    SplashData3D* rotation = nullptr;
    SplashData3D* scale = nullptr;

    /// Reserves the grid's next slot for `graphic` and flies it there from `from`, the carrier under
    /// `owner`. On landing the graphic is parented to `owner` at the carrier's pose, the carrier is
    /// released and `landed` runs. Without a splash driver or settings the graphic is placed at once
    /// (and `landed` runs at once); then the result is null.
    SplashObject3D* FlyIn(Node* owner, StackLayoutHandler& grid, PickupGraphics* graphic,
                          const glm::vec3& from, std::function<void(SplashObject3D*)> landed) const;
    /// Puts `graphic` into the grid's next slot at once, under `owner`.
    static void PlaceAtOnce(Node* owner, StackLayoutHandler& grid, PickupGraphics* graphic);
};

}  // namespace holdout

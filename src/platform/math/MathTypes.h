// The vector, rotation and colour types the whole game uses, and the world's named directions.
// World frame: right +x, up +y, forward +z (left-handed); yaw a faces (sin a, 0, cos a).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace holdout {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
/// Unit rotation; components stored x, y, z, w, constructed as Quat(w, x, y, z). Not zeroed by default.
using Quat = glm::quat;
/// RGBA, each channel 0..1.
using Color = glm::vec4;

inline constexpr Vec3 Vec3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Vec3Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3Forward{0.0f, 0.0f, 1.0f};
inline constexpr Quat QuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

namespace math {
using holdout::Color;
using holdout::Quat;
using holdout::Vec2;
using holdout::Vec3;
using holdout::Vec4;
}  // namespace math

}  // namespace holdout

// Navigation areas: a bit set naming the kinds of ground a query or an agent may use. Each area
// becomes one Detour polygon flag, so an area mask is directly a query filter.
#pragma once

#include <cstdint>

namespace holdout {

/// Authored as its number (a mask: 9 = Walkable | ShelterFloor, -1 = every area).
enum class NavMeshAreas : int {
    None = 0,
    Walkable = 1,
    NotWalkable = 2,
    Jump = 4,
    ShelterFloor = 8,
    All = -1,
};

constexpr NavMeshAreas operator|(NavMeshAreas a, NavMeshAreas b) {
    return static_cast<NavMeshAreas>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr NavMeshAreas operator&(NavMeshAreas a, NavMeshAreas b) {
    return static_cast<NavMeshAreas>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr NavMeshAreas operator~(NavMeshAreas a) {
    return static_cast<NavMeshAreas>(~static_cast<int>(a));
}
constexpr int AreaMaskBits(NavMeshAreas a) {
    return static_cast<int>(a);
}

namespace nav {

/// Detour carries 16 polygon flags, so only the low 16 area bits can ever match.
inline constexpr int kAreaCount = 16;

/// The Recast area id of an area: bit k becomes id k + 1 (0 is Recast's "not walkable"). A mask
/// with several bits uses its lowest; None and bits past the sixteenth give 0.
constexpr unsigned char AreaId(NavMeshAreas area) {
    const unsigned bits = static_cast<unsigned>(static_cast<int>(area)) & 0xFFFFu;
    if (bits == 0) return 0;
    unsigned char id = 1;
    for (unsigned b = bits; (b & 1u) == 0; b >>= 1) ++id;
    return id;
}
/// The polygon flag of an area id (0 for id 0).
constexpr uint16_t AreaFlag(unsigned char areaId) {
    return areaId == 0 ? 0 : static_cast<uint16_t>(1u << (areaId - 1));
}
/// The include flags of a query filter for an area mask.
constexpr uint16_t FilterFlags(int areaMask) {
    return static_cast<uint16_t>(static_cast<unsigned>(areaMask) & 0xFFFFu);
}

inline constexpr unsigned char kNotWalkableId = AreaId(NavMeshAreas::NotWalkable);

}  // namespace nav
}  // namespace holdout

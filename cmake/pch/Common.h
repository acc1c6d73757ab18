// Headers nearly every source of the game reads and none of ours: the standard library's most used
// parts, the JSON library and GLM. Compiled once per build (HOLDOUT_PCH) and read by every target
// instead of being parsed again in each source. Only outside headers belong here: a header of src/
// would let a library see what its layer may not.
#pragma once
#pragma GCC system_header

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

// An authored binding: every raise of a game event gives a vibration pulse ("click",
// "heavyClick", "doubleClick" or "tick") through the haptics service.
#pragma once

#include <string>

#include "core/GameEvent.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/device/Vibration.h"
#include "platform/scene/Component.h"

namespace holdout {

// Turns an authored name into the effect by exact, case-sensitive comparison: "tick" is accepted,
// while "Tick" or a number is reported as an error.
template <>
struct FieldCodec<HapticEffect> {
    static void Read(HapticEffect& out, const Json& v, LoadContext& ctx, const std::string& path) {
        static const std::pair<const char*, HapticEffect> kNames[] = {
            {"click", HapticEffect::Click},
            {"heavyClick", HapticEffect::HeavyClick},
            {"doubleClick", HapticEffect::DoubleClick},
            {"tick", HapticEffect::Tick}};
        if (v.is_string())
            for (const auto& [name, effect] : kNames)
                if (v.get_ref<const std::string&>() == name) {
                    out = effect;
                    // Leaves the whole function, not just the loop, because the error below is
                    // meant for values that matched nothing.
                    return;
                }
        // On this path the output is untouched, so a field keeps the value it had before.
        ctx.Error(path, "expected one of \"click\", \"heavyClick\", \"doubleClick\", \"tick\"");
    }
};

class GameEventHaptic : public Component {
public:
    // Read once at start; when null, no subscription is made.
    GameEvent<>* gameEvent = nullptr;
    HapticEffect effect = HapticEffect::Click;

    void OnStart() override;
    void Pulse();

    static void Describe(Schema<GameEventHaptic>& s);
};

}  // namespace holdout

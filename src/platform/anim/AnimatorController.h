// An animator's state layout: layers of named states (a clip, a speed and an optional speed
// parameter each) and the float and bool parameters. Authored in assets/data/anim/controllers/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"

namespace holdout {

enum class AnimatorParameterType { Float, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Bools: 1 or 0.
    float defaultValue = 0.f;

    static void Describe(Schema<AnimatorParameter>& s);
};

struct AnimatorState {
    std::string name;
    /// Null: an empty state that animates nothing (its length counts as one second).
    AnimationClip* clip = nullptr;
    float speed = 1.f;
    /// A float parameter that multiplies the speed (0 holds the clip where it is); empty: none.
    std::string speedParameter;
    /// Set when "loop" is authored on the state; otherwise the clip's own flag decides.
    bool loopOverride = false;
    bool loop = false;

    bool Loops() const { return loopOverride ? loop : (clip && clip->Loop()); }
    /// Seconds at speed 1; never below a millisecond, so normalised times stay finite.
    float Length() const;

    static void Describe(Schema<AnimatorState>& s);
};

struct AnimatorLayer {
    std::string name;
    /// The base layer always counts as weight 1.
    float defaultWeight = 1.f;
    /// Empty: the first state.
    std::string defaultState;
    /// Node paths this layer may drive (with their descendants); empty: all of the rig.
    std::vector<std::string> mask;
    std::vector<AnimatorState> states;

    int FindState(std::string_view name) const;
    int DefaultStateIndex() const;

    static void Describe(Schema<AnimatorLayer>& s);
};

class AnimatorController : public Asset {
public:
    static void Describe(Schema<AnimatorController>& s);

    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorParameter> parameters;

    /// -1 when there is no such layer or parameter.
    int FindLayer(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    /// Every clip the states use, each once.
    std::vector<const AnimationClip*> Clips() const;

    void OnLoaded() override;

private:
    void Validate(LoadContext& ctx, const std::string& root, bool afterLayers) const;
    bool layersRead_ = false;
    bool parametersRead_ = false;
};

}  // namespace holdout

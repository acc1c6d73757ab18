/*
 * Reads animator controllers from authored JSON, checks them and answers lookups by name. The
 * Describe functions map JSON fields to members; the readers of the controller's two lists each
 * call Validate, so mistakes are reported with their JSON path, and OnLoaded handles a controller
 * whose parameter list was never read. Lookups scan linearly and return an index or -1; Animator
 * uses those indices for its own arrays, which it builds in the same order.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace holdout {

void AnimatorParameter::Describe(Schema<AnimatorParameter>& s) {
    s.Field("name", &AnimatorParameter::name)
        .Custom("type",
                [](AnimatorParameter& p, const Json& v, LoadContext& ctx, const std::string& path) {
                    // An unknown type reports an error and leaves the member as it was.
                    if (v == "float")
                        p.type = AnimatorParameterType::Float;
                    else if (v == "bool")
                        p.type = AnimatorParameterType::Bool;
                    else
                        ctx.Error(path, "expected \"float\" or \"bool\"");
                })
        .Custom("default",
                [](AnimatorParameter& p, const Json& v, LoadContext& ctx, const std::string& path) {
                    // Defaults end up as floats whatever the declared type, with true as 1 and
                    // false as 0. The type is not consulted, so the two fields may come in either
                    // order.
                    if (v.is_boolean())
                        p.defaultValue = v.get<bool>() ? 1.f : 0.f;
                    else if (v.is_number())
                        p.defaultValue = v.get<float>();
                    else
                        ctx.Error(path, "expected a number or true/false, got " + JsonTypeName(v));
                });
}

// Never returns 0, because Animator divides play time by it. A state without a clip counts as 1 s
// long, so a 0.25 cross-fade into it still takes 0.25 s.
float AnimatorState::Length() const {
    if (!clip) return 1.f;
    return std::max(clip->Length(), 1e-3f);
}

void AnimatorState::Describe(Schema<AnimatorState>& s) {
    s.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Custom("loop", [](AnimatorState& st, const Json& v, LoadContext& ctx, const std::string& path) {
            // The flag records that the field was present, which tells an authored false apart
            // from no entry at all.
            FieldCodec<bool>::Read(st.loop, v, ctx, path);
            st.loopOverride = true;
        });
}

// Returns the first match; Validate relies on this to detect repeated names.
int AnimatorLayer::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 only for a layer without states, which Animator then skips. A missing or unknown
// default name falls back to the first state.
int AnimatorLayer::DefaultStateIndex() const {
    if (states.empty()) return -1;
    int i = defaultState.empty() ? 0 : FindState(defaultState);
    return i < 0 ? 0 : i;
}

void AnimatorLayer::Describe(Schema<AnimatorLayer>& s) {
    s.Field("name", &AnimatorLayer::name)
        .Field("defaultWeight", &AnimatorLayer::defaultWeight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("mask", &AnimatorLayer::mask)
        .Field("states", &AnimatorLayer::states);
}

namespace {
// Cuts the last path segment, so "x/layers" becomes "x". Validate needs this root because either
// list's reader may trigger errors that lie under the other list.
std::string Parent(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

void AnimatorController::Describe(Schema<AnimatorController>& s) {
    s.Custom("layers",
             [](AnimatorController& c, const Json& v, LoadContext& ctx, const std::string& path) {
                 FieldCodec<std::vector<AnimatorLayer>>::Read(c.layers, v, ctx, path);
                 // Must be set before Validate, which returns at once without it.
                 c.layersRead_ = true;
                 c.Validate(ctx, Parent(path), true);
             })
        .Custom("parameters",
                [](AnimatorController& c, const Json& v, LoadContext& ctx, const std::string& path) {
                    FieldCodec<std::vector<AnimatorParameter>>::Read(c.parameters, v, ctx, path);
                    c.parametersRead_ = true;
                    c.Validate(ctx, Parent(path), false);
                });
}

// Runs after each of the two lists: layer checks once the layers are in, the speed parameter checks
// once both are, whichever order the file gives them. A file without parameters gets its speed
// parameters checked in OnLoaded.
void AnimatorController::Validate(LoadContext& ctx, const std::string& root, bool afterLayers) const {
    if (!layersRead_) return;
    // Only the layers reader asks for these checks, so they are not reported again when the
    // parameters are read afterwards.
    if (afterLayers) {
        for (size_t l = 0; l < layers.size(); ++l) {
            const AnimatorLayer& layer = layers[l];
            std::string lp = root + "/layers/" + std::to_string(l);
            if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0)
                ctx.Error(lp + "/defaultState", "no state named '" + layer.defaultState + "' in this layer");
            // A state whose name leads to a different index repeats an earlier one: with a, b, a
            // the third looks up index 0 instead of 2 and is reported.
            for (size_t s = 0; s < layer.states.size(); ++s)
                if (layer.FindState(layer.states[s].name) != static_cast<int>(s))
                    ctx.Error(lp + "/states/" + std::to_string(s) + "/name",
                              "state '" + layer.states[s].name + "' appears twice in this layer");
        }
    }
    if (!parametersRead_) return;
    // Each parameter is compared with those before it, so the error lands on the later one. Three
    // equal names give three errors: one for the second, two for the third.
    for (size_t p = 0; p < parameters.size(); ++p)
        for (size_t q = 0; q < p; ++q)
            if (parameters[q].name == parameters[p].name)
                ctx.Error(root + "/parameters/" + std::to_string(p),
                          "parameter '" + parameters[p].name + "' is declared twice");
    for (size_t l = 0; l < layers.size(); ++l)
        for (size_t s = 0; s < layers[l].states.size(); ++s) {
            const AnimatorState& st = layers[l].states[s];
            if (st.speedParameter.empty()) continue;
            std::string sp =
                root + "/layers/" + std::to_string(l) + "/states/" + std::to_string(s) + "/speedParameter";
            // A bool parameter is refused as a speed even though its value is also held as a float
            // at run time.
            int p = FindParameter(st.speedParameter);
            if (p < 0)
                ctx.Error(sp, "no parameter named '" + st.speedParameter + "'");
            else if (parameters[p].type != AnimatorParameterType::Float)
                ctx.Error(sp, "speed parameter '" + st.speedParameter + "' is not a float");
        }
}

void AnimatorController::OnLoaded() {
    // If a parameter list was read, Validate has already made these checks. Otherwise the names
    // are logged here, and in Animator they resolve to -1, leaving the state's speed unscaled.
    if (parametersRead_) return;
    for (const auto& layer : layers)
        for (const auto& st : layer.states)
            if (!st.speedParameter.empty())
                Log::Error(AssetKey(), ": state '", st.name, "' uses speed parameter '", st.speedParameter,
                           "' but the controller declares no parameters");
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Animator fills its value array in the order of this list, so the index returned here also
// addresses the current value there.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Lists each clip once, in order of first use, even when several states share it; states without a
// clip add nothing.
std::vector<const AnimationClip*> AnimatorController::Clips() const {
    std::vector<const AnimationClip*> out;
    for (const auto& layer : layers)
        for (const auto& st : layer.states)
            if (st.clip && std::find(out.begin(), out.end(), st.clip) == out.end()) out.push_back(st.clip);
    return out;
}

}  // namespace holdout

// Writes the player's, the zombie's and the survivors' animation clips (assets/data/anim/clips/player,
// zombie and worker/*.json) from poses described here as functions of time, sampled into keys.
// The zombie's and the survivors' rigs have the player's joints. The rig is the player template's: the animator sits
// on "Body"; arms and legs are pivots at the shoulders and hips with their shapes hung below, so a
// swing is one angle; the torso leans about the hips and carries the shoulders and the head.
// Not built by default; after changing a clip remake the files with
//   cmake --build <build folder> --target player_clips
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Rest places in the Body node's space (assets/templates/player/Player.json).
struct Joint {
    const char* path;
    double x, y;
};
constexpr Joint kArmL{"ArmL", -0.33, 1.42};
constexpr Joint kArmR{"ArmR", 0.33, 1.42};
constexpr Joint kLegL{"LegL", -0.13, 0.84};
constexpr Joint kLegR{"LegR", 0.13, 0.84};
constexpr Joint kTorso{"Torso", 0, 1.15};
constexpr Joint kHead{"Head", 0, 1.62};
/// The point the upper body leans about.
constexpr double kHipY = 0.85;

using Fn = std::function<double(double)>;

struct Curve {
    std::string path, property;
    Fn at;
};

struct Event {
    double time;
    /// The asset the event passes (the game event of an "Invoke", the clip of a "PlayAudio"); null
    /// for an event that calls `function` with nothing.
    const char* asset;
    const char* function = "Invoke";
    /// The event's string parameter; null for none.
    const char* text = nullptr;
};

struct Clip {
    std::string name, file;
    double length;
    bool loop;
    /// Seconds between keys.
    double step;
    std::vector<Curve> curves;
    std::vector<Event> events;
};

// Pose-to-pose easing through keyed values: each stretch eases out of one pose and into the next.
Fn Poses(std::vector<std::pair<double, double>> keys) {
    return [keys](double t) {
        if (t <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].first) continue;
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            double u = (t - t0) / (t1 - t0);
            return v0 + (v1 - v0) * (1 - std::cos(kPi * u)) / 2;
        }
        return keys.back().second;
    };
}

// The upper body's placement at a time: leaning by `lean` degrees about x at the hips (positive
// leans forward, toward +z) and lowered by `dip` metres.
struct Carry {
    Fn lean = [](double) { return 0.0; };
    Fn dip = [](double) { return 0.0; };
};

// Puts a part that rides on the upper body where the lean and dip carry it; `turns` also tilts it.
void Ride(Clip& clip, const Joint& j, const Carry& carry, bool turns) {
    auto y = [=](double t) {
        double l = carry.lean(t) * kDeg;
        return kHipY + (j.y - kHipY) * std::cos(l) - carry.dip(t);
    };
    auto z = [=](double t) { return (j.y - kHipY) * std::sin(carry.lean(t) * kDeg); };
    clip.curves.push_back({j.path, "localPosition.y", y});
    clip.curves.push_back({j.path, "localPosition.z", z});
    if (turns) clip.curves.push_back({j.path, "localEulerAngles.x", carry.lean});
}

// A limb swung about its joint by `angle` degrees about x: negative swings it forward (+z), -90
// holds it straight out in front.
void Swing(Clip& clip, const Joint& j, Fn angle) {
    clip.curves.push_back({j.path, "localEulerAngles.x", angle});
}

std::string Number(double v) {
    if (std::abs(v) < 5e-6) v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5g", v);
    return buf;
}

// Keys every `step` seconds with the slope measured around them, so the engine's Hermite curves
// follow the functions closely; a looping clip measures across its wrap.
std::string Keys(const Clip& clip, const Fn& f) {
    const int n = static_cast<int>(std::lround(clip.length / clip.step));
    const double h = 1e-4;
    std::ostringstream out;
    out << "[";
    for (int i = 0; i <= n; ++i) {
        double t = clip.length * i / n;
        double before = t - h, after = t + h;
        if (clip.loop) {
            if (before < 0) before += clip.length;
            if (after > clip.length) after -= clip.length;
        } else {
            before = std::max(0.0, before);
            after = std::min(clip.length, after);
        }
        double slope;
        if (clip.loop || (t > 0 && t < clip.length))
            slope = (f(after) - f(before)) / (2 * h);
        else
            slope = (f(after) - f(before)) / h;
        out << (i ? ", " : "") << "[" << Number(t) << ", " << Number(f(t)) << ", " << Number(slope) << ", "
            << Number(slope) << "]";
    }
    out << "]";
    return out.str();
}

bool Write(const std::string& dir, const Clip& clip) {
    std::ofstream f(dir + "/" + clip.file + ".json");
    f << "// Written by tools/animgen; change the poses there, not here.\n";
    f << "{ \"type\": \"AnimationClip\", \"name\": \"" << clip.name
      << "\", \"length\": " << Number(clip.length) << ", \"loop\": " << (clip.loop ? "true" : "false")
      << ",\n  \"curves\": [\n";
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const Curve& c = clip.curves[i];
        f << "    { \"path\": \"" << c.path << "\", \"property\": \"" << c.property
          << "\", \"keys\": " << Keys(clip, c.at) << " }" << (i + 1 < clip.curves.size() ? "," : "") << "\n";
    }
    f << "  ],\n  \"events\": [";
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const Event& e = clip.events[i];
        f << (i ? "," : "") << "\n    { \"time\": " << Number(e.time) << ", \"functionName\": \""
          << e.function << "\"";
        if (e.asset) f << ", \"objectParameter\": {\"asset\": \"" << e.asset << "\"}";
        if (e.text) f << ", \"stringParameter\": \"" << e.text << "\"";
        f << " }";
    }
    f << (clip.events.empty() ? "" : "\n  ") << "] }\n";
    return static_cast<bool>(f);
}

// Standing: a slow breath, a little bounce and the arms swaying out and back.
Clip HappyIdle() {
    const double T = 2.0;
    Clip c{"Happy Idle", "HappyIdle", T, true, T / 16, {}, {}};
    auto wave = [=](double cycles, double phase) {
        return [=](double t) { return std::sin(2 * kPi * (cycles * t / T + phase)); };
    };
    Carry carry;
    carry.dip = [=](double t) { return 0.012 * (1 + wave(2, 0.25)(t)); };
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, false);
    c.curves.push_back({"Torso", "localScale.y", [=](double t) { return 1 + 0.02 * wave(1, 0)(t); }});
    c.curves.push_back({"Head", "localEulerAngles.z", [=](double t) { return 4 * wave(1, 0.1)(t); }});
    c.curves.push_back({"ArmL", "localEulerAngles.z", [=](double t) { return -5 + 2.5 * wave(1, 0)(t); }});
    c.curves.push_back({"ArmR", "localEulerAngles.z", [=](double t) { return 5 - 2.5 * wave(1, 0)(t); }});
    return c;
}

// A running stride of two steps: each foot lands at the front of its swing, which is where the
// footstep events sit (a quarter and three quarters in). The upper body leans into the run and
// dips while the legs are spread, so the feet keep near the ground.
Clip Move() {
    const double T = 0.5;
    Clip c{"Move", "Move", T, true, T / 16, {}, {}};
    auto stride = [=](double t) { return std::sin(2 * kPi * t / T); };
    Carry carry;
    carry.lean = [](double) { return 7.0; };
    carry.dip = [=](double t) { return 0.06 * stride(t) * stride(t); };
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, j.path == kTorso.path);
    c.curves.push_back({"Torso", "localEulerAngles.y", [=](double t) { return 6 * stride(t); }});
    // The hips dip with the body.
    for (const Joint& j : {kLegL, kLegR})
        c.curves.push_back({j.path, "localPosition.y", [=](double t) { return j.y - carry.dip(t); }});
    // The left leg is forward at T/4, the right one at 3T/4; each arm swings against its leg.
    Swing(c, kLegL, [=](double t) { return -32 * stride(t); });
    Swing(c, kLegR, [=](double t) { return 32 * stride(t); });
    Swing(c, kArmL, [=](double t) { return 30 * stride(t); });
    Swing(c, kArmR, [=](double t) { return -30 * stride(t); });
    c.events = {{T / 4, "events/PlayerFootStepEvent"}, {3 * T / 4, "events/PlayerFootStepEvent"}};
    return c;
}

// An overhead chop with the right hand, which holds the tool: up in front and over to behind
// the head, a strike down and forward to chest height (the impact), a follow-through, then back
// to the side. The left hand rises to help and the upper body leans back, then into the blow.
Clip Cut() {
    const double T = 0.8, impact = 0.44;
    Clip c{"CH@Cut", "Cut", T, true, 0.02, {}, {}};
    Carry carry;
    carry.lean = Poses({{0, 0}, {0.3, -8}, {impact, 15}, {0.58, 10}, {T, 0}});
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, j.path == kTorso.path);
    Swing(c, kArmR, Poses({{0, 0}, {0.3, -200}, {impact, -80}, {0.58, -55}, {T, 0}}));
    Swing(c, kArmL, Poses({{0, 0}, {0.3, -45}, {impact, -60}, {0.58, -40}, {T, 0}}));
    c.events = {{0, "events/PlayerStartDamageEvent"}, {impact, "events/PlayerDamageEvent"}};
    return c;
}

// Aiming the gun: the right arm straight out in front holding it, the left hand under the barrel;
// the kick of a volley comes at 0.2 s, when the shotgun fires after its aiming pause.
Clip Gunplay() {
    const double T = 1.2, shot = 0.2;
    Clip c{"Gunplay", "Gunplay", T, true, 0.04, {}, {}};
    auto kick = Poses({{0, 0}, {shot, 0}, {shot + 0.06, 14}, {0.6, 0}, {T, 0}});
    Carry carry;
    carry.lean = [=](double t) { return 4 - 0.3 * kick(t); };
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, j.path == kTorso.path);
    Swing(c, kArmR, [=](double t) { return -90 - kick(t); });
    Swing(c, kArmL, [=](double t) { return -75 - 0.6 * kick(t); });
    c.curves.push_back({"ArmL", "localEulerAngles.y", [](double) { return 25.0; }});
    return c;
}

// Falling forward: the knees give, the upper body folds toward the ground and the arms fly up.
Clip FallingForwardDeath() {
    const double T = 1.0;
    Clip c{"Falling Forward Death", "FallingForwardDeath", T, false, 0.04, {}, {}};
    Carry carry;
    carry.lean = Poses({{0, 0}, {0.25, -10}, {0.8, 85}, {T, 82}});
    carry.dip = Poses({{0, 0}, {0.3, 0.1}, {0.8, 0.62}, {T, 0.6}});
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, j.path == kTorso.path);
    Swing(c, kArmL, Poses({{0, 0}, {0.5, -150}, {T, -170}}));
    Swing(c, kArmR, Poses({{0, 0}, {0.5, -140}, {T, -165}}));
    for (const Joint& j : {kLegL, kLegR}) {
        c.curves.push_back({j.path, "localPosition.y", [=](double t) { return j.y - carry.dip(t); }});
        Swing(c, j, Poses({{0, 0}, {0.8, 60}, {T, 65}}));
    }
    return c;
}

// Getting up: from lying face down, pushing up on the hands to standing.
Clip GettingUp() {
    const double T = 1.5;
    Clip c{"Getting Up", "GettingUp", T, false, 0.05, {}, {}};
    Carry carry;
    carry.lean = Poses({{0, 82}, {0.6, 60}, {1.1, 20}, {T, 0}});
    carry.dip = Poses({{0, 0.6}, {0.6, 0.5}, {1.1, 0.15}, {T, 0}});
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, j.path == kTorso.path);
    Swing(c, kArmL, Poses({{0, -170}, {0.5, -60}, {1.1, -20}, {T, 0}}));
    Swing(c, kArmR, Poses({{0, -165}, {0.5, -60}, {1.1, -20}, {T, 0}}));
    for (const Joint& j : {kLegL, kLegR}) {
        c.curves.push_back({j.path, "localPosition.y", [=](double t) { return j.y - carry.dip(t); }});
        Swing(c, j, Poses({{0, 65}, {0.6, -40}, {1.1, -10}, {T, 0}}));
    }
    // The foot lands as the player gets back on it: a scuff through the global one-shot source.
    c.events = {{1.1, "audio/clips/footstep2", "PlayAudio"}};
    return c;
}

// ---- the zombie: the player's joints, slouched forward with the head hanging ----

constexpr double kSlouch = 22;

void Slouch(Clip& c, const Carry& carry) {
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, j.path == kTorso.path);
    c.curves.push_back({"Head", "localEulerAngles.x", [=](double t) { return carry.lean(t) + 18; }});
}

// Swaying on the spot, arms dangling in front.
Clip ZombieIdle() {
    const double T = 2.4;
    Clip c{"Zombie Idle", "Idle", T, true, T / 16, {}, {}};
    auto wave = [=](double cycles) { return [=](double t) { return std::sin(2 * kPi * cycles * t / T); }; };
    Carry carry;
    carry.lean = [=](double t) { return kSlouch + 3 * wave(1)(t); };
    carry.dip = [=](double t) { return 0.03 * (1 + wave(2)(t)); };
    Slouch(c, carry);
    c.curves.push_back({"Torso", "localEulerAngles.z", [=](double t) { return 6 * wave(1)(t); }});
    Swing(c, kArmL, [=](double t) { return -35 + 6 * wave(1)(t); });
    Swing(c, kArmR, [=](double t) { return -30 - 6 * wave(1)(t); });
    return c;
}

// Rising out of the ground: the whole body comes up from below, the upper body last.
Clip ZombieStandUp() {
    const double T = 1.6;
    Clip c{"Standing Up", "StandUp", T, false, 0.05, {}, {}};
    auto sink = Poses({{0, 1.7}, {0.9, 0.5}, {1.4, 0}, {T, 0}});
    Carry carry;
    carry.lean = Poses({{0, 70}, {0.9, 50}, {T, kSlouch}});
    carry.dip = sink;
    Slouch(c, carry);
    for (const Joint& j : {kLegL, kLegR})
        c.curves.push_back({j.path, "localPosition.y", [=](double t) { return j.y - sink(t); }});
    Swing(c, kArmL, Poses({{0, -170}, {0.9, -120}, {T, -35}}));
    Swing(c, kArmR, Poses({{0, -160}, {0.9, -110}, {T, -30}}));
    c.events = {{T * 0.97, nullptr, "OnStandUpAnimEnd"}};
    return c;
}

// The shamble: short dragging steps, the body rolling from side to side.
Clip ZombieMove() {
    const double T = 0.9;
    Clip c{"Movement", "Move", T, true, T / 16, {}, {}};
    auto stride = [=](double t) { return std::sin(2 * kPi * t / T); };
    Carry carry;
    carry.lean = [](double) { return kSlouch + 6; };
    carry.dip = [=](double t) { return 0.05 * stride(t) * stride(t); };
    Slouch(c, carry);
    c.curves.push_back({"Torso", "localEulerAngles.z", [=](double t) { return 9 * stride(t); }});
    for (const Joint& j : {kLegL, kLegR})
        c.curves.push_back({j.path, "localPosition.y", [=](double t) { return j.y - carry.dip(t); }});
    Swing(c, kLegL, [=](double t) { return -24 * stride(t); });
    Swing(c, kLegR, [=](double t) { return 24 * stride(t); });
    Swing(c, kArmL, [=](double t) { return -45 + 10 * stride(t); });
    Swing(c, kArmR, [=](double t) { return -40 - 10 * stride(t); });
    return c;
}

// A machete chop with the right hand: up over the shoulder, down in front (the hit), back.
Clip ZombieAttack() {
    const double T = 1.1, impact = 0.6;
    Clip c{"Zombie Attack", "Attack", T, true, 0.025, {}, {}};
    Carry carry;
    carry.lean = Poses(
        {{0, kSlouch}, {0.45, kSlouch - 12}, {impact, kSlouch + 18}, {0.8, kSlouch + 10}, {T, kSlouch}});
    Slouch(c, carry);
    Swing(c, kArmR, Poses({{0, -40}, {0.45, -190}, {impact, -70}, {0.8, -50}, {T, -40}}));
    Swing(c, kArmL, Poses({{0, -35}, {0.45, -60}, {impact, -20}, {T, -35}}));
    c.events = {{impact, nullptr, "OnAttack"}};
    return c;
}

// A flinch: the shot knocks the upper body back, and it sags forward again.
Clip ZombieReactionHit() {
    const double T = 0.45;
    Clip c{"Zombie Reaction Hit", "ReactionHit", T, false, 0.025, {}, {}};
    Carry carry;
    carry.lean = Poses({{0, kSlouch}, {0.12, -15}, {T, kSlouch}});
    Slouch(c, carry);
    Swing(c, kArmL, Poses({{0, -35}, {0.12, 20}, {T, -35}}));
    Swing(c, kArmR, Poses({{0, -30}, {0.12, 25}, {T, -30}}));
    c.events = {{T * 0.95, nullptr, "AfterReactAnim"}};
    return c;
}

// Falling on its back.
Clip ZombieDeath() {
    const double T = 1.3;
    Clip c{"Zombie Death", "Death", T, false, 0.05, {}, {}};
    Carry carry;
    carry.lean = Poses({{0, kSlouch}, {0.2, -20}, {0.9, -85}, {T, -82}});
    carry.dip = Poses({{0, 0}, {0.3, 0.1}, {0.9, 0.62}, {T, 0.6}});
    Slouch(c, carry);
    Swing(c, kArmL, Poses({{0, -35}, {0.6, -150}, {T, -170}}));
    Swing(c, kArmR, Poses({{0, -30}, {0.6, -140}, {T, -165}}));
    for (const Joint& j : {kLegL, kLegR}) {
        c.curves.push_back({j.path, "localPosition.y", [=](double t) { return j.y - carry.dip(t); }});
        Swing(c, j, Poses({{0, 0}, {0.9, -60}, {T, -65}}));
    }
    c.events = {{T * 0.97, nullptr, "AfterDeath"}};
    return c;
}

// The upper layer of a zombie that has no tool: both arms reaching out in front.
Clip ZombieReach() {
    const double T = 1.0;
    Clip c{"Zombie Reach", "Reach", T, true, T / 8, {}, {}};
    auto wave = [=](double t) { return std::sin(2 * kPi * t / T); };
    Swing(c, kArmL, [=](double t) { return -88 + 5 * wave(t); });
    Swing(c, kArmR, [=](double t) { return -85 - 5 * wave(t); });
    return c;
}

// ---- survivors and workers: the player's joints and moves, their own cut event and a rest ----

// Standing and waiting: a slow breath, the arms hanging still.
Clip WorkerIdle() {
    const double T = 3.0;
    Clip c{"Idle", "Idle", T, true, T / 12, {}, {}};
    auto wave = [=](double cycles) { return [=](double t) { return std::sin(2 * kPi * cycles * t / T); }; };
    Carry carry;
    carry.dip = [=](double t) { return 0.008 * (1 + wave(1)(t)); };
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, false);
    c.curves.push_back({"Head", "localEulerAngles.x", [=](double t) { return 4 + 2 * wave(1)(t); }});
    c.curves.push_back({"ArmL", "localEulerAngles.z", [](double) { return -3.0; }});
    c.curves.push_back({"ArmR", "localEulerAngles.z", [](double) { return 3.0; }});
    return c;
}

// The player's stride without its footstep events.
Clip WorkerRunning() {
    Clip c = Move();
    c.name = "Running";
    c.file = "Running";
    c.events.clear();
    return c;
}

// The player's chop; its impact calls the worker's animation event with the key "Cut".
Clip WorkerCut() {
    Clip c = Cut();
    c.events = {{0.44, nullptr, "Invoke", "Cut"}};
    return c;
}

// Asleep on its feet: slumped forward, the head hanging, the arms loose, breathing slowly.
Clip WorkerSleep() {
    const double T = 4.0;
    Clip c{"Sleep", "Sleep", T, true, T / 16, {}, {}};
    auto wave = [=](double t) { return std::sin(2 * kPi * t / T); };
    Carry carry;
    carry.lean = [=](double t) { return 14 + 2 * wave(t); };
    carry.dip = [=](double t) { return 0.1 + 0.01 * wave(t); };
    for (const Joint& j : {kTorso, kHead, kArmL, kArmR}) Ride(c, j, carry, j.path == kTorso.path);
    c.curves.push_back({"Head", "localEulerAngles.x", [=](double t) { return carry.lean(t) + 30; }});
    Swing(c, kArmL, [=](double t) { return -12 - 2 * wave(t); });
    Swing(c, kArmR, [=](double t) { return -10 - 2 * wave(t); });
    for (const Joint& j : {kLegL, kLegR}) {
        c.curves.push_back({j.path, "localPosition.y", [=](double t) { return j.y - carry.dip(t); }});
        Swing(c, j, [](double) { return 8.0; });
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/data/anim/clips/player";
    const std::string zombieDir = argc > 2 ? argv[2] : "assets/data/anim/clips/zombie";
    const std::string workerDir = argc > 3 ? argv[3] : "assets/data/anim/clips/worker";
    bool ok = true;
    for (const Clip& clip : {HappyIdle(), Move(), Cut(), Gunplay(), FallingForwardDeath(), GettingUp()})
        ok &= Write(dir, clip);
    for (const Clip& clip : {ZombieIdle(), ZombieStandUp(), ZombieMove(), ZombieAttack(), ZombieReactionHit(),
                             ZombieDeath(), ZombieReach()})
        ok &= Write(zombieDir, clip);
    for (const Clip& clip : {WorkerIdle(), WorkerRunning(), HappyIdle(), WorkerCut(), WorkerSleep()})
        ok &= Write(workerDir, clip);
    if (!ok) std::fprintf(stderr, "animgen: could not write into %s, %s or %s\n", dir.c_str(), zombieDir.c_str(), workerDir.c_str());
    return ok ? 0 : 1;
}

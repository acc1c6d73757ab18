// Writes the game's sounds as 16-bit mono WAV files: the small effects (footsteps, chop, pickup,
// coin, payment, gun shot, zombie hit, level-up) and the camp's music loop.
// Not built by default; after changing a sound remake the files with
//   cmake --build <build folder> --target audio_assets
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A fixed-seed generator, so the files come out the same on every run.
struct Noise {
    uint32_t state = 0x12345678u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

struct OnePole {
    double a, y = 0;
    explicit OnePole(double cutoffHz) : a(1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

std::vector<double> Render(double seconds, const std::function<double(double)>& at) {
    std::vector<double> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = at(double(i) / kRate);
    return out;
}

bool Write(const std::string& path, std::vector<double> s) {
    double peak = 1e-9;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // A short fade at both ends so no clip starts or stops with a click.
    const size_t fade = std::min<size_t>(s.size() / 4, kRate / 500);
    for (size_t i = 0; i < fade; ++i) {
        double g = double(i) / fade;
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(s[i] / peak * 0.8 * 32767));
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/audio";
    bool ok = true;

    {  // A soft scuff on dirt: low noise with a thump under it.
        Noise n;
        OnePole lp(900);
        ok &= Write(dir + "/footstep.wav", Render(0.12, [&](double t) {
                        double env = std::exp(-t * 45);
                        return lp(n.Next()) * env + 0.6 * std::sin(2 * kPi * 90 * t) * std::exp(-t * 60);
                    }));
    }
    {  // An axe in wood: a bright crack, then a hollow knock.
        Noise n;
        OnePole lp(3500), hp(700);
        ok &= Write(dir + "/chop.wav", Render(0.22, [&](double t) {
                        double x = n.Next();
                        double band = lp(x) - hp(x);
                        double crack = band * std::exp(-t * 70);
                        double knock =
                            std::sin(2 * kPi * 185 * t + 2 * std::sin(2 * kPi * 92 * t)) * std::exp(-t * 22);
                        return 1.4 * crack + 0.7 * knock;
                    }));
    }
    {  // A rising blip.
        ok &= Write(dir + "/pickup.wav", Render(0.15, [&](double t) {
                        double f0 = 600, f1 = 1250, d = 0.15;
                        double phase = 2 * kPi * (f0 * t + (f1 - f0) * t * t / (2 * d));
                        return std::sin(phase) * std::min(1.0, t * 200) * std::exp(-t * 12);
                    }));
    }
    {  // Two bright notes, the second ringing out.
        ok &= Write(dir + "/coin.wav", Render(0.35, [&](double t) {
                        bool second = t >= 0.07;
                        double f = second ? 1318.5 : 987.8;
                        double local = second ? t - 0.07 : t;
                        double tone = std::sin(2 * kPi * f * t) + 0.25 * std::sin(2 * kPi * 3 * f * t);
                        return tone * (second ? std::exp(-local * 9) : 0.8);
                    }));
    }
    {  // The other foot: the same scuff, a little duller and deeper.
        Noise n;
        n.state = 0x9e3779b9u;
        OnePole lp(700);
        ok &= Write(dir + "/footstep2.wav", Render(0.12, [&](double t) {
                        double env = std::exp(-t * 42);
                        return lp(n.Next()) * env + 0.6 * std::sin(2 * kPi * 78 * t) * std::exp(-t * 55);
                    }));
    }
    {  // A payment: a short wooden tick with a falling tone.
        ok &= Write(dir + "/pay.wav", Render(0.12, [&](double t) {
                        double f = 900 - 2500 * t;
                        return std::sin(2 * kPi * f * t) * std::exp(-t * 38);
                    }));
    }
    {  // A gun shot: a hard noise burst with a low boom.
        Noise n;
        n.state = 0x2545f491u;
        OnePole lp(5000);
        ok &= Write(dir + "/shot.wav", Render(0.28, [&](double t) {
                        double burst = lp(n.Next()) * std::exp(-t * 30);
                        double boom = std::sin(2 * kPi * (70 - 60 * t) * t) * std::exp(-t * 14);
                        return 1.3 * burst + 0.9 * boom;
                    }));
    }
    {  // A zombie hit: a wet, low thud.
        Noise n;
        n.state = 0x6c8e9cf5u;
        OnePole lp(600);
        ok &= Write(dir + "/zombie_hit.wav", Render(0.2, [&](double t) {
                        double thud = std::sin(2 * kPi * (140 - 200 * t) * t) * std::exp(-t * 25);
                        return thud + 0.8 * lp(n.Next()) * std::exp(-t * 18);
                    }));
    }
    {  // A level-up: a bright rising arpeggio that rings out.
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        ok &= Write(dir + "/levelup.wav", Render(0.9, [&](double t) {
                        double sum = 0;
                        for (int i = 0; i < 4; ++i) {
                            double start = i * 0.09;
                            if (t < start) continue;
                            double local = t - start;
                            double f = notes[i];
                            sum += (std::sin(2 * kPi * f * local) + 0.3 * std::sin(2 * kPi * 2 * f * local)) *
                                   std::exp(-local * (i == 3 ? 3.5 : 9));
                        }
                        return sum;
                    }));
    }
    {  // The camp's music: four bars of a calm progression (A minor, F, C, G) at 100 beats a
       // minute, a soft pad, a plucked arpeggio and a bass; the loop closes on itself.
        const double beat = 0.6, bar = 4 * beat, length = 4 * bar;
        const double chords[4][3] = {{220.0, 261.63, 329.63},
                                     {174.61, 220.0, 261.63},
                                     {196.0, 261.63, 329.63},
                                     {196.0, 246.94, 293.66}};
        const double bass[4] = {110.0, 87.31, 130.81, 98.0};
        ok &= Write(dir + "/music.wav", Render(length, [&](double t) {
                        const int b = std::min(3, static_cast<int>(t / bar));
                        const double inBar = t - b * bar;
                        // The pad swells in and out within each bar, so bar joins are smooth.
                        const double swell = std::sin(kPi * inBar / bar);
                        double pad = 0;
                        for (double f : chords[b])
                            pad += std::sin(2 * kPi * f * t) + 0.2 * std::sin(2 * kPi * 2 * f * t);
                        pad *= 0.16 * (0.35 + 0.65 * swell);
                        // Eighth-note plucks walking up and down the chord.
                        const double eighth = beat / 2;
                        const int step = static_cast<int>(inBar / eighth);
                        const double local = inBar - step * eighth;
                        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
                        const double pf = chords[b][order[step % 8]] * 2;
                        const double pluck = std::sin(2 * kPi * pf * local) * std::exp(-local * 9) * 0.22;
                        const int beatIndex = static_cast<int>(inBar / beat);
                        const double bl = inBar - beatIndex * beat;
                        const double low = beatIndex % 2 == 0
                                               ? std::sin(2 * kPi * bass[b] * bl) * std::exp(-bl * 3) * 0.35
                                               : 0;
                        return pad + pluck + low;
                    }));
    }
    if (!ok) std::fprintf(stderr, "wavgen: could not write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}

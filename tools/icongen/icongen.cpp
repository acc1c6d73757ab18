// Writes the item icons of the inventory bar and the floating labels as small RGBA PNGs: a log
// end (wood), a plank, a grey stone, a red meat chunk and a green bill (cash); and the buttons of
// the screens: the gear, the sound and vibration switches (on and off), the music note of the
// mute button (on and off) and the upgrade arrow. Shapes are drawn
// as signed distances, so edges come out smooth at any size. Not built by default; remake with
//   cmake --build <build folder> --target icon_assets
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 128;

struct Colour {
    float r, g, b, a;
};

Colour Hex(uint32_t rgb, float a = 1.f) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
}

class Canvas {
public:
    Canvas() : px_(kSize * kSize, Colour{0, 0, 0, 0}) {}

    // Paints `c` where `distance` (in pixels, negative inside) covers the pixel centre.
    void Fill(const std::function<float(float, float)>& distance, Colour c) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float d = distance(x + 0.5f, y + 0.5f);
                const float cover = std::clamp(0.5f - d, 0.f, 1.f) * c.a;
                if (cover <= 0.f) continue;
                Colour& p = px_[y * kSize + x];
                const float a = cover + p.a * (1.f - cover);
                auto mix = [&](float src, float dst) {
                    return (src * cover + dst * p.a * (1.f - cover)) / a;
                };
                p = {mix(c.r, p.r), mix(c.g, p.g), mix(c.b, p.b), a};
            }
    }

    bool Write(const std::string& path) const {
        std::vector<uint8_t> bytes(kSize * kSize * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            bytes[i * 4 + 0] = static_cast<uint8_t>(std::lround(px_[i].r * 255.f));
            bytes[i * 4 + 1] = static_cast<uint8_t>(std::lround(px_[i].g * 255.f));
            bytes[i * 4 + 2] = static_cast<uint8_t>(std::lround(px_[i].b * 255.f));
            bytes[i * 4 + 3] = static_cast<uint8_t>(std::lround(px_[i].a * 255.f));
        }
        return stbi_write_png(path.c_str(), kSize, kSize, 4, bytes.data(), kSize * 4) != 0;
    }

private:
    std::vector<Colour> px_;
};

// ---- distances (pixels; negative inside) ----

auto Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
auto Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled by the smaller radius: close enough to a true distance for smooth edges.
    return [=](float x, float y) {
        const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (k - 1.f) * std::min(rx, ry);
    };
}
auto Ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width * 0.5f; };
}
auto RoundBox(float cx, float cy, float hx, float hy, float radius, float angleDeg = 0.f) {
    const float a = angleDeg * 3.14159265f / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    return [=](float x, float y) {
        const float lx = (x - cx) * c + (y - cy) * s;
        const float ly = -(x - cx) * s + (y - cy) * c;
        const float qx = std::fabs(lx) - (hx - radius);
        const float qy = std::fabs(ly) - (hy - radius);
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
    };
}
auto Shrink(std::function<float(float, float)> d, float by) {
    return [=](float x, float y) { return d(x, y) + by; };
}

// ---- the icons (y grows downward in the image) ----

Canvas Wood() {
    Canvas c;
    // A log lying slightly tilted, its cut end toward the viewer.
    c.Fill(RoundBox(58, 70, 44, 26, 24, -18), Hex(0x6b4423));
    c.Fill(RoundBox(56, 66, 40, 21, 20, -18), Hex(0x8a5a2f));
    c.Fill(Circle(92, 56, 30), Hex(0x5a3a1e));
    c.Fill(Circle(92, 56, 26), Hex(0xd9a96a));
    c.Fill(Ring(92, 56, 18, 3), Hex(0xb4834c));
    c.Fill(Ring(92, 56, 10, 3), Hex(0xb4834c));
    c.Fill(Circle(92, 56, 3.5f), Hex(0x9a6a3a));
    return c;
}

Canvas Plank() {
    Canvas c;
    c.Fill(RoundBox(64, 66, 56, 20, 4, -20), Hex(0x9c6b35));
    c.Fill(RoundBox(64, 62, 53, 16, 3, -20), Hex(0xe0b070));
    for (float off : {-6.f, 6.f})
        c.Fill(RoundBox(64 + off * 0.34f, 62 + off * 0.94f, 44, 1.2f, 1.2f, -20), Hex(0xc08a4c));
    c.Fill(Circle(22, 76, 3), Hex(0x6a4a2a));
    c.Fill(Circle(106, 46, 3), Hex(0x6a4a2a));
    return c;
}

Canvas Stone() {
    Canvas c;
    c.Fill(Ellipse(64, 72, 52, 40), Hex(0x5f6266));
    c.Fill(Ellipse(62, 68, 48, 35), Hex(0x8e9297));
    c.Fill(Ellipse(50, 56, 22, 14), Hex(0xb3b7bc));
    c.Fill(Ellipse(46, 52, 8, 5), Hex(0xd6d9dc));
    return c;
}

Canvas Meat() {
    Canvas c;
    // A bone through a red chunk.
    c.Fill(RoundBox(64, 64, 54, 7, 7, -35), Hex(0xeee4d0));
    c.Fill(Circle(22, 92, 9), Hex(0xeee4d0));
    c.Fill(Circle(30, 100, 9), Hex(0xeee4d0));
    c.Fill(Ellipse(72, 56, 40, 32), Hex(0x8e1f1f));
    c.Fill(Ellipse(70, 53, 35, 27), Hex(0xc8312f));
    c.Fill(Ellipse(62, 44, 14, 8), Hex(0xe86a5e));
    return c;
}

Canvas Cash() {
    Canvas c;
    c.Fill(RoundBox(64, 64, 58, 34, 6, -10), Hex(0x2f7a3a));
    c.Fill(RoundBox(64, 64, 53, 29, 4, -10), Hex(0x62c26e));
    c.Fill(Shrink(RoundBox(64, 64, 47, 23, 3, -10), 0), Hex(0x4fae5c));
    c.Fill(Circle(64, 64, 15), Hex(0x2f7a3a));
    c.Fill(Circle(64, 64, 11), Hex(0x8ee29a));
    c.Fill(RoundBox(64, 64, 2.5f, 8, 1.5f), Hex(0x2f7a3a));
    return c;
}

auto Union(std::function<float(float, float)> a, std::function<float(float, float)> b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
auto Intersect(std::function<float(float, float)> a, std::function<float(float, float)> b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
/// The half plane x > x0.
auto RightOf(float x0) {
    return [=](float x, float) { return x0 - x; };
}

const Colour kInk = Hex(0x2b2f36);
const Colour kOff = Hex(0xe04040);

/// The round face every button icon sits on.
Canvas Button() {
    Canvas c;
    c.Fill(Circle(64, 64, 62), Hex(0x2b2f36));
    c.Fill(Circle(64, 64, 57), Hex(0xf4f1ea));
    return c;
}

/// A red slash across the icon: the switch is off.
void Slash(Canvas& c) {
    c.Fill(RoundBox(64, 64, 46, 8, 8, 45), Hex(0xf4f1ea));
    c.Fill(RoundBox(64, 64, 44, 5.5f, 5.5f, 45), kOff);
}

Canvas Gear() {
    Canvas c = Button();
    for (int i = 0; i < 4; ++i) c.Fill(RoundBox(64, 64, 44, 9, 3, i * 45.f), kInk);
    c.Fill(Circle(64, 64, 32), kInk);
    c.Fill(Circle(64, 64, 13), Hex(0xf4f1ea));
    return c;
}

void Speaker(Canvas& c) {
    c.Fill(RoundBox(36, 64, 10, 14, 3), kInk);
    // The cone: a wedge between two slanted edges.
    c.Fill(Intersect(
               Intersect(RoundBox(50, 64, 12, 30, 2),
                         [](float x, float y) { return std::fabs(y - 64.f) - (12.f + (x - 40.f) * 1.0f); }),
               RightOf(38)),
           kInk);
}

Canvas SoundOn() {
    Canvas c = Button();
    Speaker(c);
    c.Fill(Intersect(Ring(62, 64, 18, 6), RightOf(72)), kInk);
    c.Fill(Intersect(Ring(62, 64, 32, 6), RightOf(80)), kInk);
    return c;
}

Canvas SoundOff() {
    Canvas c = Button();
    Speaker(c);
    Slash(c);
    return c;
}

void Phone(Canvas& c) {
    c.Fill(RoundBox(64, 64, 18, 32, 6), kInk);
    c.Fill(RoundBox(64, 61, 12, 23, 2), Hex(0xf4f1ea));
    c.Fill(Circle(64, 90, 2.5f), Hex(0xf4f1ea));
}

Canvas VibrateOn() {
    Canvas c = Button();
    Phone(c);
    for (float side : {-1.f, 1.f}) {
        c.Fill(RoundBox(64 + side * 28, 64, 3, 16, 3), kInk);
        c.Fill(RoundBox(64 + side * 39, 64, 3, 10, 3), kInk);
    }
    return c;
}

Canvas VibrateOff() {
    Canvas c = Button();
    Phone(c);
    Slash(c);
    return c;
}

void Note(Canvas& c) {
    c.Fill(Ellipse(46, 86, 12, 9), kInk);
    c.Fill(Ellipse(80, 80, 12, 9), kInk);
    c.Fill(RoundBox(56, 62, 3, 24, 1.5f), kInk);
    c.Fill(RoundBox(90, 56, 3, 24, 1.5f), kInk);
    c.Fill(RoundBox(73, 37, 18, 5, 1.5f, -10), kInk);
}

Canvas UnMute() {
    Canvas c = Button();
    Note(c);
    return c;
}

Canvas Mute() {
    Canvas c = Button();
    Note(c);
    Slash(c);
    return c;
}

Canvas Upgrade() {
    Canvas c;
    c.Fill(Circle(64, 64, 58), Hex(0x2f7a3a));
    c.Fill(Circle(64, 64, 52), Hex(0x62c26e));
    c.Fill(RoundBox(64, 76, 9, 26, 3), Hex(0xffffff));
    c.Fill(Union(RoundBox(52, 48, 22, 8, 4, -45), RoundBox(76, 48, 22, 8, 4, 45)), Hex(0xffffff));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Icon {
        const char* name;
        Canvas (*draw)();
    };
    const Icon icons[] = {{"wood", Wood},
                          {"plank", Plank},
                          {"stone", Stone},
                          {"meat", Meat},
                          {"cash", Cash},
                          {"gear", Gear},
                          {"sound_on", SoundOn},
                          {"sound_off", SoundOff},
                          {"vibrate_on", VibrateOn},
                          {"vibrate_off", VibrateOff},
                          {"unmute", UnMute},
                          {"mute", Mute},
                          {"upgrade", Upgrade}};
    int failed = 0;
    for (const Icon& icon : icons) {
        const std::string path = dir + "/" + icon.name + ".png";
        if (!icon.draw().Write(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

/*
 * Turns image keys into shared RGBA pixels and writes pixels out as PNG. Get looks in one
 * process-wide cache first; on a miss it either computes a builtin from a formula or resolves the
 * path under the asset root and decodes the file with stb_image. The outcome is stored under the
 * key whether or not it worked, so a file is not read again until ClearCache drops its entry.
 */
#include "platform/render/Images.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/authoring/AssetDatabase.h"
#include "platform/log/Log.h"

namespace holdout {
namespace {

// Empty until set: then the asset database's root, else $HOLDOUT_ASSETS, else "assets".
std::string& RootStorage() {
    static std::string root;
    return root;
}

// Holds builtins and decoded files side by side, told apart by the key's prefix. A null value
// marks a key that failed, unlike a key that is absent.
std::map<std::string, std::shared_ptr<const ImageData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ImageData>> cache;
    return cache;
}

// Rises from 0 at edge0 to 1 at edge1, flat at both ends: Smooth(0.94, 1, 0.97) has t = 0.5 and
// returns 0.5. The edges must differ, as their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Fills a white image whose alpha is coverage(u, v) with u, v in 0..1 (v from the top row).
template <class F>
std::shared_ptr<ImageData> Draw(int w, int h, F coverage) {
    auto img = std::make_shared<ImageData>();
    img->width = w;
    img->height = h;
    img->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps the picture symmetric: with w = 4, u takes 0.125,
            // 0.375, 0.625 and 0.875.
            float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            float a = std::clamp(coverage(u, v), 0.f, 1.f);
            uint8_t* p = &img->rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Clear pixels are white too: with straight alpha, a filtered lookup would otherwise
            // mix dark colour into the edges.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
    img->version = 1;
    return img;
}

std::shared_ptr<const ImageData> MakeBuiltin(const std::string& name) {
    // 0 at the centre, 1 at the middle of each side and about 1.41 in the corners, so a shape that
    // ends at 1 leaves the corners clear.
    auto radius = [](float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) * 2.f; };
    if (name == "white") return Draw(4, 4, [](float, float) { return 1.f; });
    if (name == "circle")
        return Draw(128, 128, [&](float u, float v) { return 1.f - Smooth(0.94f, 1.f, radius(u, v)); });
    if (name == "ring")
        return Draw(128, 128, [&](float u, float v) {
            float r = radius(u, v);
            return Smooth(0.72f, 0.78f, r) * (1.f - Smooth(0.94f, 1.f, r));
        });
    if (name == "softDot")
        return Draw(64, 64, [&](float u, float v) {
            // Without the cap the falloff would climb again past radius 1: a corner at 1.41 would
            // get an alpha of about 0.17.
            float r = std::min(radius(u, v), 1.f);
            return (1.f - r) * (1.f - r);
        });
    if (name == "softLine")
        // Bright along the middle row, fading to clear at the top and bottom: a glowing ribbon.
        return Draw(8, 32, [](float, float v) {
            float d = (v - 0.5f) * 2.f;
            return std::exp(-d * d * 3.f);
        });
    if (name == "glowStripe")
        // A bright band along the diagonal where u equals 1 - v (image rows run downward), fading
        // toward clear edges so a clamped lookup outside the band stays dark.
        return Draw(128, 128, [](float u, float v) {
            float d = u - (1.f - v);
            return std::exp(-d * d * 40.f) * 0.9f;
        });
    if (name == "arrow")
        // A chevron pointing along +u; repeats along a line's length.
        return Draw(64, 64, [](float u, float v) {
            float centre = std::abs(v - 0.5f);
            float x = u - 0.25f - centre * 0.9f;
            float body = Smooth(0.f, 0.04f, x) * (1.f - Smooth(0.28f, 0.32f, x));
            return body * (1.f - Smooth(0.42f, 0.48f, centre));
        });
    return nullptr;
}

}  // namespace

// Files already cached keep the pixels read under the former root until ClearCache makes Get
// resolve their keys again.
void Images::SetAssetRoot(std::string root) {
    RootStorage() = std::move(root);
}

const std::string& Images::AssetRoot() {
    if (!RootStorage().empty()) return RootStorage();
    if (AssetDatabase* db = AssetDatabase::InstanceOrNull()) return db->Root();
    // The environment is read once, the first time there is neither a set root nor a database;
    // later changes to it go unseen.
    static const std::string fallback = [] {
        const char* env = std::getenv("HOLDOUT_ASSETS");
        return std::string(env && *env ? env : "assets");
    }();
    return fallback;
}

std::string Images::Resolve(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return AssetRoot() + "/" + path;
}

std::shared_ptr<const ImageData> Images::Get(const std::string& key) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const ImageData> image;
    if (key.rfind("builtin:", 0) == 0) {
        image = MakeBuiltin(key.substr(8));
        if (!image) Log::Error("image '", key, "' is not a builtin image");
    } else {
        auto decoded = std::make_shared<ImageData>();
        std::string error;
        if (Decode(Resolve(key), *decoded, error))
            image = decoded;
        else
            Log::Error("image '", key, "': ", error);
    }
    // A failed key is remembered too, so the error is logged once.
    cache.emplace(key, image);
    return image;
}

// On failure `out` is left as it was. stb_image is asked for four channels whatever the file
// holds; n merely receives the file's own count.
bool Images::Decode(const std::string& file, ImageData& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        error =
            std::string("cannot read ") + file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    // Raised rather than set, so decoding again into the same image counts as a change.
    ++out.version;
    stbi_image_free(pixels);
    return true;
}

bool Images::WritePng(const std::string& file, int width, int height, const uint8_t* rgba, bool bottomUp,
                      std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "nothing to write";
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> rows;
    const uint8_t* src = rgba;
    // With height 3, output row 0 comes from source row 2. Without a flip the caller's pixels are
    // written directly, with no copy.
    if (bottomUp) {
        rows.resize(stride * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(rgba + stride * (height - 1 - y), stride, rows.data() + stride * y);
        src = rows.data();
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, src, static_cast<int>(stride))) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// Failed file keys go too, so their next Get tries the file again. Callers still holding an image
// keep it alive through their shared_ptr.
void Images::ClearCache() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first.rfind("builtin:", 0) == 0)
            ++it;
        else
            it = cache.erase(it);
    }
}

}  // namespace holdout

// Writes every program variant the renderer declares, each stage as the GLSL ES 3.00 text it
// compiles (version line and defines included), into a folder: <variant>.vert and <variant>.frag.
#include <cstdio>
#include <fstream>
#include <span>
#include <string>

#include "platform/render/ShaderProgram.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "shader_dump: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

bool DumpFamily(const std::string& dir, holdout::ShaderFamily family, std::span<const uint32_t> variants) {
    using holdout::ShaderStage;
    bool ok = true;
    for (uint32_t v : variants) {
        const std::string base = dir + "/" + holdout::ShaderVariantName(family, v);
        ok &= Write(base + ".vert", holdout::ShaderText(family, v, ShaderStage::Vertex, "#version 300 es\n"));
        ok &=
            Write(base + ".frag", holdout::ShaderText(family, v, ShaderStage::Fragment, "#version 300 es\n"));
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shader_dump OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = DumpFamily(dir, holdout::ShaderFamily::Mesh, holdout::kMeshVariants);
    ok &= DumpFamily(dir, holdout::ShaderFamily::Quad, holdout::kQuadVariants);
    return ok ? 0 : 1;
}

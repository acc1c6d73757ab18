/*
 * Keeps a drawable's material list, the private material copies it owns, and its slot in one
 * process-wide list of live renderers. Enabling puts the object in that list, and disabling or
 * destruction takes it out, so drawing code can walk Live() without searching the scene. The
 * setters that replace the first material also forget the current private copy, which makes the
 * next GetMaterial call clone afresh.
 */
#include "platform/render/Renderable.h"

#include <algorithm>

namespace holdout {
namespace {
std::vector<Renderable*>& LiveList() {
    static std::vector<Renderable*> list;
    return list;
}
}  // namespace

void Renderable::Describe(Schema<Renderable>& s) {
    s.Custom("material",
             [](Renderable& r, const Json& v, LoadContext& ctx, const std::string& path) {
                 Material* m = nullptr;
                 FieldCodec<Material*>::Read(m, v, ctx, path);
                 r.SetSharedMaterial(m);
             })
        .Custom("materials",
                [](Renderable& r, const Json& v, LoadContext& ctx, const std::string& path) {
                    std::vector<Material*> list;
                    FieldCodec<std::vector<Material*>>::Read(list, v, ctx, path);
                    r.SetMaterials(list);
                })
        .Field("castShadows", &Renderable::castShadows)
        .Custom("color", [](Renderable& r, const Json& v, LoadContext& ctx, const std::string& path) {
            glm::vec4 c(1.f);
            FieldCodec<glm::vec4>::Read(c, v, ctx, path);
            r.block_.SetColor("_Color", c);
        });
}

Renderable::~Renderable() {
    // A renderer destroyed while live (without its disable step) must not stay listed.
    Unlist();
}

const std::vector<Ref<Material>>& Renderable::DrawnMaterials() const {
    if (!materials_.empty()) return materials_;
    // Both statics are built on first use and shared by every renderer with an empty material
    // list. The list refers to the material that plain owns, so plain has to come first.
    static const std::unique_ptr<Material> plain = Material::Create();
    static const std::vector<Ref<Material>> fallback{Ref<Material>(plain.get())};
    return fallback;
}

Material* Renderable::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0].Get();
}

void Renderable::SetSharedMaterial(Material* material) {
    if (materials_.empty())
        materials_.emplace_back(material);
    else
        materials_[0] = Ref<Material>(material);
    instance_ = nullptr;
}

Material* Renderable::GetMaterial() {
    // The remembered copy counts only while it still sits in slot 0. If RemoveMaterial has taken
    // it out, the code below clones whatever is first now. Earlier copies stay in owned_ until the
    // renderer is destroyed.
    if (instance_ && !materials_.empty() && materials_[0].Get() == instance_) return instance_;
    Material* shared = SharedMaterial();
    std::unique_ptr<Material> copy = shared ? shared->Clone() : Material::Create();
    instance_ = copy.get();
    owned_.push_back(std::move(copy));
    if (materials_.empty())
        materials_.emplace_back(instance_);
    else
        materials_[0] = Ref<Material>(instance_);
    return instance_;
}

void Renderable::SetMaterials(const std::vector<Material*>& materials) {
    materials_.clear();
    for (Material* m : materials) materials_.emplace_back(m);
    instance_ = nullptr;
}

void Renderable::AddMaterial(Material* material) {
    if (material) materials_.emplace_back(material);
}

bool Renderable::RemoveMaterial(Material* material) {
    for (size_t i = materials_.size(); i-- > 0;) {
        if (materials_[i].Unchecked() == material) {
            materials_.erase(materials_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void Renderable::OnEnable() {
    // A second enable must not list the object twice, because liveIndex_ can record only one slot.
    if (liveIndex_ >= 0) return;
    liveIndex_ = static_cast<int>(LiveList().size());
    LiveList().push_back(this);
}

void Renderable::OnDisable() {
    Unlist();
}

// Removes in constant time by moving the last entry into the freed slot. With A, B, C listed,
// unlisting A leaves C, B and gives C index 0. When the object is itself the last entry it is
// written over itself, so liveIndex_ must be reset at the end, not before.
void Renderable::Unlist() {
    if (liveIndex_ < 0) return;
    auto& list = LiveList();
    Renderable* last = list.back();
    list[static_cast<size_t>(liveIndex_)] = last;
    last->liveIndex_ = liveIndex_;
    list.pop_back();
    liveIndex_ = -1;
}

const std::vector<Renderable*>& Renderable::Live() {
    return LiveList();
}

}  // namespace holdout

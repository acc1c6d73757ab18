// Float properties of components that clips may animate, authored as "ComponentType.field":
//   AnimatedFloats::Register<Image>("fillAmount", &Image::fillAmount);
//   AnimatedFloats::Register<Light>("intensity", &Light::Intensity, &Light::SetIntensity);
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace holdout {

class Component;
class Node;

class AnimatedFloats {
public:
    struct Accessor {
        std::function<float(Component*)> get;
        std::function<void(Component*, float)> set;
    };

    template <class T>
    static void Register(std::string field, float T::*member) {
        Add(TypeOf<T>().name, std::move(field),
            Make<T>([member](T& t) { return t.*member; }, [member](T& t, float v) { t.*member = v; }));
    }
    template <class T>
    static void Register(std::string field, float (T::*getter)() const, void (T::*setter)(float)) {
        Add(TypeOf<T>().name, std::move(field),
            Make<T>([getter](T& t) { return (t.*getter)(); }, [setter](T& t, float v) { (t.*setter)(v); }));
    }

    /// The component of `node` that carries the property, with its accessor; null when the type is
    /// unknown, not registered for that field, or absent from the node.
    static Component* Find(const Node& node, std::string_view componentType, std::string_view field,
                           const Accessor*& accessor);

private:
    struct Entry {
        std::string typeName;
        std::string field;
        bool (*matches)(Component*);
        Accessor accessor;
    };
    static void Add(std::string typeName, std::string field, Entry entry);

    template <class T>
    static Entry Make(std::function<float(T&)> get, std::function<void(T&, float)> set) {
        Entry e;
        e.matches = [](Component* c) { return ComponentCast<T>(c) != nullptr; };
        e.accessor.get = [get = std::move(get)](Component* c) { return get(*ComponentCast<T>(c)); };
        e.accessor.set = [set = std::move(set)](Component* c, float v) { set(*ComponentCast<T>(c), v); };
        return e;
    }
};

}  // namespace holdout

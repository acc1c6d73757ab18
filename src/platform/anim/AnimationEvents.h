// The methods animation events may call, registered once per component class:
//   AnimationEvents::Register<Zombie>("OnAttack", &Zombie::OnAttack);
//   AnimationEvents::Register<AnimationAudioPlayer>("PlayAudio", &AnimationAudioPlayer::PlayAudio);
// An event calls its method on every component of the animated node whose class (or a base of it)
// registered that name; components without one are skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

namespace holdout {

class Component;
class Node;

class AnimationEvents {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent&) { (t.*method)(); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(float)) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.floatParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(int)) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.intParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const std::string&)) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.stringParameter); });
    }
    /// The event's asset parameter, cast to A; null when it is missing or of another type.
    template <class T, class A>
    requires std::is_base_of_v<Asset, A>
    static void Register(std::string name, void (T::*method)(A*)) {
        Add<T>(std::move(name),
               [method](T& t, const AnimationEvent& e) { (t.*method)(dynamic_cast<A*>(e.objectParameter)); });
    }

    /// Calls the event's method on the node's components (disabled ones too, destroyed ones not).
    /// Returns how many were called.
    static int Dispatch(Node& node, const AnimationEvent& event);

    /// Forgets every registration (tests).
    static void Clear();

private:
    using Matcher = bool (*)(Component*);
    using Invoker = std::function<void(Component*, const AnimationEvent&)>;
    static void AddEntry(std::string name, std::type_index type, Matcher matches, Invoker invoke);

    template <class T>
    static void Add(std::string name, std::function<void(T&, const AnimationEvent&)> call) {
        AddEntry(
            std::move(name), typeid(T), [](Component* c) { return ComponentCast<T>(c) != nullptr; },
            [call = std::move(call)](Component* c, const AnimationEvent& e) {
                if (auto* t = ComponentCast<T>(c)) call(*t, e);
            });
    }
};

}  // namespace holdout

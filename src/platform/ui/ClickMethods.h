// The methods an authored button may call, registered once per component class:
//   ClickMethods::Register<StartPanel>("TapToStart", &StartPanel::TapToStart);
// A button's authored "onClick" list then names them: [{"component": "Panel#StartPanel",
// "method": "TapToStart"}].
#pragma once

#include <functional>
#include <string>

namespace holdout {

class Component;

class ClickMethods {
public:
    using Invoker = std::function<void(Component&)>;

    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(
            name, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
            [method](Component& c) { (dynamic_cast<T&>(c).*method)(); });
    }

    /// The registered method `name` that `component`'s class (or a base) offers, or null. The
    /// pointer stays valid for the run.
    static const Invoker* Find(Component* component, const std::string& name);

private:
    static void Add(const std::string& name, bool (*matches)(Component*), Invoker invoke);
};

}  // namespace holdout

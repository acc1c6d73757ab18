// A headless engine with scripted input and the UI system, and helpers that build elements.
#pragma once

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace holdout::testing {

struct RectSpec {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.f}, size{100.f};
};

class UITest : public ::testing::Test {
protected:
    ~UITest() override { Input::SetScreenSize(1080, 1920); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60.f);
    }
    /// A screen canvas fitted to a screen of the given size (the size applies at the next poll).
    Canvas* ScreenCanvas(int width = 1080, int height = 1920) {
        input.SetScreenSize(width, height);
        Input::SetScreenSize(width, height);
        RectTransform* rt = CreateUIElement("Canvas", nullptr);
        return rt->GetNode()->AddComponent<Canvas>();
    }
    RectTransform* Element(const char* name, Node* parent, const RectSpec& s) {
        RectTransform* rt = CreateUIElement(name, parent);
        rt->SetAnchors(s.anchorMin, s.anchorMax);
        rt->SetPivot(s.pivot);
        rt->SetSizeDelta(s.size);
        rt->SetAnchoredPosition(s.position);
        return rt;
    }
    template <class T>
    T* Add(RectTransform* rt) {
        return rt->GetNode()->AddComponent<T>();
    }

    Engine engine;
    ScriptedInputBackend input;
    InputSystem inputSystem{input};
    UISystem ui;
};

}  // namespace holdout::testing

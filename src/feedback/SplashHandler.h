// The scene's one splash driver, on a node under the main canvas: it hands out pooled 2D and 3D
// splash objects and knows the canvas and cameras the 2D flights project through.
#pragma once

#include <glm/glm.hpp>

#include "feedback/Splasher.h"
#include "platform/authoring/Template.h"
#include "platform/render/Camera.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

class SplashData2D;
class SplashData3D;
class SplashObject2D;
class SplashObject3D;

class SplashHandler : public Splasher {
public:
    /// Set on creation, cleared when destroyed; tests false when there is none.
    static inline Ref<SplashHandler> Instance;

    TemplateRef<SplashObject2D> splashObject2DTemplate;
    TemplateRef<SplashObject3D> splashObject3DTemplate;
    Ref<RectTransform> mainCanvasRect;
    Ref<Camera> worldCamera;
    Ref<Camera> uiCamera;

    /// The main canvas's size in canvas units; zero without a handler or canvas.
    static glm::vec2 CanvasSize();
    static Camera* WorldCamera();
    static Camera* UICamera();

    /// A pooled 2D object, active, under `parent` (null: the handler's node) and initialised
    /// with the settings' sprite, size and aspect flag. Null without a template.
    SplashObject2D* Get2DSplshObject(SplashData2D* splashData, Node* parent);
    /// A pooled 3D carrier, active, under `parent` keeping its local values (null: the scene
    /// root), carrying the settings' Graphic. Null without a template.
    SplashObject3D* Get3DSplashObject(SplashData3D* splashData, Node* parent);

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<SplashHandler>& s);
};

}  // namespace holdout

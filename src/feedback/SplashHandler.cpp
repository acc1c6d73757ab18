/*
 * Gives splashes a single access point to the canvas, the cameras and ready-made splash objects.
 * OnCreate publishes the handler through Instance, and the static getters look it up on each call,
 * so they yield zero or null before creation and after destruction. The two object getters create
 * from a template, place the object under a parent and fill it from the settings.
 */
#include "feedback/SplashHandler.h"

#include "feedback/SplashData.h"
#include "feedback/SplashObject2D.h"
#include "feedback/SplashObject3D.h"

namespace holdout {

glm::vec2 SplashHandler::CanvasSize() {
    SplashHandler* h = Instance.Get();
    if (!h) return {0.f, 0.f};
    RectTransform* canvas = h->mainCanvasRect.Get();
    return canvas ? canvas->Size() : glm::vec2(0.f);
}

Camera* SplashHandler::WorldCamera() {
    SplashHandler* h = Instance.Get();
    return h ? h->worldCamera.Get() : nullptr;
}

Camera* SplashHandler::UICamera() {
    SplashHandler* h = Instance.Get();
    return h ? h->uiCamera.Get() : nullptr;
}

SplashObject2D* SplashHandler::Get2DSplshObject(SplashData2D* splashData, Node* parent) {
    SplashObject2D* object = SplashObject2D::Create(splashObject2DTemplate);
    if (!object) return nullptr;
    // Initial always gets a real parent: the handler's own node stands in for null.
    if (!parent) parent = GetNode();
    if (splashData)
        object->Initial(parent, splashData->SplashSprite(), splashData->ImageSize(),
                        splashData->PreserveAspect());
    else
        object->Initial(parent, nullptr, glm::vec2(100.f), false);
    return object;
}

SplashObject3D* SplashHandler::Get3DSplashObject(SplashData3D* splashData, Node* parent) {
    SplashObject3D* object = SplashObject3D::Create(splashObject3DTemplate);
    if (!object) return nullptr;
    // Parented before the graphic is attached. Unlike the 2D case, a null parent is passed on as
    // it is.
    object->GetNode()->SetParent(parent, false);
    // The graphic is read at this moment, so a node set on the settings later does not reach this
    // object.
    object->AttachGraphic(splashData ? splashData->Graphic() : nullptr);
    return object;
}

void SplashHandler::OnCreate() {
    // The latest handler created takes over Instance.
    Instance = Ref<SplashHandler>(this);
}

void SplashHandler::OnDestroy() {
    // The check keeps an older handler's destruction from clearing a newer one's registration.
    if (Instance.Get() == this) Instance.Reset();
}

void SplashHandler::Describe(Schema<SplashHandler>& s) {
    s.Base<Splasher>()
        .Field("splashObject2DTemplate", &SplashHandler::splashObject2DTemplate)
        .Field("splashObject3DTemplate", &SplashHandler::splashObject3DTemplate)
        .Field("mainCanvasRect", &SplashHandler::mainCanvasRect)
        .Field("worldCamera", &SplashHandler::worldCamera)
        .Field("uiCamera", &SplashHandler::uiCamera);
}

}  // namespace holdout

/*
 * Passes each UI component class to the one shared TypeRegistry by template argument, which is why
 * their headers are included; a new UI component needs its own include and its own
 * RegisterComponent line in the function below.
 */
#include "platform/ui/UITypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace holdout {

void RegisterUITypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterComponent<Canvas>();
    r.RegisterComponent<RectTransform>();
    r.RegisterComponent<Image>();
    r.RegisterComponent<Text>();
    r.RegisterComponent<Button>();
    r.RegisterComponent<HorizontalLayoutGroup>();
    r.RegisterComponent<VerticalLayoutGroup>();
    r.RegisterComponent<GridLayoutGroup>();
    r.RegisterComponent<AspectRatioFitter>();
}

}  // namespace holdout

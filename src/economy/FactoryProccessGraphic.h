// A factory's progress bar: shown while the machine runs, filling once per product.
#pragma once

#include <memory>

#include "economy/Factory.h"

namespace holdout {

class Image;
class Tweener_Float;

class FactoryProccessGraphic : public Component {
public:
    Ref<Factory> factory;
    Ref<Node> content;
    /// A filled image.
    Ref<Image> filler;
    /// The running fill, or null.
    std::shared_ptr<Tweener_Float> tweener;

    void OnStart() override;
    void OnDestroy() override;
    void OnProccessStart(float duration);
    void OnProccessEnd();

    static void Describe(Schema<FactoryProccessGraphic>& s);

private:
    void SetFill(float value);
    void OnFilled();
};

}  // namespace holdout

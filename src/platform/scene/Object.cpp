#include "platform/scene/Object.h"

namespace holdout {

Object::Object() : handle_(std::make_shared<ObjectHandle>()) {
    handle_->object = this;
}

Object::~Object() {
    handle_->object = nullptr;
    handle_->destroyed = true;
}

}  // namespace holdout

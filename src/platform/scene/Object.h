// The root of every engine object that can be destroyed: nodes, components and data assets.
// A destroyed object counts as absent at once; its memory goes at the end of the frame.
#pragma once

#include <memory>

namespace holdout {

class Object;
class Engine;

/// Shared liveness record of one object. `object` is null once the object's memory is gone;
/// `destroyed` is set the moment Destroy is called.
struct ObjectHandle {
    Object* object = nullptr;
    bool destroyed = false;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// True from the moment the object was destroyed (even before its memory is released).
    bool IsDestroyed() const { return handle_->destroyed; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

protected:
    friend class Engine;
    void MarkDestroyed() { handle_->destroyed = true; }

private:
    std::shared_ptr<ObjectHandle> handle_;
};

/// True when `o` is set and not destroyed: the presence test the game uses everywhere.
inline bool IsAlive(const Object* o) {
    return o && !o->IsDestroyed();
}

}  // namespace holdout

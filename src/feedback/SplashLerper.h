// The base of every splash interpolation, and the three typed bases that hold a start and an
// end: fixed vectors, fixed rotations, or two transforms read afresh every frame.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "feedback/ISplashLerper.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SplashLerper : public ISplashLerper {
public:
    int SplashIndex() const override { return splashIndex_; }
    void SetSplashIndex(int index) override { splashIndex_ = index; }
    float Duratrion() const override { return SplashDuration(); }
    SplashLoopAction& SplashLoopEvent() override { return splashLoopEvent_; }
    SplashLerperAction& SplashStartEvent() override { return splashStartEvent_; }
    SplashLerperAction& SplashEndEvent() override { return splashEndEvent_; }

    /// Seconds.
    virtual float SplashDuration() const = 0;

private:
    int splashIndex_ = 0;
    SplashLoopAction splashLoopEvent_;
    SplashLerperAction splashStartEvent_;
    SplashLerperAction splashEndEvent_;
};

class SplashLerper_Vector3 : public SplashLerper {
public:
    SplashLerper_Vector3() = default;
    SplashLerper_Vector3(const glm::vec3& start, const glm::vec3& end) : start_(start), end_(end) {}
    const glm::vec3& Start() const { return start_; }
    const glm::vec3& End() const { return end_; }
    const glm::vec3& CurrentValue() const { return currentValue_; }

protected:
    glm::vec3 start_{0.f};
    glm::vec3 end_{0.f};
    glm::vec3 currentValue_{0.f};
};

class SplashLerper_Quaternioin : public SplashLerper {
public:
    SplashLerper_Quaternioin() = default;
    SplashLerper_Quaternioin(const glm::quat& start, const glm::quat& end) : start_(start), end_(end) {}
    const glm::quat& Start() const { return start_; }
    const glm::quat& End() const { return end_; }
    const glm::quat& CurrentValue() const { return currentValue_; }

protected:
    glm::quat start_{1.f, 0.f, 0.f, 0.f};
    glm::quat end_{1.f, 0.f, 0.f, 0.f};
    glm::quat currentValue_{1.f, 0.f, 0.f, 0.f};
};

/// Start and End are transforms; the lerpers read their values every frame. A destroyed start or
/// end counts as absent (the lerper then holds its last value).
template <class T>
class SplashLerper_Transform : public SplashLerper {
public:
    SplashLerper_Transform() = default;
    SplashLerper_Transform(Node* start, Node* end) : start_(start), end_(end) {}
    Node* Start() const { return start_.Get(); }
    Node* End() const { return end_.Get(); }
    const T& CurrentValue() const { return currentValue_; }

protected:
    Ref<Node> start_;
    Ref<Node> end_;
    T currentValue_{};
};

}  // namespace holdout

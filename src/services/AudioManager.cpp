/*
 * Routes each play request to one pool of sources per clip type, made as a child node when that
 * type is first played. The static entry points go through `instance` and give null without a
 * manager; the member Play then checks the clip and the switch before it touches a pool. The
 * switch is static, so it outlasts a manager until the next one reads the store.
 */
#include "services/AudioManager.h"

#include <cmath>

#include "core/Prefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "services/AudioSourcePool.h"

namespace holdout {

void AudioManager::OnCreate() {
    // A duplicate returns before the lines below, leaving both `instance` and the switch as they
    // were.
    if (instance && instance.Get() != this) {
        Destroy(GetNode());
        return;
    }
    instance = Ref<AudioManager>(this);
    soundOn_ = Prefs::GetInt("Sound", 1) == 1;
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live manager.
    if (instance.Unchecked() == this) instance.Reset();
}

void AudioManager::SetSoundOn(bool on) {
    soundOn_ = on;
    if (!on)
        if (AudioManager* manager = instance.Get())
            for (auto& [type, pool] : manager->Sources)
                if (AudioSourcePool* p = pool.Get()) p->StopAll();
    // Raised last: subscribers that start a sound on switching on already pass the check in Play,
    // and on switching off the pools have been stopped.
    if (SoundSwitched.HasSubscribers()) SoundSwitched.Invoke(on);
}

AudioSourcePool* AudioManager::Pool(ClipType type) {
    AudioManager* manager = instance.Get();
    if (!manager) return nullptr;
    auto it = manager->Sources.find(type);
    return it == manager->Sources.end() ? nullptr : it->second.Get();
}

AudioSourcePool* AudioManager::SpawnPool(ClipType type) {
    Node* child = Node::Create(ClipTypeName(type), GetNode());
    auto* pool = child->AddComponent<AudioSourcePool>();
    Sources[type] = Ref<AudioSourcePool>(pool);
    return pool;
}

AudioSource* AudioManager::Play(AudioClip* clip, ClipType type, float volume, bool loop) {
    if (!clip || !soundOn_) return nullptr;
    auto it = Sources.find(type);
    AudioSourcePool* pool = it == Sources.end() ? nullptr : it->second.Get();
    // A missing entry and a reference that gives null are treated alike; SpawnPool overwrites the
    // entry.
    if (!pool) pool = SpawnPool(type);
    return pool->Play(clip, volume, loop);
}

AudioSource* AudioManager::PlayClip(AudioClip* targetClip, ClipType clipType, float volume, bool loop) {
    AudioManager* manager = instance.Get();
    return manager ? manager->Play(targetClip, clipType, volume, loop) : nullptr;
}

AudioSource* AudioManager::PlayClip(AudioClip* targetClip, ClipType clipType, const Vec3& playPos,
                                    float volume, bool loop) {
    AudioManager* manager = instance.Get();
    if (!manager || !manager->IsInArea(playPos)) return nullptr;
    return manager->Play(targetClip, clipType, volume, loop);
}

Vec3 AudioManager::AreaCentre(const Node& listener) {
    // The listener rides on the camera, well behind and above the player: the rectangle is
    // centred on the ground the middle of the screen shows, where the camera's view meets it.
    const Vec3 at = listener.Position();
    const Vec3 forward = listener.Forward();
    // A level or rising view has no usable ground point, and a nearly level one would throw the
    // centre far away. Otherwise, height 10 with forward.y -0.5 gives a factor of 20, and 10 + 20
    // * -0.5 lands on y = 0.
    if (forward.y > -0.05f || at.y <= 0.f) return at;
    return at + forward * (at.y / -forward.y);
}

bool AudioManager::IsInArea(const Vec3& position) const {
    // A positioned sound is heard when it happens inside the rectangle round what the screen
    // shows, not outside it.
    AudioListener* listener = AudioListener::Main();
    if (!listener) return false;
    const Vec3 at = AreaCentre(*listener->GetNode());
    // Height is ignored and the edges are outside: a width of 30 accepts x offsets below 15.
    return std::abs(position.x - at.x) < ListenerArea.x * 0.5f &&
           std::abs(position.z - at.z) < ListenerArea.y * 0.5f;
}

void AudioManager::StopSource(ClipType type, AudioSource* source) {
    if (!source || !source->Loop()) return;
    source->Stop();
    // `type` alone picks the pool, so it must be the type the source was played with.
    if (AudioSourcePool* pool = Pool(type)) pool->GiveBack(source);
}

void AudioManager::Describe(Schema<AudioManager>& s) {
    s.Field("ListenerArea", &AudioManager::ListenerArea);
}

}  // namespace holdout

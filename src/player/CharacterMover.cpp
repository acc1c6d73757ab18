/*
 * Each frame turns the stored flag, direction and speed into one velocity and hands it to the
 * inherited Move, for the Rigidbody fetched in OnCreate.
 */
#include "player/CharacterMover.h"

#include "platform/physics/Rigidbody.h"

namespace holdout {

void CharacterMover::OnCreate() {
    m_Rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

void CharacterMover::Update() {
    Rigidbody* body = m_Rigidbody.Get();
    if (!body) return;
    // Standing still also goes through Move: a skipped call would leave the body gliding at its
    // last velocity.
    if (canMove)
        Move(body, direction * linearSpeed);
    else
        Move(body, Vec3Zero);
}

void CharacterMover::Describe(Schema<CharacterMover>& s) {
    s.Base<Mover>().Field("movingBody", &CharacterMover::movingBody);
}

}  // namespace holdout

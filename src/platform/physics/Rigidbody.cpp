/*
 * Gathers forces, velocity changes and a pending move between fixed steps and consumes them in
 * Step, which updates the velocity first and then moves the transform with the new value.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

// The lower limit keeps the divisions by mass away from zero.
void Rigidbody::SetMass(float m) { mass_ = std::isfinite(m) ? std::max(m, 1e-7f) : 1.f; }
void Rigidbody::SetDrag(float d) { drag_ = std::isfinite(d) ? std::max(d, 0.f) : 0.f; }

void Rigidbody::SetVelocity(Vec3 v) {
    if (Finite(v)) velocity_ = v;
}

Vec3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Finite(force)) return; // a bad force is dropped rather than poisoning the body
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        // Step divides by the mass again, which cancels this factor as long as the mass stays the
        // same until then.
        force_ += force * mass_;
        break;
    case ForceMode::Impulse:
        // With mass 2 and a step of 0.02, an impulse of 10 adds 5 to the velocity, a Force of 10
        // only 0.1.
        velocityKick_ += force / mass_;
        break;
    case ForceMode::VelocityChange:
        velocityKick_ += force;
        break;
    }
}

void Rigidbody::MovePosition(Vec3 position) {
    if (!Finite(position)) return;
    move_ = position;
    hasMove_ = true;
}

void Rigidbody::Step(float dt, Vec3 gravity) {
    if (!isKinematic_) {
        Vec3 acc = force_ / mass_;
        if (useGravity_) acc += gravity;
        velocity_ += acc * dt + velocityKick_;
        // Dividing slows the body without reversing it, however large the drag: velocity 10 with
        // drag 1 and dt 0.02 becomes 9.80.
        if (drag_ > 0) velocity_ *= 1.f / (1.f + drag_ * dt);
    }
    // Cleared for kinematic bodies too, so nothing stored up acts once they become dynamic.
    force_ = Vec3(0);
    velocityKick_ = Vec3(0);
    if (hasMove_) {
        transform()->SetPosition(move_);
        hasMove_ = false;
    } else if (!isKinematic_ && velocity_ != Vec3(0)) {
        transform()->SetPosition(transform()->position() + velocity_ * dt);
    }
}

void Rigidbody::EngineEnable() { gameObject()->world().Service<PhysicsService>().Register(this); }

void Rigidbody::EngineDisable() {
    if (auto* s = gameObject()->world().FindService<PhysicsService>()) s->Unregister(this);
}

} // namespace engine

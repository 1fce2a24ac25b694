// A rigid body: mass, velocity, forces and moves, integrated on the physics fixed step
// (Clock::fixedDeltaTime, 0.02 s by default) by the physics service.
//
// Each fixed step: the forces added since the last step act for the step (then are cleared),
// the velocity changes by them (and gravity when useGravity is on, drag after), and the body
// moves by its velocity — or, when MovePosition was called, goes to that position instead,
// keeping its velocity. Bodies do not collide with each other. A kinematic body only follows
// MovePosition. The body moves its object's transform in world space.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace engine {

enum class ForceMode {
    Force,          // mass x distance / s^2, spread over the step
    Acceleration,   // distance / s^2, whatever the mass
    Impulse,        // mass x distance / s, at once
    VelocityChange, // distance / s, at once
};

class Rigidbody : public Component {
public:
    float mass() const { return mass_; }
    void SetMass(float m);
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(Vec3 v);
    float drag() const { return drag_; }
    void SetDrag(float d);
    // Off by default: the game's bodies are brushes moved by hand.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on) { isKinematic_ = on; }

    Vec3 position() const;
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Goes to the position on the next fixed step.
    void MovePosition(Vec3 position);
    bool hasPendingMove() const { return hasMove_; }

    // One fixed step (the physics service calls it).
    void Step(float dt, Vec3 gravity);

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    float mass_ = 1;
    float drag_ = 0;
    bool useGravity_ = false;
    bool isKinematic_ = false;
    Vec3 velocity_{0};
    Vec3 force_{0};        // forces and accelerations x mass, until the next step
    Vec3 velocityKick_{0}; // impulses / mass and velocity changes
    bool hasMove_ = false;
    Vec3 move_{0};
};

} // namespace engine

#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"

namespace engine {
namespace {

constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

}  // namespace

void ParticleSystem::Register(TypeRegistry& registry) {
    registry.Add<ParticleSystem>("ParticleSystem")
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear)
        .Operation("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::WriteState(nlohmann::json& state) const {
    state["particleCount"] = ParticleCount();
    state["isPlaying"] = playing_;
}

void ParticleSystem::OnCreate() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitDebt_ = 0.0;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    if (!seeded_) {
        // Seeded at the first birth, after the scene file has set randomSeed.
        random_.Seed(static_cast<std::uint64_t>(randomSeed));
        seeded_ = true;
    }
    // A direction inside the cone: tilt away from up, then turn about it.
    float tilt = random_.Range(0.0f, std::max(spreadAngle, 0.0f));
    float turn = random_.Range(0.0f, 360.0f);
    Vec3 local =
        Quat::AngleAxis(turn, Vec3::Up()) * (Quat::AngleAxis(tilt, Vec3::Right()) * Vec3::Up());
    Particle particle;
    particle.Position = Owner().Position();
    particle.Velocity = Owner().TransformDirection(local) * startSpeed;
    particle.Color = startColor;
    particle.Size = startSize;
    particle.Lifetime = startLifetime;
    particles_.push_back(particle);
}

void ParticleSystem::Advance(float seconds) {
    Vec3 pull = kGravity * gravityModifier * seconds;
    // Every particle moves first; the ones whose time is up are counted on the way.
    std::size_t dead = 0;
    std::size_t lastDead = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& particle = particles_[i];
        particle.Age += seconds;
        particle.Velocity += pull;
        particle.Position += particle.Velocity * seconds;
        if (particle.Age >= particle.Lifetime) {
            ++dead;
            lastDead = i;
        }
    }
    if (dead == 0) return;
    // Particles are born in order and usually live equally long, so the dead ones are the
    // oldest, at the front: one block move closes them up. Otherwise the survivors close up
    // in their order.
    if (lastDead + 1 == dead) {
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(dead));
    } else {
        std::erase_if(particles_, [](const Particle& p) { return p.Age >= p.Lifetime; });
    }
}

void ParticleSystem::OnFrame() {
    float seconds = GetTime().deltaTime;
    if (seconds <= 0.0f) return;
    Advance(seconds);
    if (!playing_ || rateOverTime <= 0.0f) return;
    emitDebt_ += static_cast<double>(rateOverTime) * seconds;
    // A little slack, so that rounding in the frame lengths never holds a birth a frame back.
    int births = static_cast<int>(std::floor(emitDebt_ + 1e-6));
    emitDebt_ -= births;
    Emit(births);
}

}  // namespace engine

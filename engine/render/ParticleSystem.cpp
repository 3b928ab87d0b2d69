#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Float4.h"
#include "engine/math/Quat.h"

namespace engine {
namespace {

constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

/// Up tilted by `degrees` about x: AboutUnitAxis(degrees, Right) * Up, bit for bit, without the
/// general product's terms that only add zeros. With s the half angle's sine and c its cosine
/// (both finite) the product's zero terms leave x at +0, y at 1 - s * t and z at 0 + t * c,
/// where t = (s - 0 * s) * 2; a NaN or infinite angle takes the general product.
Vec3 TiltedUp(float degrees) {
    Quat tilt = Quat::AboutUnitAxis(degrees, Vec3::Right());  // (s, 0 * s, 0 * s, c)
    if (!std::isfinite(tilt.x) || !std::isfinite(tilt.w)) return tilt * Vec3::Up();
    float twiceSine = (tilt.x - tilt.y) * 2.0f;
    return {0.0f, 1.0f - tilt.x * twiceSine, 0.0f + twiceSine * tilt.w};
}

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
    blocks_.clear();
    first_ = 0;
    count_ = 0;
    steady_ = 0;
    shortestLifetime_ = Block::kEndless;
    particlesStale_ = true;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::Particles() const {
    if (particlesStale_) {
        particles_.clear();
        for (std::size_t i = first_; i < first_ + count_; ++i) particles_.push_back(Read(i));
        particlesStale_ = false;
    }
    return particles_;
}

ParticleSystem::Particle ParticleSystem::Read(std::size_t index) const {
    const Block& block = blocks_[index / Block::kLanes];
    std::size_t lane = index % Block::kLanes;
    Particle particle;
    particle.Position = {block.px[lane], block.py[lane], block.pz[lane]};
    particle.Velocity = {block.vx[lane], block.vy[lane], block.vz[lane]};
    particle.Color = block.color[lane];
    particle.Size = block.size[lane];
    particle.Age = block.age[lane];
    particle.Lifetime = block.lifetime[lane];
    return particle;
}

void ParticleSystem::Write(std::size_t index, const Particle& particle) {
    Block& block = blocks_[index / Block::kLanes];
    std::size_t lane = index % Block::kLanes;
    block.px[lane] = particle.Position.x;
    block.py[lane] = particle.Position.y;
    block.pz[lane] = particle.Position.z;
    block.vx[lane] = particle.Velocity.x;
    block.vy[lane] = particle.Velocity.y;
    block.vz[lane] = particle.Velocity.z;
    block.color[lane] = particle.Color;
    block.size[lane] = particle.Size;
    block.age[lane] = particle.Age;
    block.lifetime[lane] = particle.Lifetime;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(count_) >= maxParticles) return;
    if (!seeded_) {
        // Seeded at the first birth, after the scene file has set randomSeed.
        random_.Seed(static_cast<std::uint64_t>(randomSeed));
        seeded_ = true;
    }
    // A direction inside the cone: tilt away from up, then turn about it.
    float tilt = random_.Range(0.0f, std::max(spreadAngle, 0.0f));
    float turn = random_.Range(0.0f, 360.0f);
    // The turns as Quat's own q * v, on lanes (the same operations, bit for bit).
    Float4 local = RotateLanes(Lanes(Quat::AboutUnitAxis(turn, Vec3::Up())), Lanes(TiltedUp(tilt)));
    const SceneObject& emitter = Owner();
    std::uint64_t stamp = emitter.WorldPoseStamp();
    if (!emitterPose_.known || emitterPose_.stamp != stamp) {
        // Position() and Rotation() in one walk up the parents.
        Vec3 lossyScale;
        emitter.WorldPose(emitterPose_.position, emitterPose_.rotation, lossyScale);
        emitterPose_.known = true;
        emitterPose_.stamp = stamp;
    }
    Particle particle;
    particle.Position = emitterPose_.position;
    // TransformDirection
    particle.Velocity = ToVec3(RotateLanes(Lanes(emitterPose_.rotation), local) * startSpeed);
    particle.Color = startColor;
    particle.Size = startSize;
    particle.Lifetime = startLifetime;
    // A NaN lifetime never ends and needs no place in the bound; a bound left NaN only makes
    // every frame look.
    if (!(startLifetime >= shortestLifetime_)) shortestLifetime_ = startLifetime;
    std::size_t index = first_ + count_;
    if (index / Block::kLanes >= blocks_.size()) blocks_.emplace_back();
    Write(index, particle);
    ++count_;
    particlesStale_ = true;
}

namespace {

constexpr std::uint32_t kPositiveZero = 0x00000000u;
constexpr std::uint32_t kNegativeZero = 0x80000000u;

std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

void ParticleSystem::Advance(float seconds) {
    if (count_ == 0) return;
    Vec3 pull = kGravity * gravityModifier * seconds;
    // Without gravity the pull is (+0, -0, +0). Adding -0 changes nothing and adding +0 only
    // turns a -0 into +0, so a particle that has moved once under such a pull keeps its
    // velocity bit for bit: those ("steady") skip the velocity update.
    bool noPull = Bits(pull.x) == kPositiveZero && Bits(pull.y) == kNegativeZero &&
                  Bits(pull.z) == kPositiveZero;
    // The oldest particle is never younger than any other (each age is a sum of the same frame
    // lengths, the older one's over more frames, and rounding keeps the order): while it stays
    // below the shortest lifetime, nobody dies this frame and nobody needs a look.
    const Block& oldest = blocks_[first_ / Block::kLanes];
    bool deathsPossible = !(oldest.age[first_ % Block::kLanes] + seconds < shortestLifetime_);
    std::size_t firstBlock = first_ / Block::kLanes;
    std::size_t steadyEnd = noPull ? (first_ + steady_) / Block::kLanes : firstBlock;
    std::size_t end = (first_ + count_ + Block::kLanes - 1) / Block::kLanes;
    std::size_t dead = 0;
    if (deathsPossible) {
        dead += MoveBlocks<false, true>(firstBlock, steadyEnd, seconds, pull);
        dead += MoveBlocks<true, true>(steadyEnd, end, seconds, pull);
    } else {
        MoveBlocks<false, false>(firstBlock, steadyEnd, seconds, pull);
        MoveBlocks<true, false>(steadyEnd, end, seconds, pull);
    }
    particlesStale_ = true;
    if (dead > 0) DropDead(dead);
    // A sum is -0 only when both terms are: after a pull with no -0 across, no x or z velocity
    // is -0 any more (the y velocity matters only under a +0 pull, which is not "no pull").
    bool settles = Bits(pull.x) != kNegativeZero && Bits(pull.z) != kNegativeZero;
    steady_ = settles ? count_ : 0;
}

template <bool kPull, bool kCountDeaths>
std::size_t ParticleSystem::MoveBlocks(std::size_t from, std::size_t to, float seconds, Vec3 pull) {
    // Whole blocks, unused lanes included: the same operations on every lane, which compilers
    // turn into vector instructions. Unused lanes are never read and never die.
    std::size_t dying[Block::kLanes] = {};
    for (std::size_t b = from; b < to; ++b) {
        Block& block = blocks_[b];
        for (std::size_t lane = 0; lane < Block::kLanes; ++lane) {
            block.age[lane] += seconds;
            if constexpr (kPull) {
                block.vx[lane] += pull.x;
                block.vy[lane] += pull.y;
                block.vz[lane] += pull.z;
            }
            block.px[lane] += block.vx[lane] * seconds;
            block.py[lane] += block.vy[lane] * seconds;
            block.pz[lane] += block.vz[lane] * seconds;
            if constexpr (kCountDeaths) {
                dying[lane] += block.age[lane] >= block.lifetime[lane];  // a NaN age never ends
            }
        }
    }
    return dying[0] + dying[1] + dying[2] + dying[3];
}

void ParticleSystem::DropDead(std::size_t dead) {
    auto isDead = [&](std::size_t index) {
        const Block& block = blocks_[index / Block::kLanes];
        std::size_t lane = index % Block::kLanes;
        return block.age[lane] >= block.lifetime[lane];
    };
    // Particles are born in order and usually live equally long, so the dead ones are the
    // oldest, at the front: they just leave. Otherwise the survivors close up in their order.
    std::size_t end = first_ + count_;
    std::size_t front = first_;
    while (front < end && isDead(front)) Retire(front++);
    std::size_t kept = front;
    if (front - first_ < dead) {
        for (std::size_t index = front; index < end; ++index) {
            if (isDead(index)) continue;
            if (kept != index) Write(kept, Read(index));
            ++kept;
        }
        for (std::size_t index = kept; index < end; ++index) Retire(index);
    } else {
        kept = end;
    }
    first_ = front;
    count_ = kept - front;
    if (count_ == 0) {
        blocks_.clear();
        first_ = 0;
        shortestLifetime_ = Block::kEndless;
        return;
    }
    blocks_.resize((first_ + count_ + Block::kLanes - 1) / Block::kLanes);
    // Emptied blocks in front leave together once they are as many as the others: moving the
    // live blocks down after every emptied one would copy them all each time.
    std::size_t emptyBlocks = first_ / Block::kLanes;
    if (emptyBlocks > 0 && emptyBlocks * 2 >= blocks_.size()) {
        blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(emptyBlocks));
        first_ -= emptyBlocks * Block::kLanes;
    }
}

void ParticleSystem::Retire(std::size_t index) {
    blocks_[index / Block::kLanes].lifetime[index % Block::kLanes] = Block::kEndless;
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

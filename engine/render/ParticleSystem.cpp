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

constexpr std::uint32_t kPositiveZero = 0x00000000u;
constexpr std::uint32_t kNegativeZero = 0x80000000u;

std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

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
    serialBase_ = NextSerial();
    blocks_.clear();
    first_ = 0;
    count_ = 0;
    counting_ = true;
    stepKnown_ = false;
    ForgetTheDead();
    pendingMoves_.clear();
    steadyBefore_ = 0;
    shortestLifetime_ = Block::kEndless;
    particlesStale_ = true;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::Particles() const {
    if (particlesStale_) {
        Sync();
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
    particle.Age = AgeOf(index);
    particle.Lifetime = block.lifetime[lane];
    return particle;
}

void ParticleSystem::WriteMotion(std::size_t index, Vec3 position, Vec3 velocity) const {
    Block& block = blocks_[index / Block::kLanes];
    std::size_t lane = index % Block::kLanes;
    block.px[lane] = position.x;
    block.py[lane] = position.y;
    block.pz[lane] = position.z;
    block.vx[lane] = velocity.x;
    block.vy[lane] = velocity.y;
    block.vz[lane] = velocity.z;
}

void ParticleSystem::Write(std::size_t index, const Particle& particle) {
    WriteMotion(index, particle.Position, particle.Velocity);
    Block& block = blocks_[index / Block::kLanes];
    std::size_t lane = index % Block::kLanes;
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
    const SceneObject& emitter = Owner();
    std::uint64_t stamp = emitter.WorldPoseStamp();
    if (!emitterPose_.known || emitterPose_.stamp != stamp) {
        // Position() and Rotation() in one walk up the parents.
        Vec3 lossyScale;
        emitter.WorldPose(emitterPose_.position, emitterPose_.rotation, lossyScale);
        emitterPose_.known = true;
        emitterPose_.stamp = stamp;
    }
    // The direction waits for Sync; what it takes from this moment is kept.
    pendingBirths_.push_back({NextSerial(), emitterPose_.position, emitterPose_.rotation,
                              startSpeed, std::max(spreadAngle, 0.0f)});
    // A NaN lifetime never ends and needs no place in the bound; a bound left NaN only makes
    // every frame look.
    if (!(startLifetime >= shortestLifetime_)) shortestLifetime_ = startLifetime;
    if (counting_) {
        if (count_ == 0) {
            lifetime_ = startLifetime;
        } else if (Bits(startLifetime) != Bits(lifetime_)) {
            StopCounting();
        }
    }
    std::size_t index = first_ + count_;
    if (index / Block::kLanes >= blocks_.size()) blocks_.emplace_back();
    Block& block = blocks_[index / Block::kLanes];
    std::size_t lane = index % Block::kLanes;
    block.color[lane] = startColor;
    block.size[lane] = startSize;
    block.age[lane] = 0.0f;
    block.lifetime[lane] = startLifetime;
    block.born[lane] = frame_;
    ++count_;
    particlesStale_ = true;
}

void ParticleSystem::MakeBirth(const PendingBirth& birth) const {
    // A direction inside the cone: tilt away from up, then turn about it.
    float tilt = random_.Range(0.0f, birth.spread);
    float turn = random_.Range(0.0f, 360.0f);
    // The turns as Quat's own q * v, on lanes (the same operations, bit for bit).
    Float4 local = RotateLanes(Lanes(Quat::AboutUnitAxis(turn, Vec3::Up())), Lanes(TiltedUp(tilt)));
    // TransformDirection
    Vec3 velocity = ToVec3(RotateLanes(Lanes(birth.rotation), local) * birth.speed);
    WriteMotion(birth.serial - serialBase_, birth.position, velocity);
}

float ParticleSystem::AgeOf(std::size_t index) const {
    const Block& block = blocks_[index / Block::kLanes];
    std::size_t lane = index % Block::kLanes;
    return counting_ ? stepAges_[frame_ - block.born[lane]] : block.age[lane];
}

bool ParticleSystem::CountsAFrameOf(float seconds) {
    if (!stepKnown_) {
        // The first frame since the system was empty: every live particle is 0 old.
        if (Bits(seconds) != Bits(step_)) stepAges_.assign(1, 0.0f);
        step_ = seconds;
        stepKnown_ = true;
    }
    const Block& oldest = blocks_[first_ / Block::kLanes];
    return Bits(seconds) == Bits(step_) &&
           frame_ - oldest.born[first_ % Block::kLanes] < kMaxCountedFrames;
}

void ParticleSystem::StopCounting() {
    for (std::size_t index = first_; index < first_ + count_; ++index) {
        blocks_[index / Block::kLanes].age[index % Block::kLanes] = AgeOf(index);
    }
    counting_ = false;
}

void ParticleSystem::AdvanceCounted() {
    ++frame_;
    const Block& oldest = blocks_[first_ / Block::kLanes];
    std::size_t oldestFrames = frame_ - oldest.born[first_ % Block::kLanes];
    while (stepAges_.size() <= oldestFrames) stepAges_.push_back(stepAges_.back() + step_);
    // Everyone lives equally long and the older are never younger: the dead are in front.
    std::size_t dead = 0;
    for (std::size_t index = first_; index < first_ + count_; ++index, ++dead) {
        if (!(AgeOf(index) >= lifetime_)) break;  // a NaN age never ends
    }
    if (dead > 0) {
        DropDead(dead);
        ForgetTheDead();
    }
}

void ParticleSystem::Advance(float seconds) {
    if (count_ == 0) return;
    pendingMoves_.push_back({NextSerial(), seconds, kGravity * gravityModifier * seconds});
    particlesStale_ = true;
    if (counting_ && !CountsAFrameOf(seconds)) StopCounting();
    if (counting_) {
        AdvanceCounted();
        if (pendingMoves_.size() >= kMaxPendingMoves) Sync();
        return;
    }
    // The oldest particle is never younger than any other (each age is a sum of the same frame
    // lengths, the older one's over more frames, and rounding keeps the order): while it stays
    // below the shortest lifetime, nobody dies this frame and nobody needs a look.
    const Block& oldest = blocks_[first_ / Block::kLanes];
    bool deathsPossible = !(oldest.age[first_ % Block::kLanes] + seconds < shortestLifetime_);
    std::size_t firstBlock = first_ / Block::kLanes;
    std::size_t end = (first_ + count_ + Block::kLanes - 1) / Block::kLanes;
    if (!deathsPossible) {
        AgeBlocks<false>(firstBlock, end, seconds);
    } else if (std::size_t dead = AgeBlocks<true>(firstBlock, end, seconds); dead > 0) {
        DropDead(dead);
        ForgetTheDead();
    }
    if (pendingMoves_.size() >= kMaxPendingMoves) Sync();
}

template <bool kCountDeaths>
std::size_t ParticleSystem::AgeBlocks(std::size_t from, std::size_t to, float seconds) {
    // Whole blocks, unused lanes included: the same operation on every lane, which compilers
    // turn into vector instructions. Unused lanes are never read and never die.
    std::uint32_t dying[Block::kLanes] = {};
    for (std::size_t b = from; b < to; ++b) {
        Block& block = blocks_[b];
        for (std::size_t lane = 0; lane < Block::kLanes; ++lane) {
            block.age[lane] += seconds;
            if constexpr (kCountDeaths) {
                dying[lane] += block.age[lane] >= block.lifetime[lane];  // a NaN age never ends
            }
        }
    }
    return dying[0] + dying[1] + dying[2] + dying[3];
}

template <bool kPull>
void ParticleSystem::MoveBlocks(std::size_t from, std::size_t to, float seconds, Vec3 pull) const {
    // Whole blocks, as AgeBlocks. Lanes of particles born later are moved too and then
    // written over by their birth.
    for (std::size_t b = from; b < to; ++b) {
        Block& block = blocks_[b];
        for (std::size_t lane = 0; lane < Block::kLanes; ++lane) {
            if constexpr (kPull) {
                block.vx[lane] += pull.x;
                block.vy[lane] += pull.y;
                block.vz[lane] += pull.z;
            }
            block.px[lane] += block.vx[lane] * seconds;
            block.py[lane] += block.vy[lane] * seconds;
            block.pz[lane] += block.vz[lane] * seconds;
        }
    }
}

void ParticleSystem::ApplyMove(const PendingMove& move) const {
    if (move.bornBefore > serialBase_ + first_) {
        std::size_t end = move.bornBefore - serialBase_;  // the storage index after the last
        // Without gravity the pull is (+0, -0, +0). Adding -0 changes nothing and adding +0
        // only turns a -0 into +0, so a particle that has moved once under such a pull keeps
        // its velocity bit for bit: those ("steady") skip the velocity update.
        const Vec3 pull = move.pull;
        bool noPull = Bits(pull.x) == kPositiveZero && Bits(pull.y) == kNegativeZero &&
                      Bits(pull.z) == kPositiveZero;
        std::size_t firstBlock = first_ / Block::kLanes;
        std::size_t endBlock = (end + Block::kLanes - 1) / Block::kLanes;
        std::size_t steadyEnd = std::clamp(steadyBefore_, serialBase_ + first_, move.bornBefore);
        std::size_t steadyBlock = noPull ? (steadyEnd - serialBase_) / Block::kLanes : firstBlock;
        MoveBlocks<false>(firstBlock, steadyBlock, move.seconds, pull);
        MoveBlocks<true>(steadyBlock, endBlock, move.seconds, pull);
    }
    // A sum is -0 only when both terms are: after a pull with no -0 across, no x or z velocity
    // is -0 any more (the y velocity matters only under a +0 pull, which is not "no pull").
    bool settles = Bits(move.pull.x) != kNegativeZero && Bits(move.pull.z) != kNegativeZero;
    steadyBefore_ = settles ? move.bornBefore : 0;
}

void ParticleSystem::Sync() const {
    // Births and frames in the order they came: a birth before the motions after it.
    auto birth = pendingBirths_.begin();
    for (const PendingMove& move : pendingMoves_) {
        for (; birth != pendingBirths_.end() && birth->serial < move.bornBefore; ++birth)
            MakeBirth(*birth);
        ApplyMove(move);
    }
    for (; birth != pendingBirths_.end(); ++birth) MakeBirth(*birth);
    pendingBirths_.clear();
    pendingMoves_.clear();
}

void ParticleSystem::ForgetTheDead() {
    std::size_t firstLive = serialBase_ + first_;
    while (!pendingBirths_.empty() && pendingBirths_.front().serial < firstLive) {
        random_.Discard(2);  // the draws MakeBirth would have taken
        pendingBirths_.pop_front();
    }
    // A motion that moved only the dead leaves no steady particle behind either.
    while (!pendingMoves_.empty() && pendingMoves_.front().bornBefore <= firstLive) {
        pendingMoves_.pop_front();
        steadyBefore_ = 0;
    }
}

void ParticleSystem::DropDead(std::size_t dead) {
    auto isDead = [&](std::size_t index) {
        return AgeOf(index) >= blocks_[index / Block::kLanes].lifetime[index % Block::kLanes];
    };
    // Particles are born in order and usually live equally long, so the dead ones are the
    // oldest, at the front: they just leave. Otherwise the survivors close up in their order.
    std::size_t end = first_ + count_;
    std::size_t front = first_;
    while (front < end && isDead(front)) Retire(front++);
    std::size_t kept = front;
    bool allSteady = false;
    if (front - first_ < dead) {
        // Survivors move down: their positions and velocities go with them, so they must be
        // worked out first (and their serials change, which nothing pending refers to then).
        Sync();
        allSteady = steadyBefore_ >= NextSerial();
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
    if (allSteady) steadyBefore_ = NextSerial();
    if (count_ == 0) {
        serialBase_ += first_;
        blocks_.clear();
        first_ = 0;
        shortestLifetime_ = Block::kEndless;
        counting_ = true;
        stepKnown_ = false;
        return;
    }
    blocks_.resize((first_ + count_ + Block::kLanes - 1) / Block::kLanes);
    // Emptied blocks in front leave together once they are as many as the others: moving the
    // live blocks down after every emptied one would copy them all each time.
    std::size_t emptyBlocks = first_ / Block::kLanes;
    if (emptyBlocks > 0 && emptyBlocks * 2 >= blocks_.size()) {
        blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(emptyBlocks));
        first_ -= emptyBlocks * Block::kLanes;
        serialBase_ += emptyBlocks * Block::kLanes;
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/services/Random.h"

namespace engine {

class TypeRegistry;

/// A simple particle emitter; the backend draws its particles as camera-facing squares.
///
/// While playing it emits `rateOverTime` particles per second of game time from the object's
/// position, each moving at `startSpeed` along the object's up (+y) turned by a random angle of
/// up to `spreadAngle` degrees, for `startLifetime` seconds. A particle takes `startColor` and
/// `startSize` when it is born: changing them later changes only the particles born after.
/// Particles live in world space, so moving the object leaves the older ones behind.
///
/// The particles move in the frame hook (OnFrame) with the scaled frame length, so a paused
/// game holds them still and headless tests can count them. Each system draws from its own
/// generator (seeded by `randomSeed`), so particles never change the game's random numbers.
///
/// Only ages, lifetimes and counts are kept up to date every frame. Birth directions and the
/// motion are worked out when somebody asks for `Particles()` (the drawing does every frame, a
/// headless run never does), replaying the same operations in the same order: the numbers
/// are the same bit for bit whenever they are read, and particles that die unseen cost only
/// their two draws from the generator.
class ParticleSystem : public Component {
public:
    /// One live particle.
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        Rgba Color;
        float Size = 0.0f;
        /// Seconds since birth, and the seconds it lives in all.
        float Age = 0.0f;
        float Lifetime = 0.0f;
    };

    Rgba startColor = Rgba::White();
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.25f;
    /// Particles per second while playing.
    float rateOverTime = 10.0f;
    /// Half angle of the emission cone around the object's up, degrees.
    float spreadAngle = 20.0f;
    /// Multiplies the world gravity (0, -9.81, 0) acting on the particles.
    float gravityModifier = 0.0f;
    /// Births beyond this many live particles are skipped.
    int maxParticles = 500;
    /// Starts playing when the component is created.
    bool playOnAwake = true;
    int randomSeed = 1;

    /// Registers "ParticleSystem" with its settings and the operations Play, Stop, Clear and
    /// Emit(count).
    static void Register(TypeRegistry& registry);

    /// Starts (or keeps) emitting over time.
    void Play();
    /// Stops emitting; the live particles play out their lifetime.
    void Stop();
    /// Removes every live particle at once.
    void Clear();
    /// Emits `count` particles now, playing or not (negative counts emit none).
    void Emit(int count);
    bool IsPlaying() const { return playing_; }

    /// The live particles, oldest first. Made from the system's own storage when asked for
    /// after a change; valid until the next change (a frame, Emit or Clear).
    const std::vector<Particle>& Particles() const;
    int ParticleCount() const { return static_cast<int>(count_); }

    void OnCreate() override;
    /// `particleCount` and `isPlaying`.
    void WriteState(nlohmann::json& state) const override;
    void OnFrame() override;

private:
    /// Four particles field by field, so that moving them takes one vector operation per
    /// field. Particle i of the storage is lane i % 4 of block i / 4. Unused lanes (in front of
    /// the oldest particle or after the youngest) have an endless lifetime: they never die.
    struct Block {
        static constexpr std::size_t kLanes = 4;
        static constexpr float kEndless = std::numeric_limits<float>::infinity();
        float px[kLanes] = {}, py[kLanes] = {}, pz[kLanes] = {};
        float vx[kLanes] = {}, vy[kLanes] = {}, vz[kLanes] = {};
        float age[kLanes] = {};  // while ages are counted: the age at the count's end
        float lifetime[kLanes] = {kEndless, kEndless, kEndless, kEndless};
        std::uint64_t born[kLanes] = {};  // the frame of birth (frame_ then)
        float size[kLanes] = {};
        Rgba color[kLanes];
    };

    /// A birth whose direction is not worked out yet: what it takes from the moment of birth.
    struct PendingBirth {
        std::size_t serial;
        Vec3 position;
        Quat rotation;
        float speed;
        float spread;  // never negative
    };
    /// A frame's motion not applied yet: the particles born before `bornBefore` (a serial)
    /// moved by `seconds` under `pull`.
    struct PendingMove {
        std::size_t bornBefore;
        float seconds;
        Vec3 pull;
    };
    /// First in, first out, in one vector: leaving the front moves an index, and the room in
    /// front is taken back once it is half of all (no allocation once the vector has grown).
    template <class T>
    class Queue {
    public:
        bool empty() const { return head_ == items_.size(); }
        std::size_t size() const { return items_.size() - head_; }
        const T& front() const { return items_[head_]; }
        auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
        auto end() const { return items_.end(); }
        void push_back(const T& item) { items_.push_back(item); }
        void pop_front() {
            if (++head_ == items_.size()) {
                clear();
            } else if (head_ >= 64 && head_ * 2 >= items_.size()) {
                items_.erase(items_.begin(), begin());
                head_ = 0;
            }
        }
        void clear() {
            items_.clear();
            head_ = 0;
        }

    private:
        std::vector<T> items_;
        std::size_t head_ = 0;
    };
    /// A frame's motion is replayed at the latest after this many frames (it bounds the memory
    /// of particles that live long and are never looked at).
    static constexpr std::size_t kMaxPendingMoves = 1024;

    void EmitOne();
    /// Ages every particle by `seconds`, dropping those whose time is up, and keeps the motion
    /// for later.
    void Advance(float seconds);
    /// Whether the ages can still be counted after a frame of `seconds`.
    bool CountsAFrameOf(float seconds);
    /// Writes every live particle's counted age into its lane: from now on the lanes age.
    void StopCounting();
    /// The frame of Advance while ages are counted.
    void AdvanceCounted();
    float AgeOf(std::size_t index) const;
    /// Ages blocks [from, to) and, with kCountDeaths, counts the lanes whose time is up (0
    /// without).
    template <bool kCountDeaths>
    std::size_t AgeBlocks(std::size_t from, std::size_t to, float seconds);
    /// Moves blocks [from, to) by `seconds`, and their velocity by `pull` first with kPull.
    template <bool kPull>
    void MoveBlocks(std::size_t from, std::size_t to, float seconds, Vec3 pull) const;
    /// Works out every pending birth and motion, in the order they happened.
    void Sync() const;
    void ApplyMove(const PendingMove& move) const;
    void MakeBirth(const PendingBirth& birth) const;
    /// Forgets the pending births and motions of particles that are gone; the births' draws
    /// are still taken from the generator, so later births see the same numbers.
    void ForgetTheDead();
    /// The serial the next birth gets (serials count births and never go back).
    std::size_t NextSerial() const { return serialBase_ + first_ + count_; }
    /// Drops the particles whose time is up, about `dead` of them (at least as many as there
    /// are); the others keep their order.
    void DropDead(std::size_t dead);
    /// Marks a lane no particle uses any more.
    void Retire(std::size_t index);
    Particle Read(std::size_t index) const;
    /// Into a lane of a block that exists.
    void Write(std::size_t index, const Particle& particle);
    void WriteMotion(std::size_t index, Vec3 position, Vec3 velocity) const;

    // The live particles are storage indices first_ .. first_ + count_ - 1, oldest first.
    // Those that die first leave from the front; emptied blocks in front of first_ are dropped
    // together once they are at least half of all. Positions and velocities are those of the
    // last Sync (mutable: Particles() brings them up to date).
    mutable std::vector<Block> blocks_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    // The serial of storage index 0 (a particle's serial is its index plus this).
    std::size_t serialBase_ = 0;
    // Births and motions not worked out yet, in the order they happened.
    mutable Queue<PendingBirth> pendingBirths_;
    mutable Queue<PendingMove> pendingMoves_;
    // The particles born before this serial have moved since their birth under a pull with no
    // -0 in x or z, so none of their x or z velocities is -0; as of the last motion applied.
    mutable std::size_t steadyBefore_ = 0;
    // No live particle has a shorter lifetime than this (it may have died since).
    float shortestLifetime_ = Block::kEndless;
    // Ages counted in frames: while every live particle has lived only frames of `step_`
    // seconds and all live `lifetime_` seconds, a particle born at frame b is
    // stepAges_[frame_ - b] old (the sums of that many steps, so the very numbers adding up
    // the frames gives), nobody's age needs writing every frame and the dead are the oldest.
    // A frame of another length or a birth of another lifetime writes the ages into the lanes,
    // which then age every frame until the system is empty again.
    static constexpr std::size_t kMaxCountedFrames = 1 << 14;
    bool counting_ = true;
    bool stepKnown_ = false;  // step_ is set (a frame has passed since the system was empty)
    float step_ = 0.0f;
    float lifetime_ = 0.0f;
    std::uint64_t frame_ = 0;
    std::vector<float> stepAges_{0.0f};
    mutable std::vector<Particle> particles_;  // Particles(), made again after a change
    mutable bool particlesStale_ = false;
    mutable Random random_;  // drawn from as births are worked out
    bool seeded_ = false;
    bool playing_ = false;
    double emitDebt_ = 0.0;  // fraction of a particle owed to the next frame
    /// The emitter's world position and rotation at its last birth, with the object's
    /// WorldPoseStamp then: while the stamp stays the same, so does the pose, and a standing
    /// emitter does not walk its parents for every birth.
    struct EmitterPose {
        bool known = false;
        std::uint64_t stamp = 0;
        Vec3 position;
        Quat rotation;
    };
    EmitterPose emitterPose_;
};

}  // namespace engine

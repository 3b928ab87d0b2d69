/*
 * Plays keyframed state machines: requests choose the state a layer is in, and the per-frame
 * update turns elapsed time into event calls and property writes on the owning object. Play enters
 * a state at once, while SetTrigger queues a name that the next Advance matches against the
 * transitions. Advance takes the layers in order, and AdvanceLayer adds the time, fires the events
 * passed, writes the pose and may hop to the next state. runs_ holds the playback position for
 * each index of Layers, so EnsureRuns must size it first. An operation called by an event can come
 * back into Play or disable the animator, so the update checks for both.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Log.h"
#include "engine/services/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A chain of zero-length states that name each other as next would never end one update.
constexpr int kMaxStateHopsPerUpdate = 16;
// A very short looping state under a long frame fires its events at most this many times.
constexpr double kMaxLoopsPerUpdate = 1000.0;

/// The value of one property at `time`: linear between the keys around it, the nearest key's
/// value outside them, nothing when no key names the property.
template <class V, class Get, class Blend>
std::optional<V> Sample(const std::vector<AnimationKey>& keys, float time, Get get, Blend blend) {
    // Relies on keys in time order, which the scene codec enforces: the scan stops at the first
    // key past `time` that names the property. Of two keys at the same time the later in the list
    // wins, which gives a jump. A scale of 1 at 0 s and 1.3 at 0.15 s gives t = 0.5 and 1.15 at
    // 0.075 s.
    const AnimationKey* before = nullptr;
    const AnimationKey* after = nullptr;
    for (const AnimationKey& key : keys) {
        // Tests whether the key names the property, not its value: an `Active` of false still
        // counts as keyed.
        if (!get(key)) continue;
        if (key.Time <= time) {
            before = &key;
        } else {
            after = &key;
            break;
        }
    }
    if (!before && !after) return std::nullopt;
    if (!after) return *get(*before);
    if (!before) return *get(*after);
    float span = after->Time - before->Time;
    float t = span > 0.0f ? (time - before->Time) / span : 1.0f;
    return blend(*get(*before), *get(*after), t);
}

// Rotations are blended here as Euler angles, so going from 350 to 10 degrees passes through 180
// halfway.
Vec3 BlendVec3(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
Rgba BlendRgba(Rgba a, Rgba b, float t) { return Rgba::Lerp(a, b, t); }
bool HoldBool(bool a, bool, float) { return a; }

void SetColor(SceneObject& object, Rgba color) {
    if (auto* image = object.GetComponent<Image>()) {
        image->Color = color;
    } else if (auto* text = object.GetComponent<Text>()) {
        text->Color = color;
    } else if (auto* renderer = object.GetComponent<MeshRenderer>()) {
        std::shared_ptr<Material> material = renderer->GetMaterial();
        if (material && !(material->Color() == color)) material->SetColor(color);
    }
}

// A bad argument in scene data does not end the update: the FieldError is logged and the caller
// goes on. Other exception types pass through.
void CallOperation(Component& target, const OperationInfo& operation, const Json& argument) {
    try {
        operation.call(target, argument, nullptr);
    } catch (const FieldError& error) {
        Log::Error("Animator: bad argument for \"" + operation.name + "\": " + error.what());
    }
}

}  // namespace

void Animator::Register(TypeRegistry& registry) {
    registry.Add<Animator>("Animator")
        .Field("layers", &Animator::Layers)
        .Operation("Play", &Animator::PlayState)
        .Operation("SetTrigger", &Animator::SetTriggerByName);
}

bool Animator::HasState(std::string_view state) const {
    for (const AnimatorLayer& layer : Layers) {
        if (layer.FindState(std::string(state)) >= 0) return true;
    }
    return false;
}

std::string Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(runs_.size()) ||
        layer >= static_cast<int>(Layers.size()))
        return "";
    int state = runs_[layer].state;
    if (state < 0 || state >= static_cast<int>(Layers[layer].States.size())) return "";
    return Layers[layer].States[state].Name;
}

// The time is neither wrapped nor clamped: a looping state of 0.5 s reports 1.25 after two and a
// half rounds, and a held state goes on counting past its length.
float Animator::StateTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(runs_.size()) || runs_[layer].state < 0) return 0;
    return static_cast<float>(runs_[layer].time);
}

// Layers already running keep their progress; added ones start without a state. After the first
// update nothing enters a default state, so they wait for Play or a trigger.
void Animator::EnsureRuns() {
    if (runs_.size() != Layers.size()) runs_.resize(Layers.size());
}

// Restarts the layer even when `state` is the current one. AdvanceLayer notices that by the
// entries count, which comparing state indices would miss. A `state` of -1 leaves the layer idle.
void Animator::Enter(int layer, int state) {
    LayerRun& run = runs_[layer];
    run.state = state;
    run.time = 0.0;
    run.firedUpTo = -1.0;
    ++run.entries;
}

void Animator::TraceRequest(const char* kind, std::string_view name, nlohmann::json layer) const {
    if (!Trace::Enabled()) return;
    Trace::Write({{kind, std::string(name)},
                  {"object", Trace::ObjectName(Owner())},
                  {"layer", std::move(layer)}});
}

namespace {

// Also true for an empty list, so an animator without layers accepts requests too.
bool HasNoStates(const std::vector<AnimatorLayer>& layers) {
    return std::all_of(layers.begin(), layers.end(),
                       [](const AnimatorLayer& layer) { return layer.States.empty(); });
}

}  // namespace

bool Animator::Play(std::string_view state, std::optional<int> layer) {
    if (!Accepts()) return false;
    EnsureRuns();
    if (HasNoStates(Layers)) {
        TraceRequest("animation", state, layer.value_or(0));
        return true;
    }
    std::string name(state);
    int first = layer.value_or(0);
    // With a layer given, first and last are equal, so the one range check covers both.
    int last = layer ? *layer : static_cast<int>(Layers.size()) - 1;
    if (first < 0 || first >= static_cast<int>(Layers.size())) {
        Log::Warning("Animator on " + Trace::ObjectName(Owner()) + ": no layer " +
                     std::to_string(first));
        return false;
    }
    for (int index = first; index <= last; ++index) {
        int found = Layers[index].FindState(name);
        if (found < 0) continue;
        Enter(index, found);
        runs_[index].requested = true;
        TraceRequest("animation", state, index);
        return true;
    }
    Log::Warning("Animator on " + Trace::ObjectName(Owner()) + ": no state \"" + name + "\"");
    return false;
}

bool Animator::SetTrigger(std::string_view trigger) {
    if (!Accepts()) return false;
    // A trigger that no transition names could never be taken and would stay in triggers_, so it
    // is refused. Without any states the request is traced but not stored.
    if (!HasNoStates(Layers)) {
        bool used = false;
        for (const AnimatorLayer& layer : Layers) {
            for (const AnimatorTransition& transition : layer.Transitions)
                used = used || transition.Trigger == trigger;
        }
        if (!used) {
            Log::Warning("Animator on " + Trace::ObjectName(Owner()) + ": no transition uses \"" +
                         std::string(trigger) + "\"");
            return false;
        }
        if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end())
            triggers_.emplace_back(trigger);
    }
    TraceRequest("trigger", trigger, nullptr);
    return true;
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(triggers_, [&](const std::string& set) { return set == trigger; });
}

// Handles triggers in the order they were set, each seeing the states the earlier ones led to. In
// a layer with Idle to Run on A and Run to Jump on B, setting A then B in Idle ends in Jump within
// one update; setting B then A ends in Run with B still pending.
void Animator::TakeTriggers() {
    for (std::size_t i = 0; i < triggers_.size();) {
        bool taken = false;
        for (std::size_t layer = 0; layer < Layers.size() && !taken; ++layer) {
            std::string current = CurrentState(static_cast<int>(layer));
            for (const AnimatorTransition& transition : Layers[layer].Transitions) {
                if (transition.Trigger != triggers_[i]) continue;
                if (!transition.From.empty() && transition.From != current) continue;
                Enter(static_cast<int>(layer), Layers[layer].FindState(transition.To));
                taken = true;
                break;
            }
        }
        if (taken) {
            triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Animator::Advance(float deltaSeconds) {
    if (runs_.size() != Layers.size()) EnsureRuns();
    // Default states are entered before the triggers are handled, so a transition with a `From`
    // can match a default state in this same update.
    if (!started_) {
        started_ = true;
        for (std::size_t layer = 0; layer < Layers.size(); ++layer) {
            const AnimatorLayer& definition = Layers[layer];
            if (runs_[layer].requested || definition.States.empty()) continue;
            int state = definition.DefaultState.empty() ? 0 : definition.FindState(definition.DefaultState);
            Enter(static_cast<int>(layer), std::max(state, 0));
        }
    }
    if (!triggers_.empty()) TakeTriggers();
    for (std::size_t layer = 0; layer < Layers.size(); ++layer) {
        if (!Accepts()) return;  // an event or a key switched the animator off
        AdvanceLayer(static_cast<int>(layer), std::max(deltaSeconds, 0.0f));
    }
}

// Each pass of the loop handles one state: fire its events, write its pose, then hop if it has
// ended. With a length of 0.3 and a time of 0.5 the next state starts at 0.2, so a chain of states
// does not drift with the frame rate.
void Animator::AdvanceLayer(int layer, double deltaSeconds) {
    LayerRun& run = runs_[layer];
    if (run.state < 0) return;
    run.time += deltaSeconds;
    for (int hop = 0; hop <= kMaxStateHopsPerUpdate; ++hop) {
        const AnimatorState& state = Layers[layer].States[run.state];
        std::uint64_t entries = run.entries;
        bool loops = state.Loop && state.Length > 0.0f;
        // A looping state does not move on to Next. On the last allowed hop this is false as well,
        // so the state holds its end pose and the chain continues in the next update.
        bool movesOn = !loops && !state.Next.empty() && run.time >= state.Length &&
                       hop < kMaxStateHopsPerUpdate;
        double reached = loops || movesOn ? run.time : std::min<double>(run.time, state.Length);
        // Stops the events at the state's end; the time beyond it belongs to the next state.
        if (movesOn) reached = state.Length;
        if (!state.Events.empty()) {
            FireEvents(state, run.firedUpTo, reached);
            // An event may have played another state, or switched the animator off.
            if (run.entries != entries || !Accepts()) return;
        }
        run.firedUpTo = std::max(run.firedUpTo, reached);
        float poseTime = loops ? static_cast<float>(std::fmod(run.time, state.Length))
                               : static_cast<float>(std::min<double>(run.time, state.Length));
        // Written before a hop too, so a property that the next state does not key keeps this
        // state's final value.
        ApplyPose(state, poseTime);
        if (!movesOn || !Accepts()) return;
        double overflow = run.time - state.Length;
        Enter(layer, Layers[layer].FindState(state.Next));
        run.time = overflow;
    }
}

// The range excludes `from` and includes `to`, so an event exactly on a frame boundary fires once.
// For a loop the times are unrolled: with length 0.5, from 0.4 and to 1.1, cycles 0 to 2 are
// visited, and an event at 0.2 falls at 0.2, 0.7 and 1.2, of which 0.7 fires.
void Animator::FireEvents(const AnimatorState& state, double from, double to) {
    if (state.Events.empty() || to <= from) return;
    bool loops = state.Loop && state.Length > 0.0f;
    if (!loops) {
        for (const AnimationEvent& event : state.Events) {
            if (event.Time > from && event.Time <= to) CallEvent(event);
        }
        return;
    }
    double length = state.Length;
    // After a very long frame the older rounds are dropped: with a length of 0.001 and 5 s passed,
    // only the last second is left.
    from = std::max(from, to - kMaxLoopsPerUpdate * length);
    // `from` is -1 for a state just entered. The clamp makes the count begin at cycle 0, while the
    // unclamped `from` in the test below still lets an event at 0 through.
    auto firstCycle = static_cast<long long>(std::floor(std::max(from, 0.0) / length));
    auto lastCycle = static_cast<long long>(std::floor(to / length));
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& event : state.Events) {
            double at = static_cast<double>(cycle) * length + event.Time;
            if (at > from && at <= to) CallEvent(event);
        }
    }
}

// With a target, that component alone is called. Without one, the call goes to each component of
// the object that has the operation, which can be this animator itself.
void Animator::CallEvent(const AnimationEvent& event) {
    if (event.Target) {
        const OperationInfo* operation = event.Target->Type()->FindOperation(event.Operation);
        if (operation) CallOperation(*event.Target, *operation, event.Argument);
        return;
    }
    // Copy first: an operation may add components to the object.
    std::vector<Ref<Component>> components;
    for (const auto& component : Owner().Components()) components.emplace_back(component.get());
    bool called = false;
    for (const Ref<Component>& component : components) {
        if (!component || !component->Type()) continue;
        const OperationInfo* operation = component->Type()->FindOperation(event.Operation);
        if (!operation) continue;
        CallOperation(*component, *operation, event.Argument);
        called = true;
    }
    if (!called) {
        Log::Warning("Animator on " + Trace::ObjectName(Owner()) + ": no component has \"" +
                     event.Operation + "\"");
    }
}

void Animator::ApplyPose(const AnimatorState& state, float time) {
    const auto& keys = state.Keys;
    // A state of one key (an idle pose): each property it names has that key's value at any
    // time, unblended, as sampling gives it.
    if (keys.size() == 1) {
        const AnimationKey& key = keys.front();
        WritePose(key.Position ? &*key.Position : nullptr, key.Rotation ? &*key.Rotation : nullptr,
                  key.Scale ? &*key.Scale : nullptr, key.Color ? &*key.Color : nullptr,
                  key.Active ? &*key.Active : nullptr);
        return;
    }
    // Which properties any key names, in one pass: a state usually keys one or two of them,
    // and the others need no sampling.
    bool anyPosition = false, anyRotation = false, anyScale = false, anyColor = false,
         anyActive = false;
    for (const AnimationKey& key : keys) {
        anyPosition |= key.Position.has_value();
        anyRotation |= key.Rotation.has_value();
        anyScale |= key.Scale.has_value();
        anyColor |= key.Color.has_value();
        anyActive |= key.Active.has_value();
    }
    std::optional<Vec3> position, rotation, scale;
    std::optional<Rgba> color;
    std::optional<bool> active;
    if (anyPosition)
        position = Sample<Vec3>(keys, time, [](const AnimationKey& k) { return k.Position; }, BlendVec3);
    if (anyRotation)
        rotation = Sample<Vec3>(keys, time, [](const AnimationKey& k) { return k.Rotation; }, BlendVec3);
    if (anyScale)
        scale = Sample<Vec3>(keys, time, [](const AnimationKey& k) { return k.Scale; }, BlendVec3);
    if (anyColor)
        color = Sample<Rgba>(keys, time, [](const AnimationKey& k) { return k.Color; }, BlendRgba);
    if (anyActive)
        active = Sample<bool>(keys, time, [](const AnimationKey& k) { return k.Active; }, HoldBool);
    WritePose(position ? &*position : nullptr, rotation ? &*rotation : nullptr,
              scale ? &*scale : nullptr, color ? &*color : nullptr, active ? &*active : nullptr);
}

void Animator::WritePose(const Vec3* position, const Vec3* rotation, const Vec3* scale,
                         const Rgba* color, const bool* active) {
    SceneObject& object = Owner();
    if (position) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            rect->AnchoredPosition3D = *position;
        } else {
            object.SetLocalPosition(*position);
        }
    }
    if (rotation) object.SetLocalEulerAngles(*rotation);
    if (scale) object.SetLocalScale(*scale);
    if (color) SetColor(object, *color);
    // Last: switching the object off ends this update for it.
    if (active && object.ActiveSelf() != *active) object.SetActive(*active);
}

// Gives one entry per layer, null where there is no state, so positions match layer indices.
void Animator::WriteState(nlohmann::json& state) const {
    nlohmann::json names = nlohmann::json::array();
    for (std::size_t layer = 0; layer < Layers.size(); ++layer) {
        std::string name = CurrentState(static_cast<int>(layer));
        names.push_back(name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name));
    }
    state["states"] = std::move(names);
}

}  // namespace engine

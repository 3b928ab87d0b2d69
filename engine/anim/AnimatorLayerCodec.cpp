/*
 * Reads an animator layer from scene JSON, writes it back and copies it between objects. Reading
 * goes from the outside in: each level checks its known keys, hands its parts to the reader below
 * and extends the path used in error texts, so a bad key time is reported as "states[0].keys[1].t:
 * ...". Problems are thrown as FieldError. Checks on names that refer to other states wait until
 * the whole layer is read, and the caller's object is assigned after they pass. Animator relies on
 * the order, range and name rules enforced here.
 */
#include <cmath>
#include <initializer_list>
#include <set>

#include "engine/anim/AnimatorLayer.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// Longest state a scene may declare; keeps event times and loop counts sane.
constexpr float kMaxStateSeconds = 3600.0f;

// `value` must be an object; the callers test that first. An absent optional key quietly takes its
// default, so without this check a misspelled "lenght" would go unnoticed.
void CheckKeys(const Json& value, std::initializer_list<const char*> allowed, const char* what) {
    for (const auto& [key, item] : value.items()) {
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (!known) {
            std::string list;
            for (const char* name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
            throw FieldError("unknown key \"" + key + "\" in " + what + " (expected " + list + ")");
        }
    }
}

// Indexing a const Json with a missing key is undefined, so presence is checked first. The result
// refers into `value` and must not outlive it.
const Json& Require(const Json& value, const char* key, const char* what) {
    if (!value.contains(key)) throw FieldError(std::string(what) + " needs \"" + key + "\"");
    return value[key];
}

template <class T>
T ReadAs(const Json& value, const std::string& where) {
    T out{};
    // Plain values refer to nothing in the scene, so this context finds nothing. A type that holds
    // references, such as an event's target, must be read with the caller's context instead.
    struct NoScene : FieldReadContext {
        SceneObject* FindObject(std::string_view) override { return nullptr; }
        SceneObject* FindTemplate(std::string_view) override { return nullptr; }
        std::shared_ptr<void> FindAsset(std::string_view, std::string_view) override {
            return nullptr;
        }
    } none;
    try {
        FieldCodec<T>::Read(out, value, none);
    } catch (const FieldError& error) {
        throw FieldError(where + ": " + error.what());
    }
    return out;
}

float ReadSeconds(const Json& value, const std::string& where) {
    float seconds = ReadAs<float>(value, where);
    // NaN would pass both comparisons, so it needs the finite test. The message repeats
    // kMaxStateSeconds as a plain number; the two must change together.
    if (!std::isfinite(seconds) || seconds < 0.0f || seconds > kMaxStateSeconds) {
        throw FieldError(where + ": expected seconds from 0 to 3600, got " + value.dump());
    }
    return seconds;
}

template <class T>
std::optional<T> ReadOptional(const Json& value, const char* key, const std::string& where) {
    // Absence is kept apart from a value: for a key's properties it means "not animated", which
    // differs from a position of zero or a flag of false.
    if (!value.contains(key)) return std::nullopt;
    return ReadAs<T>(value[key], where + "." + key);
}

bool AllFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

AnimationKey ReadKey(const Json& value, const std::string& where) {
    if (!value.is_object()) throw FieldError(where + ": expected a key {\"t\": seconds, ...}");
    CheckKeys(value, {"t", "position", "rotation", "scale", "color", "active"}, "a key");
    AnimationKey key;
    key.Time = ReadSeconds(Require(value, "t", "a key"), where + ".t");
    key.Position = ReadOptional<Vec3>(value, "position", where);
    key.Rotation = ReadOptional<Vec3>(value, "rotation", where);
    key.Scale = ReadOptional<Vec3>(value, "scale", where);
    key.Color = ReadOptional<Rgba>(value, "color", where);
    key.Active = ReadOptional<bool>(value, "active", where);
    // An infinite or NaN coordinate would spread through blending into the poses around this key.
    for (const auto& v : {key.Position, key.Rotation, key.Scale}) {
        if (v && !AllFinite(*v)) throw FieldError(where + ": numbers out of range");
    }
    return key;
}

AnimationEvent ReadEvent(const Json& value, const std::string& where, FieldReadContext& context) {
    if (!value.is_object()) {
        throw FieldError(where + ": expected an event {\"t\": seconds, \"operation\": name}");
    }
    CheckKeys(value, {"t", "operation", "target", "argument"}, "an event");
    AnimationEvent event;
    event.Time = ReadSeconds(Require(value, "t", "an event"), where + ".t");
    event.Operation = ReadAs<std::string>(Require(value, "operation", "an event"), where);
    // A null target counts as none: when the event fires, it goes to the components of the
    // animator's own object.
    if (value.contains("target") && !value["target"].is_null()) {
        const Json& target = value["target"];
        if (!target.is_object() || !target.contains("component")) {
            throw FieldError(where + ".target: expected {\"ref\": id, \"component\": type}");
        }
        try {
            FieldCodec<Ref<Component>>::Read(event.Target, target, context);
        } catch (const FieldError& error) {
            throw FieldError(where + ".target: " + error.what());
        }
        const TypeInfo* type = event.Target ? event.Target->Type() : nullptr;
        // For a resolved target, a wrong operation name is reported while reading. Without a
        // target the name is not checked here; CallEvent searches when the event fires and logs a
        // warning if no component has it.
        if (event.Target && (!type || !type->FindOperation(event.Operation))) {
            throw FieldError(where + ": the target has no operation \"" + event.Operation + "\"");
        }
    }
    if (value.contains("argument")) event.Argument = value["argument"];
    return event;
}

template <class Item>
void CheckTimeOrder(const std::vector<Item>& items, float length, const std::string& where) {
    // Equal times are allowed and let keys make a jump; a time equal to the length is allowed too.
    // Sample stops at the first later key, so keys out of order would give wrong poses. With
    // length 0.3, the times 0, 0.15, 0.3 pass, while 0, 0.2, 0.1 are refused at [2].
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Time > length) {
            throw FieldError(where + "[" + std::to_string(i) + "]: time " +
                             std::to_string(items[i].Time) + " lies beyond the state's length");
        }
        if (i > 0 && items[i].Time < items[i - 1].Time) {
            throw FieldError(where + "[" + std::to_string(i) + "]: times must not go backwards");
        }
    }
}

AnimatorState ReadState(const Json& value, const std::string& where, FieldReadContext& context) {
    if (!value.is_object()) throw FieldError(where + ": expected a state {\"name\": ...}");
    CheckKeys(value, {"name", "length", "loop", "next", "keys", "events"}, "a state");
    AnimatorState state;
    state.Name = ReadAs<std::string>(Require(value, "name", "a state"), where + ".name");
    if (state.Name.empty()) throw FieldError(where + ".name: a state needs a name");
    // A state may have both loop and next; AdvanceLayer then lets the loop win as long as the
    // length is above 0.
    state.Loop = ReadOptional<bool>(value, "loop", where).value_or(false);
    state.Next = ReadOptional<std::string>(value, "next", where).value_or("");
    if (value.contains("keys")) {
        const Json& keys = value["keys"];
        if (!keys.is_array()) throw FieldError(where + ".keys: expected an array");
        for (std::size_t i = 0; i < keys.size(); ++i)
            state.Keys.push_back(ReadKey(keys[i], where + ".keys[" + std::to_string(i) + "]"));
    }
    if (value.contains("events")) {
        const Json& events = value["events"];
        if (!events.is_array()) throw FieldError(where + ".events: expected an array");
        for (std::size_t i = 0; i < events.size(); ++i) {
            state.Events.push_back(
                ReadEvent(events[i], where + ".events[" + std::to_string(i) + "]", context));
        }
    }
    // Without a "length" the state ends at its last key or event: keys at 0 and 0.15 with an event
    // at 0.3 give 0.3. With neither keys nor events the length is 0, so the state does not loop
    // and can move on to its next one in the update that entered it.
    float last = 0.0f;
    for (const AnimationKey& key : state.Keys) last = std::max(last, key.Time);
    for (const AnimationEvent& event : state.Events) last = std::max(last, event.Time);
    state.Length = value.contains("length") ? ReadSeconds(value["length"], where + ".length")
                                            : last;
    // Checked after the length is settled, as a given one may be shorter than the last key or
    // event.
    CheckTimeOrder(state.Keys, state.Length, where + ".keys");
    CheckTimeOrder(state.Events, state.Length, where + ".events");
    return state;
}

AnimatorTransition ReadTransition(const Json& value, const std::string& where) {
    if (!value.is_object()) throw FieldError(where + ": expected {\"trigger\": ..., \"to\": ...}");
    CheckKeys(value, {"from", "trigger", "to"}, "a transition");
    AnimatorTransition transition;
    transition.From = ReadOptional<std::string>(value, "from", where).value_or("");
    transition.Trigger = ReadAs<std::string>(Require(value, "trigger", "a transition"), where);
    transition.To = ReadAs<std::string>(Require(value, "to", "a transition"), where);
    return transition;
}

// FindState returns the first match, so a second state of the same name could never be reached.
// The names are collected before references are checked, so a state may name itself or a later one
// as next.
void CheckNames(const AnimatorLayer& layer) {
    std::set<std::string> names;
    for (const AnimatorState& state : layer.States) {
        if (!names.insert(state.Name).second)
            throw FieldError("two states are called \"" + state.Name + "\"");
    }
    auto known = [&](const std::string& name, const std::string& what) {
        // An empty name passes because it has a meaning for defaultState (the first state), next
        // (none) and from (any state). It has none for `to`, hence the extra test below. It
        // follows that a layer without states cannot have transitions.
        if (!name.empty() && !names.count(name))
            throw FieldError(what + " names no state of the layer: \"" + name + "\"");
    };
    known(layer.DefaultState, "defaultState");
    for (const AnimatorState& state : layer.States) known(state.Next, "state \"" + state.Name + "\": next");
    for (const AnimatorTransition& transition : layer.Transitions) {
        known(transition.From, "a transition's from");
        known(transition.To, "a transition's to");
        if (transition.To.empty()) throw FieldError("a transition needs a state to go to");
    }
}

// Properties that are not keyed are left out rather than written as null, so ReadKey finds them
// absent again.
Json WriteKey(const AnimationKey& key) {
    Json out{{"t", key.Time}};
    if (key.Position) out["position"] = FieldCodec<Vec3>::Write(*key.Position);
    if (key.Rotation) out["rotation"] = FieldCodec<Vec3>::Write(*key.Rotation);
    if (key.Scale) out["scale"] = FieldCodec<Vec3>::Write(*key.Scale);
    if (key.Color) out["color"] = FieldCodec<Rgba>::Write(*key.Color);
    if (key.Active) out["active"] = *key.Active;
    return out;
}

Json WriteEvent(const AnimationEvent& event) {
    Json out{{"t", event.Time}, {"operation", event.Operation}};
    if (event.Target) {
        const TypeInfo* type = event.Target->Type();
        // The shape ReadEvent expects: the file id of the object that owns the component, and the
        // component's type name.
        out["target"] = {{"ref", event.Target->Owner().FileId()},
                         {"component", type ? type->Name() : std::string()}};
    }
    if (!event.Argument.is_null()) out["argument"] = event.Argument;
    return out;
}

}  // namespace

// The match is exact. Callers must expect -1: Play skips the layer then, and Enter given -1 leaves
// the layer without a state.
int AnimatorLayer::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

void FieldCodec<AnimatorLayer>::Read(AnimatorLayer& out, const Json& value,
                                     FieldReadContext& context) {
    if (!value.is_object()) throw FieldError("expected a layer {\"states\": [...]}");
    CheckKeys(value, {"name", "defaultState", "states", "transitions"}, "a layer");
    // Filled apart from `out`, so a FieldError on the way leaves the caller's layer as it was.
    AnimatorLayer layer;
    layer.Name = ReadOptional<std::string>(value, "name", "name").value_or("");
    layer.DefaultState = ReadOptional<std::string>(value, "defaultState", "").value_or("");
    if (value.contains("states")) {
        const Json& states = value["states"];
        if (!states.is_array()) throw FieldError("states: expected an array");
        for (std::size_t i = 0; i < states.size(); ++i)
            layer.States.push_back(ReadState(states[i], "states[" + std::to_string(i) + "]", context));
    }
    if (value.contains("transitions")) {
        const Json& transitions = value["transitions"];
        if (!transitions.is_array()) throw FieldError("transitions: expected an array");
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            layer.Transitions.push_back(
                ReadTransition(transitions[i], "transitions[" + std::to_string(i) + "]"));
        }
    }
    CheckNames(layer);
    out = std::move(layer);
}

void FieldCodec<AnimatorLayer>::Copy(AnimatorLayer& out, const AnimatorLayer& in,
                                     const FieldCopyContext& copies) {
    // Plain assignment leaves the event targets referring to the source's components. The loop
    // then passes each target in place through the Ref codec, with the copy context to map it.
    // States refer to each other by name, so those links need no such step.
    out = in;
    for (AnimatorState& state : out.States) {
        for (AnimationEvent& event : state.Events) {
            FieldCodec<Ref<Component>>::Copy(event.Target, event.Target, copies);
        }
    }
}

// Empty names are written too, and Read takes them back with the same meaning. The length is
// written even when reading derived it from the last key or event, so from then on it is fixed and
// no longer follows edits to the keys in the file.
Json FieldCodec<AnimatorLayer>::Write(const AnimatorLayer& in) {
    Json states = Json::array();
    for (const AnimatorState& state : in.States) {
        Json keys = Json::array();
        for (const AnimationKey& key : state.Keys) keys.push_back(WriteKey(key));
        Json events = Json::array();
        for (const AnimationEvent& event : state.Events) events.push_back(WriteEvent(event));
        states.push_back({{"name", state.Name},
                          {"length", state.Length},
                          {"loop", state.Loop},
                          {"next", state.Next},
                          {"keys", std::move(keys)},
                          {"events", std::move(events)}});
    }
    Json transitions = Json::array();
    for (const AnimatorTransition& transition : in.Transitions) {
        transitions.push_back(
            {{"from", transition.From}, {"trigger", transition.Trigger}, {"to", transition.To}});
    }
    return {{"name", in.Name},
            {"defaultState", in.DefaultState},
            {"states", std::move(states)},
            {"transitions", std::move(transitions)}};
}

}  // namespace engine

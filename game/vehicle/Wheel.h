#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WheelCollider.h"

namespace game {

/// One wheel of the physics car: the physics wheel and the visual object that shows it. A plain
/// record inside lists of CarEngine and SteerController; either reference may be empty, and
/// the steps that need it then skip this wheel.
struct Wheel {
    engine::Ref<engine::WheelCollider> Collider;
    engine::Ref<engine::SceneObject> Object;
};

}  // namespace game

namespace engine {

/// Scene files write a wheel as
/// {"Collider": {"ref": "wheel-fl", "component": "WheelCollider"}, "Object": {"ref": "tire-fl"}}.
template <>
struct FieldCodec<game::Wheel> {
    static const char* TypeName() { return "wheel"; }
    static void Read(game::Wheel& out, const Json& value, FieldReadContext& context) {
        if (!value.is_object()) {
            throw FieldError("expected a wheel {\"Collider\": ..., \"Object\": ...}, got " +
                             value.dump());
        }
        game::Wheel wheel;
        for (const auto& [key, entry] : value.items()) {
            if (key == "Collider") {
                FieldCodec<Ref<WheelCollider>>::Read(wheel.Collider, entry, context);
            } else if (key == "Object") {
                FieldCodec<Ref<SceneObject>>::Read(wheel.Object, entry, context);
            } else {
                throw FieldError("unknown wheel key \"" + key + "\"");
            }
        }
        out = wheel;
    }
    static void Copy(game::Wheel& out, const game::Wheel& in, const FieldCopyContext& copies) {
        FieldCodec<Ref<WheelCollider>>::Copy(out.Collider, in.Collider, copies);
        FieldCodec<Ref<SceneObject>>::Copy(out.Object, in.Object, copies);
    }
    static Json Write(const game::Wheel& in) {
        return Json{{"Collider", FieldCodec<Ref<WheelCollider>>::Write(in.Collider)},
                    {"Object", FieldCodec<Ref<SceneObject>>::Write(in.Object)}};
    }
};

}  // namespace engine

#pragma once

#include "engine/core/FieldCodec.h"

namespace engine {

/// A spring-damper setting: the suspension of a wheel collider.
struct JointSpring {
    /// Newtons per metre of compression.
    float Spring = 35000.0f;
    /// Newtons per metre per second of compression speed.
    float Damper = 4500.0f;
    /// Where the loaded spring rests, as a share of the travel: 0 fully extended, 1 fully
    /// compressed.
    float TargetPosition = 0.5f;

    bool operator==(const JointSpring&) const = default;
};

/// Scene files write a spring as {"spring": 35000, "damper": 4500, "targetPosition": 0.5};
/// missing keys keep their defaults.
template <>
struct FieldCodec<JointSpring> {
    static const char* TypeName() { return "spring"; }
    static void Read(JointSpring& out, const Json& value, FieldReadContext&) {
        if (!value.is_object()) {
            throw FieldError(
                "expected a spring {\"spring\", \"damper\", \"targetPosition\"}, got " +
                value.dump());
        }
        JointSpring spring;
        for (const auto& [key, entry] : value.items()) {
            float* target = key == "spring"           ? &spring.Spring
                            : key == "damper"         ? &spring.Damper
                            : key == "targetPosition" ? &spring.TargetPosition
                                                      : nullptr;
            if (!target) throw FieldError("unknown spring key \"" + key + "\"");
            *target = detail::ReadFloat(entry);
        }
        out = spring;
    }
    static void Copy(JointSpring& out, const JointSpring& in, const FieldCopyContext&) { out = in; }
    static Json Write(const JointSpring& in) {
        return Json{
            {"spring", in.Spring}, {"damper", in.Damper}, {"targetPosition", in.TargetPosition}};
    }
};

}  // namespace engine

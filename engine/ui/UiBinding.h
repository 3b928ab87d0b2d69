#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

/// A call of a registered operation on a component, bound in a scene file, for example a
/// button's click:
///
///     {"target": {"ref": "ui", "component": "UIManager"}, "operation": "NextLevel"}
///
/// An operation that takes an argument gets it from "argument" (read like a setting of the
/// operation's parameter type; references in it do not resolve).
struct UiBinding {
    Ref<Component> Target;
    std::string Operation;
    /// Null for operations without an argument.
    Json Argument;

    /// Calls the operation on the target, whether or not the target is enabled. False, with
    /// nothing called, when the target is gone or its type lacks the operation; an argument
    /// that does not read is logged.
    bool Call() const;
};

/// Scene-file codec of UiBinding. Reading checks what can be checked at load: the target and
/// its component type exist, the type has the operation, and an argument is given exactly
/// when the operation takes one. A null target is allowed and calls nothing.
template <>
struct FieldCodec<UiBinding> {
    static const char* TypeName() { return "binding"; }
    static void Read(UiBinding& out, const Json& value, FieldReadContext& context);
    static void Copy(UiBinding& out, const UiBinding& in, const FieldCopyContext& copies);
    static Json Write(const UiBinding& in);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/FieldCodec.h"
#include "engine/math/Rgba.h"

namespace game {

/// One color a level asks the player to collect: its id, the color shown for it and the points
/// collected for it. A plain record; levels may list entries in advance:
/// `{"Id": 1, "color": [1, 0, 0, 1], "Score": 0}`.
struct SelectionColor {
    std::int32_t Id = 0;
    engine::Rgba color{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t Score = 0;

    SelectionColor() = default;
    SelectionColor(std::int32_t id, engine::Rgba shownColor) : Id(id), color(shownColor) {}

    /// Adds one point.
    void IncreaseScore() { ++Score; }

    static constexpr const char* kRecordName = "SelectionColor";
    static constexpr auto RecordFields() {
        return std::make_tuple(engine::RecordField{"Id", &SelectionColor::Id},
                               engine::RecordField{"color", &SelectionColor::color},
                               engine::RecordField{"Score", &SelectionColor::Score});
    }
};

}  // namespace game

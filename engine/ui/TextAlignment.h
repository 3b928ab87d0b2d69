#pragma once

namespace engine {

/// Where the lines of a Text sit across its rect.
enum class HorizontalAlignment { Left, Center, Right };

/// Where the block of lines of a Text sits up and down its rect.
enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace engine

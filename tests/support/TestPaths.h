#pragma once

#include <string>

namespace testing_support {

/// The repository root, for tests that read files under levels/ or tests/.
inline std::string SourceDir() { return OSTREVANT_SOURCE_DIR; }
/// The build folder, where the built programs live.
inline std::string BinaryDir() { return OSTREVANT_BINARY_DIR; }

}  // namespace testing_support

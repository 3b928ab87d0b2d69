#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

/// True when `a` and `b` hold the same bytes: for floats, the same bit patterns (so +0 and -0
/// differ and a NaN equals an identical NaN). "Unchanged since last time" is a question about
/// bits, not numbers: whatever is kept because its inputs compare this way is exactly what the
/// same arithmetic would make again, and the compare is one wide one instead of a branch per
/// float.
///
/// Only for types without padding bytes (plain float and pointer members), whose padding would
/// otherwise be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine

// PLACEHOLDER — to be replaced by the timed-sequence implementation.
#pragma once
#include <cstdint>
class Sequence {};
struct SequenceHandle {
    std::uint64_t id = 0;
};

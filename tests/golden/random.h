// Numbers for the generated inputs: splitmix64, so that every platform and
// standard library makes the same inputs, which <random>'s distributions
// do not promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace golden {

class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = state_ += 0x9E3779B97F4A7C15u;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 to n - 1, for n above 0.
    uint32_t Below(size_t n) { return static_cast<uint32_t>(Next() % n); }
    bool OneIn(uint32_t n) { return Below(n) == 0; }
    uint8_t U8() { return static_cast<uint8_t>(Next()); }
    uint16_t U16() { return static_cast<uint16_t>(Next()); }
    uint32_t U32() { return static_cast<uint32_t>(Next()); }

    template <typename T> T Pick(std::span<const T> values) { return values[Below(values.size())]; }
    template <typename T> T Pick(std::initializer_list<T> values) {
        return values.begin()[Below(values.size())];
    }

  private:
    uint64_t state_;
};

// The numbers of one case, whatever the cases before it drew: adding a
// case leaves the others as they were.
inline Random CaseRandom(uint64_t family, uint32_t index) {
    Random mix(family * 0x100000001B3u + index);
    return Random(mix.Next());
}

} // namespace golden

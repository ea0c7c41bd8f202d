#include "engine/Random.h"

namespace engine {

// One copy of the loop per vector width on x86-64, chosen once from what the CPU reports, so a long
// skip runs two to four times faster on machines with wide vectors; the outputs are the same on every
// copy. Chosen by hand rather than by the loader, which sanitizer runtimes do not survive.
struct TwistKernels {
    static void Plain(Mt19937& m, uint64_t blocks) {
        for (; blocks > 0; --blocks) m.Twist();
    }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __attribute__((target("avx2"))) static void Avx2(Mt19937& m, uint64_t blocks) {
        for (; blocks > 0; --blocks) m.Twist();
    }
    __attribute__((target("avx512f"))) static void Avx512(Mt19937& m, uint64_t blocks) {
        for (; blocks > 0; --blocks) m.Twist();
    }
    static auto Pick() {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f")) return &Avx512;
        if (__builtin_cpu_supports("avx2")) return &Avx2;
        return &Plain;
    }
#else
    static auto Pick() {
        return &Plain;
    }
#endif
};

void Mt19937::TwistBlocks(uint64_t blocks) {
    static const auto kernel = TwistKernels::Pick();
    kernel(*this, blocks);
}

SeededRandom& GeneralRandom::Source() {
    static SeededRandom source{std::random_device{}()};
    return source;
}

}  // namespace engine

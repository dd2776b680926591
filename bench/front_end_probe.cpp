// front_end_probe: whether this core's instruction fetch is shared right now
// (run by hand, or by floor_ratio.sh --front-end; not by the tests).
//
// On a virtual machine a core may be one of two hardware threads of a host
// core, and the other thread may be busy for seconds at a time with work this
// machine cannot see. The two threads then take turns at fetching
// instructions, and code that needs many instruction bytes per cycle slows
// by a third while a small loop does not. The probe times the same dependent
// chain of one-cycle steps placed twice inside one 32-byte block and twice
// across a 64-byte boundary: alone, all four take the same time; sharing
// their fetch, the straddling loops need two turns per step and slow down.
// It prints the ratio of the straddling loops' time to the others' (about
// 1.0 alone, 1.3 to 1.5 shared).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

constexpr uint64_t kSteps = 20'000'000;

double cpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The chain x = 3x + 1 starting `pad` bytes after a 64-byte boundary.
#define ZB_CHAIN_AT(name, pad)                                                              \
    double name() {                                                                         \
        uint64_t x = 1, n = kSteps;                                                         \
        const double t0 = cpuSeconds();                                                     \
        asm volatile(".p2align 6\n .fill " #pad ",1,0x90\n 1: lea 1(%0,%0,2),%0\n"          \
                     " sub $1,%1\n jne 1b\n"                                                \
                     : "+r"(x), "+r"(n));                                                   \
        return (cpuSeconds() - t0) / static_cast<double>(kSteps) * 1e9;                     \
    }

#if defined(__x86_64__)
ZB_CHAIN_AT(chainInside0, 0)
ZB_CHAIN_AT(chainInside16, 16)
ZB_CHAIN_AT(chainAcross56, 56)
ZB_CHAIN_AT(chainAcross60, 60)
#endif

}  // namespace

int main() {
#if defined(__x86_64__)
    // The fastest of three tries of each placement: an interruption slows
    // one try, not the three.
    double inside = 1e9, across = 1e9;
    for (int i = 0; i < 3; ++i) {
        inside = std::min({inside, chainInside0(), chainInside16()});
        across = std::min({across, chainAcross56(), chainAcross60()});
    }
    std::printf("front end: %.2f (straddling %.3f ns, inside %.3f ns per step)\n", across / inside, across, inside);
    return 0;
#else
    std::printf("front end: not measured on this processor\n");
    return 0;
#endif
}

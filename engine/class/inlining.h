// How the round loops are compiled. Each round is one body (flatten), with
// its steps inlined, so that the table's working values stay in registers
// instead of passing through memory between calls. The sanitizer build keeps
// the steps as calls: a flattened round takes minutes to compile there and is
// checked no better for it.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZBG_FLATTEN
#define ZBG_ALWAYS_INLINE inline
#define ZBG_INLINE_LAMBDA
#else
#define ZBG_FLATTEN __attribute__((flatten))
#define ZBG_ALWAYS_INLINE __attribute__((always_inline)) inline
// A lambda within a step, folded into the step like the steps themselves
// (after the capture and parameters: [&](int x) ZBG_INLINE_LAMBDA { ... }).
#define ZBG_INLINE_LAMBDA __attribute__((always_inline))
#endif

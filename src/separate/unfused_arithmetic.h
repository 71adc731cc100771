#pragma once

// Included by the files of the model's arithmetic: every product and sum is rounded
// on its own, as written, even where the target has fused multiply-add (-march=
// native and the like); a fused a·b + c rounds once and changes the last digits of
// every result.

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#pragma once

// The arithmetic of W runs side by side: GCC's vector types, one element a run.
// Included only by the kernels' own translation units, which are compiled for one
// instruction set each: everything here has internal linkage, so that no function
// built for a wider set is ever shared with code that runs on any processor.
// Every operation is the scalar one applied to each element, in IEEE double
// arithmetic and (the project compiles with -ffp-contract=off) never fused.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__AVX2__) || defined(__AVX512F__)
#include <immintrin.h>
#endif

// Every helper is inlined into its kernel: a vector of several registers passed
// by value goes through memory.
#define EDRIVE_LANES_INLINE [[gnu::always_inline]] inline

namespace edrive {
namespace {

// One register's lanes: 8 doubles with AVX-512, 4 with AVX2.
#if defined(__AVX512F__)
inline constexpr int registerLanes = 8;
#elif defined(__AVX2__)
inline constexpr int registerLanes = 4;
#else
inline constexpr int registerLanes = 2;
#endif

template <int W>
struct Register {
  typedef double D __attribute__((vector_size(W * sizeof(double))));
  // The type a comparison of two D gives, so that masks need no conversion: its
  // elements are long (std::int64_t) in GCC and long long in clang.
#if defined(__clang__)
  typedef long long I __attribute__((vector_size(W * sizeof(long long))));
#else
  typedef std::int64_t I __attribute__((vector_size(W * sizeof(std::int64_t))));
#endif
};

// Several registers' lanes as one value: every operation is made on each register
// in turn, so that the registers' independent chains of divisions overlap.
template <typename V, int G>
struct Pack {
  V r[G];
};

template <typename T>
inline constexpr bool isPack = false;
template <typename V, int G>
inline constexpr bool isPack<Pack<V, G>> = true;

#define EDRIVE_LANES_PACK_OPERATOR(op)                                                            \
  template <typename V, int G>                                                                   \
  EDRIVE_LANES_INLINE auto operator op(const Pack<V, G>& a, const Pack<V, G>& b) {               \
    Pack<decltype(a.r[0] op b.r[0]), G> c;                                                       \
    _Pragma("GCC unroll 8") for (int i = 0; i < G; ++i) c.r[i] = a.r[i] op b.r[i];                \
    return c;                                                                                    \
  }                                                                                              \
  template <typename V, int G, typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>> \
  EDRIVE_LANES_INLINE auto operator op(const Pack<V, G>& a, S b) {                               \
    Pack<decltype(a.r[0] op b), G> c;                                                            \
    _Pragma("GCC unroll 8") for (int i = 0; i < G; ++i) c.r[i] = a.r[i] op b;                     \
    return c;                                                                                    \
  }                                                                                              \
  template <typename V, int G, typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>> \
  EDRIVE_LANES_INLINE auto operator op(S a, const Pack<V, G>& b) {                               \
    Pack<decltype(a op b.r[0]), G> c;                                                            \
    _Pragma("GCC unroll 8") for (int i = 0; i < G; ++i) c.r[i] = a op b.r[i];                     \
    return c;                                                                                    \
  }
EDRIVE_LANES_PACK_OPERATOR(+)
EDRIVE_LANES_PACK_OPERATOR(-)
EDRIVE_LANES_PACK_OPERATOR(*)
EDRIVE_LANES_PACK_OPERATOR(/)
EDRIVE_LANES_PACK_OPERATOR(&)
EDRIVE_LANES_PACK_OPERATOR(|)
EDRIVE_LANES_PACK_OPERATOR(<<)
EDRIVE_LANES_PACK_OPERATOR(<)
EDRIVE_LANES_PACK_OPERATOR(>)
EDRIVE_LANES_PACK_OPERATOR(<=)
EDRIVE_LANES_PACK_OPERATOR(>=)
EDRIVE_LANES_PACK_OPERATOR(==)
EDRIVE_LANES_PACK_OPERATOR(!=)
#undef EDRIVE_LANES_PACK_OPERATOR

template <typename V, int G>
EDRIVE_LANES_INLINE Pack<V, G> operator~(const Pack<V, G>& a) {
  Pack<V, G> c;
#pragma GCC unroll 8
  for (int i = 0; i < G; ++i) c.r[i] = ~a.r[i];
  return c;
}
template <typename V, int G>
EDRIVE_LANES_INLINE Pack<V, G>& operator|=(Pack<V, G>& a, const Pack<V, G>& b) {
#pragma GCC unroll 8
  for (int i = 0; i < G; ++i) a.r[i] |= b.r[i];
  return a;
}

// One lane's mask: a truth value whose bitwise operators are the logical ones, so
// that the kernels' mask expressions read the same for one lane as for many and
// the compiler makes plain tests and branches of them.
struct OneMask {
  bool on = false;
  constexpr OneMask() = default;
  constexpr OneMask(bool b) : on(b) {}
  // Only a truth value makes a mask: an integer would be taken for its bits.
  template <typename T>
  OneMask(T) = delete;
};
EDRIVE_LANES_INLINE constexpr OneMask operator&(OneMask a, OneMask b) { return static_cast<bool>(a.on & b.on); }
EDRIVE_LANES_INLINE constexpr OneMask operator|(OneMask a, OneMask b) { return static_cast<bool>(a.on | b.on); }
EDRIVE_LANES_INLINE constexpr OneMask operator~(OneMask a) { return !a.on; }
EDRIVE_LANES_INLINE constexpr OneMask& operator|=(OneMask& a, OneMask b) { return a = a | b; }

template <int W>
struct Lanes {
  static_assert(W % registerLanes == 0 || W < registerLanes);
  using D = std::conditional_t<(W <= registerLanes), typename Register<W>::D,
                               Pack<typename Register<registerLanes>::D, W / registerLanes>>;
  using I = std::conditional_t<(W <= registerLanes), typename Register<W>::I,
                               Pack<typename Register<registerLanes>::I, W / registerLanes>>;
  // A mask: all bits set where true, as a vector comparison gives it.
  using M = I;
};

// One lane is plain doubles: the single run's kernel, compiled for any processor.
template <>
struct Lanes<1> {
  using D = double;
  using I = std::int64_t;
  using M = OneMask;
};

template <int W>
using DV = typename Lanes<W>::D;
// A whole number a lane.
template <int W>
using IV = typename Lanes<W>::I;
// A truth value a lane.
template <int W>
using MV = typename Lanes<W>::M;

// Register i of a value: the value itself when it is one register.
template <typename T>
EDRIVE_LANES_INLINE auto& part(T& v, int i) {
  if constexpr (isPack<std::remove_const_t<T>>) {
    return v.r[i];
  } else {
    (void)i;
    return v;
  }
}
template <int W>
inline constexpr int registersOf = W < registerLanes ? 1 : W / registerLanes;

template <int W>
EDRIVE_LANES_INLINE DV<W> loadD(const double* p) {
  DV<W> v;
  for (int i = 0; i < registersOf<W>; ++i) __builtin_memcpy(&part(v, i), p + i * registerLanes, sizeof part(v, i));
  return v;
}
template <int W>
EDRIVE_LANES_INLINE void storeD(double* p, DV<W> v) {
  for (int i = 0; i < registersOf<W>; ++i) __builtin_memcpy(p + i * registerLanes, &part(v, i), sizeof part(v, i));
}
template <int W>
EDRIVE_LANES_INLINE IV<W> loadI(const std::int64_t* p) {
  IV<W> v;
  for (int i = 0; i < registersOf<W>; ++i) __builtin_memcpy(&part(v, i), p + i * registerLanes, sizeof part(v, i));
  return v;
}
template <int W>
EDRIVE_LANES_INLINE void storeI(std::int64_t* p, IV<W> v) {
  for (int i = 0; i < registersOf<W>; ++i) __builtin_memcpy(p + i * registerLanes, &part(v, i), sizeof part(v, i));
}

// A mask stored as all bits set where true.
template <int W>
EDRIVE_LANES_INLINE MV<W> loadM(const std::int64_t* p) {
  if constexpr (W == 1) {
    return OneMask(*p != 0);
  } else {
    return loadI<W>(p);
  }
}
template <int W>
EDRIVE_LANES_INLINE void storeM(std::int64_t* p, MV<W> m) {
  if constexpr (W == 1) {
    *p = m.on ? -1 : 0;
  } else {
    storeI<W>(p, m);
  }
}

template <int W>
EDRIVE_LANES_INLINE DV<W> splat(double x) {
  return DV<W>{} + x;
}

// A cast between vector types of one size keeps the bits; a pack casts register
// by register.
template <int W>
EDRIVE_LANES_INLINE IV<W> bitsOf(DV<W> v) {
  if constexpr (W == 1) return __builtin_bit_cast(std::int64_t, v);
  IV<W> m;
  for (int i = 0; i < registersOf<W>; ++i) part(m, i) = (std::remove_reference_t<decltype(part(m, i))>)part(v, i);
  return m;
}
template <int W>
EDRIVE_LANES_INLINE DV<W> fromBits(IV<W> m) {
  if constexpr (W == 1) return __builtin_bit_cast(double, m);
  DV<W> v;
  for (int i = 0; i < registersOf<W>; ++i) part(v, i) = (std::remove_reference_t<decltype(part(v, i))>)part(m, i);
  return v;
}

// A comparison's mask with the element type made explicit.
template <int W, typename C>
EDRIVE_LANES_INLINE MV<W> mask(C comparison) {
  if constexpr (isPack<C>) {
    return comparison;
  } else if constexpr (W == 1) {
    return OneMask(static_cast<bool>(comparison));
  } else {
    return (IV<W>)comparison;
  }
}

// fabs: the sign bit cleared, as fabs does (−0 becomes +0, NaN stays NaN).
template <int W>
EDRIVE_LANES_INLINE DV<W> absOf(DV<W> v) {
  if constexpr (W == 1) return __builtin_fabs(v);
  return fromBits<W>(bitsOf<W>(v) & INT64_C(0x7fffffffffffffff));
}

// isfinite: the exponent not all ones.
template <int W>
EDRIVE_LANES_INLINE MV<W> finiteMask(DV<W> v) {
  if constexpr (W == 1) return mask<1>(__builtin_isfinite(v));
  const std::int64_t exponent = INT64_C(0x7ff0000000000000);
  return mask<W>((bitsOf<W>(v) & exponent) != exponent);
}

// m ? a : b, lane by lane. A mask's lanes are all bits set or none, so that AVX2
// blends on the sign bit in one instruction (AVX-512 makes the bitwise form one).
template <int W>
EDRIVE_LANES_INLINE DV<W> select(MV<W> m, DV<W> a, DV<W> b) {
  if constexpr (W == 1) {
    return m.on ? a : b;
  } else {
#if defined(__AVX2__) && !defined(__AVX512F__)
    DV<W> r;
    for (int i = 0; i < registersOf<W>; ++i) {
      __m256d va, vb, vm;
      __builtin_memcpy(&va, &part(a, i), sizeof va);
      __builtin_memcpy(&vb, &part(b, i), sizeof vb);
      __builtin_memcpy(&vm, &part(m, i), sizeof vm);
      const __m256d v = _mm256_blendv_pd(vb, va, vm);
      __builtin_memcpy(&part(r, i), &v, sizeof v);
    }
    return r;
#else
    return fromBits<W>((m & bitsOf<W>(a)) | (~m & bitsOf<W>(b)));
#endif
  }
}
template <int W>
EDRIVE_LANES_INLINE IV<W> selectI(MV<W> m, IV<W> a, IV<W> b) {
  if constexpr (W == 1) {
    return m.on ? a : b;
  } else {
    return (m & a) | (~m & b);
  }
}
template <int W>
EDRIVE_LANES_INLINE MV<W> selectM(MV<W> m, MV<W> a, MV<W> b) {
  if constexpr (W == 1) {
    return m.on ? a : b;
  } else {
    return (m & a) | (~m & b);
  }
}
// value where m, else 0.
template <int W>
EDRIVE_LANES_INLINE IV<W> bitsWhere(MV<W> m, std::int64_t value) {
  if constexpr (W == 1) {
    return m.on ? value : 0;
  } else {
    return m & value;
  }
}

// Whether any lane of the mask is set.
template <int W>
EDRIVE_LANES_INLINE bool any(MV<W> m) {
  if constexpr (W == 1) {
    return m.on;
  } else {
    auto acc = part(m, 0);
    for (int i = 1; i < registersOf<W>; ++i) acc |= part(m, i);
#if defined(__AVX512F__)
    static_assert(W % 8 == 0);
    __m512i bits;
    __builtin_memcpy(&bits, &acc, sizeof bits);
    return _mm512_test_epi64_mask(bits, bits) != 0;
#elif defined(__AVX2__)
    static_assert(W % 4 == 0);
    __m256i bits;
    __builtin_memcpy(&bits, &acc, sizeof bits);
    return !_mm256_testz_si256(bits, bits);
#else
    std::int64_t lanes[sizeof acc / 8];
    __builtin_memcpy(lanes, &acc, sizeof lanes);
    std::int64_t any = 0;
    for (std::int64_t lane : lanes) any |= lane;
    return any != 0;
#endif
  }
}

// table[index[i]] for every lane i.
template <int W>
EDRIVE_LANES_INLINE DV<W> gather(const double* table, IV<W> index) {
  if constexpr (W == 1) return table[index];
  DV<W> r;
  for (int i = 0; i < registersOf<W>; ++i) {
#if defined(__AVX512F__)
    __m512i at;
    __builtin_memcpy(&at, &part(index, i), sizeof at);
    // The masked form: the plain one starts from an undefined register.
    const __m512d v = _mm512_mask_i64gather_pd(_mm512_setzero_pd(), 0xff, at, table, 8);
#elif defined(__AVX2__)
    __m256i at;
    __builtin_memcpy(&at, &part(index, i), sizeof at);
    const __m256d v =
        _mm256_mask_i64gather_pd(_mm256_setzero_pd(), table, at, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
#else
    std::int64_t at[sizeof part(index, i) / 8];
    double v[sizeof at / 8];
    __builtin_memcpy(at, &part(index, i), sizeof at);
    for (std::size_t k = 0; k < sizeof at / 8; ++k) v[k] = table[at[k]];
#endif
    __builtin_memcpy(&part(r, i), &v, sizeof part(r, i));
  }
  return r;
}

// 0, 1, …, W − 1.
template <int W>
EDRIVE_LANES_INLINE IV<W> laneNumbers() {
  std::int64_t numbers[W];
  for (int i = 0; i < W; ++i) numbers[i] = i;
  return loadI<W>(numbers);
}

}  // namespace
}  // namespace edrive

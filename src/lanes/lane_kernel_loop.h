#pragma once

// The loop every lane kernel runs, around a model's pass: which lanes go on, the
// sample column and the extremes of a pass that stays in its column, and the hand
// over to the host of every pass that does more (a stage switch, an error, a new
// column, a stop, the end of the time axis). Internal linkage, as lane_vector.h.

#include "engine/run_loop.h"
#include "lanes/lane_loop_block.h"
#include "lanes/lane_vector.h"

namespace edrive {
namespace {

// The run-time errors of a pass, two ways. FirstError keeps for each lane the
// first error its scalar run would raise (6 or 11); AnySeen only whether there is
// one, at less cost. A pass runs with AnySeen, and only when it saw an error is it
// made again from the same state with FirstError.
// Each takes the tests of a quotient q = a / b as the models' checked quotient
// makes them (error 11 for a zero divisor, then 6 for a quotient that is not
// finite), of a quotient as divideChecked makes them (11 alone), and of a value
// that must be finite (6), in lanes `on`.
template <int W>
struct FirstError {
  IV<W> error{};
  EDRIVE_LANES_INLINE void note(MV<W> where, std::int64_t code) {
    error = selectI<W>(where & mask<W>(error == 0), IV<W>{} + code, error);
  }
  EDRIVE_LANES_INLINE void checkedQuotient(DV<W> q, DV<W> b, MV<W> on) {
    note(on & mask<W>(b == 0.0), 11);
    note(on & ~finiteMask<W>(q), 6);
  }
  EDRIVE_LANES_INLINE void quotient(DV<W>, DV<W> b, MV<W> on) { note(on & mask<W>(b == 0.0), 11); }
  EDRIVE_LANES_INLINE void finite(DV<W> v, MV<W> on) { note(on & ~finiteMask<W>(v), 6); }
};
// AnySeen notes only whether there may be an error, in each lane one sum of the
// values in lanes `on`: it is not finite when any of them is not, and a zero
// divisor leaves a quotient that is not finite. A sum that is not finite for any
// other reason (a quotient not finite though its divisor is not zero, an overflow
// of the sum) only makes the pass be made again, to the same result.
// One lane adds into two sums in turn: a single chain of some thirty additions
// would be the pass's longest after its divisions.
template <int W>
struct AnySeen {
  DV<W> sum{};
  DV<W> other{};  // one lane's second sum
  EDRIVE_LANES_INLINE void take(DV<W> v, MV<W> on) {
    if constexpr (W == 1) {
      if (on.on) {
        const double s = other;
        other = sum + v;
        sum = s;
      }
    } else {
      sum = sum + fromBits<W>(on & bitsOf<W>(v));
    }
  }
  EDRIVE_LANES_INLINE void checkedQuotient(DV<W> q, DV<W>, MV<W> on) { take(q, on); }
  EDRIVE_LANES_INLINE void quotient(DV<W> q, DV<W>, MV<W> on) { take(q, on); }
  EDRIVE_LANES_INLINE void finite(DV<W> v, MV<W> on) { take(v, on); }
  EDRIVE_LANES_INLINE bool any() const {
    if constexpr (W == 1) {
      return edrive::any<W>(~finiteMask<W>(sum + other));
    } else {
      return edrive::any<W>(~finiteMask<W>(sum));
    }
  }
};

// a / b as the models' checked quotient, in lanes `on`.
template <int W, typename Errors>
EDRIVE_LANES_INLINE DV<W> checkedQuotientLanes(DV<W> a, DV<W> b, MV<W> on, Errors& errors) {
  const DV<W> q = a / b;
  errors.checkedQuotient(q, b, on);
  return q;
}

// a / b as divideChecked, in lanes `on`.
template <int W, typename Errors>
EDRIVE_LANES_INLINE DV<W> dividedLanes(DV<W> a, DV<W> b, MV<W> on, Errors& errors) {
  const DV<W> q = a / b;
  errors.quotient(q, b, on);
  return q;
}

// target = value in lanes m.
template <int W>
EDRIVE_LANES_INLINE void keepWhere(MV<W> m, DV<W>& target, DV<W> value) {
  target = select<W>(m, value, target);
}

// Error 6 where v is not finite.
template <int W, typename Errors>
EDRIVE_LANES_INLINE void requireFiniteLanes(DV<W> v, MV<W> on, Errors& errors) {
  errors.finite(v, on);
}

// A model's pass for the loop: `State<W>` loads from and stores to the model's
// block, `pass` makes one pass in the lanes `active` (stage logic, step, figures,
// the finiteness test of the run loop; nothing changes in other lanes) and says
// which lanes switched stage and which met an error, and `point` gives the
// sample of the lanes' present state.
template <int W>
struct LanePoint {
  DV<W> t, I, W1, L, M12, W2, M, F, stage;
};

// A run's step peaks in lanes: the comparisons of StepPeak, each lane's own.
template <int W>
struct LanePeaks {
  DV<W> I, It, M, Mt, M12, M12t, W1, W1t, W2, W2t;

  EDRIVE_LANES_INLINE void load(const LaneLoopBlock& b) {
    I = loadD<W>(b.peakI), It = loadD<W>(b.peakIt), M = loadD<W>(b.peakM), Mt = loadD<W>(b.peakMt);
    M12 = loadD<W>(b.peakM12), M12t = loadD<W>(b.peakM12t), W1 = loadD<W>(b.peakW1), W1t = loadD<W>(b.peakW1t);
    W2 = loadD<W>(b.peakW2), W2t = loadD<W>(b.peakW2t);
  }
  EDRIVE_LANES_INLINE void store(LaneLoopBlock& b) const {
    storeD<W>(b.peakI, I), storeD<W>(b.peakIt, It), storeD<W>(b.peakM, M), storeD<W>(b.peakMt, Mt);
    storeD<W>(b.peakM12, M12), storeD<W>(b.peakM12t, M12t), storeD<W>(b.peakW1, W1), storeD<W>(b.peakW1t, W1t);
    storeD<W>(b.peakW2, W2), storeD<W>(b.peakW2t, W2t);
  }
  EDRIVE_LANES_INLINE static void includeLargest(MV<W> on, DV<W> v, DV<W> t, DV<W>& value, DV<W>& at) {
    const MV<W> above = on & mask<W>(v > value);
    value = select<W>(above, v, value);
    at = select<W>(above, t, at);
  }
  // The step's readings in lanes `on`, in StepPeaks::include's order.
  template <typename Point>
  EDRIVE_LANES_INLINE void include(MV<W> on, const Point& p) {
    includeLargest(on, absOf<W>(p.I), p.t, I, It);
    includeLargest(on, absOf<W>(p.M), p.t, M, Mt);
    includeLargest(on, absOf<W>(p.M12), p.t, M12, M12t);
    includeLargest(on, p.W1, p.t, W1, W1t);
    includeLargest(on, p.W2, p.t, W2, W2t);
  }
};

// The pass in lanes `active`. One lane makes it only when active, then with its
// masks known to be set.
template <int W, typename Model, typename Errors>
EDRIVE_LANES_INLINE void passInLanes(typename Model::Block& block, typename Model::template State<W>& s,
                                     MV<W> active, MV<W>& switched, Errors& errors) {
  if constexpr (W == 1) {
    if (active.on) Model::pass(block, s, OneMask(true), switched, errors);
  } else {
    Model::pass(block, s, active, switched, errors);
  }
}

template <int W, typename Model>
void runLaneLoop(typename Model::Block& block, LaneHost& host) {
  LaneLoopBlock& b = block.loop;
  typename Model::template State<W> s;
  s.load(block);
  DV<W> W2max = loadD<W>(b.W2max), W2min = loadD<W>(b.W2min), Mmax = loadD<W>(b.Mmax), Mmin = loadD<W>(b.Mmin),
        Imax = loadD<W>(b.Imax), Imin = loadD<W>(b.Imin);
  MV<W> pending = loadM<W>(b.pending);
  LanePeaks<W> peaks;
  peaks.load(b);
  LanePoint<W> last{loadD<W>(b.lastT),   loadD<W>(b.lastI),  loadD<W>(b.lastW1),
                    loadD<W>(b.lastL),   loadD<W>(b.lastM12), loadD<W>(b.lastW2),
                    loadD<W>(b.lastM),   loadD<W>(b.lastF),  loadD<W>(b.lastStage)};

  for (;;) {
    const MV<W> live = loadM<W>(b.live);
    if (!any<W>(live)) break;
    if (b.abandon && b.abandon->load(std::memory_order_relaxed)) abandonRun();
    const DV<W> t0 = s.t();
    const MV<W> active = live & mask<W>(t0 < loadD<W>(b.limit));
    const MV<W> timeEnded = live & ~active;

    MV<W> switched{};
    IV<W> error{};
    {
      // The state before the pass waits in the block, where the host reads it.
      s.store(block);
      AnySeen<W> seen;
      passInLanes<W, Model>(block, s, active, switched, seen);
      if (seen.any()) {
        s.load(block);
        FirstError<W> first;
        passInLanes<W, Model>(block, s, active, switched, first);
        error = first.error;
      }
    }
    const LanePoint<W> now = Model::point(s);
    // Every step that met no error is in the record's peaks, as the run loop's.
    peaks.include(active & mask<W>(error == 0), now);

    // The column the pass stores into: floor(t·Kt) + 1 = N, past the first.
    const DV<W> x = now.t * loadD<W>(b.Kt);
    const DV<W> Nd = loadD<W>(b.N);
    const DV<W> previous = Nd - 1.0;
    const MV<W> sameColumn = mask<W>(previous >= 1.0) & mask<W>(x >= previous) & mask<W>(x < Nd);
    const MV<W> stopping = (loadM<W>(b.zeroSpeedStop) & mask<W>(now.W2 <= 0.0)) |
                           (loadM<W>(b.pathStop) & mask<W>(now.L >= loadD<W>(b.stopPath))) |
                           (loadM<W>(b.timeStop) & mask<W>(now.t >= loadD<W>(b.stopTime)));
    const MV<W> quiet = active & mask<W>(error == 0) & sameColumn & ~switched & ~stopping;

    // A quiet pass rewrites column N and raises or lowers the extremes.
    W2max = select<W>(quiet & mask<W>(now.W2 > W2max), now.W2, W2max);
    W2min = select<W>(quiet & mask<W>(now.W2 < W2min), now.W2, W2min);
    Imax = select<W>(quiet & mask<W>(now.I > Imax), now.I, Imax);
    Imin = select<W>(quiet & mask<W>(now.I < Imin), now.I, Imin);
    Mmax = select<W>(quiet & mask<W>(now.M > Mmax), now.M, Mmax);
    Mmin = select<W>(quiet & mask<W>(now.M < Mmin), now.M, Mmin);
    pending = pending | quiet;
    last.t = select<W>(quiet, now.t, last.t);
    last.I = select<W>(quiet, now.I, last.I);
    last.W1 = select<W>(quiet, now.W1, last.W1);
    last.L = select<W>(quiet, now.L, last.L);
    last.M12 = select<W>(quiet, now.M12, last.M12);
    last.W2 = select<W>(quiet, now.W2, last.W2);
    last.M = select<W>(quiet, now.M, last.M);
    last.F = select<W>(quiet, now.F, last.F);
    last.stage = select<W>(quiet, now.stage, last.stage);

    const MV<W> tail = active & ~quiet;
    if (!any<W>(timeEnded | tail)) continue;

    // The rest of these passes in scalar code, on the lanes' stored state.
    s.store(block);
    storeD<W>(b.W2max, W2max), storeD<W>(b.W2min, W2min), storeD<W>(b.Mmax, Mmax), storeD<W>(b.Mmin, Mmin);
    storeD<W>(b.Imax, Imax), storeD<W>(b.Imin, Imin);
    storeM<W>(b.pending, pending);
    peaks.store(b);
    storeD<W>(b.lastT, last.t), storeD<W>(b.lastI, last.I), storeD<W>(b.lastW1, last.W1);
    storeD<W>(b.lastL, last.L), storeD<W>(b.lastM12, last.M12), storeD<W>(b.lastW2, last.W2);
    storeD<W>(b.lastM, last.M), storeD<W>(b.lastF, last.F), storeD<W>(b.lastStage, last.stage);
    storeI<W>(b.event, bitsWhere<W>(timeEnded, laneEvent::timeAxisEnded) | bitsWhere<W>(tail, laneEvent::passTail));
    storeI<W>(b.error, error);
    storeM<W>(b.switched, switched);
    storeD<W>(b.stepStartT, t0);
    host.finishPasses();
    s.load(block);
    W2max = loadD<W>(b.W2max), W2min = loadD<W>(b.W2min), Mmax = loadD<W>(b.Mmax), Mmin = loadD<W>(b.Mmin);
    Imax = loadD<W>(b.Imax), Imin = loadD<W>(b.Imin);
    pending = loadM<W>(b.pending);
    peaks.load(b);
    last = {loadD<W>(b.lastT), loadD<W>(b.lastI),  loadD<W>(b.lastW1), loadD<W>(b.lastL),    loadD<W>(b.lastM12),
            loadD<W>(b.lastW2), loadD<W>(b.lastM), loadD<W>(b.lastF),  loadD<W>(b.lastStage)};
  }
  s.store(block);
  peaks.store(b);
}

}  // namespace
}  // namespace edrive

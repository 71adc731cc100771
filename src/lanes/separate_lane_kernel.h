/*
 * Advances the lanes by one time step, with masks in place of the scalar model's branches. State
 * holds the changing values in registers between load and store, while the constants are read from
 * the block in each pass. A pass first decides the stage, which fixes resistance, time constant
 * and field weakening, then makes four derivative evaluations, adds up the figures and tests the
 * results. New values are kept only for active lanes. An arm is computed when some active lane
 * needs it, and its mask goes along with the division so that other lanes' operands do not count.
 */
#pragma once

// The separately excited model's pass in W lanes: the stage decision, the
// Runge–Kutta step with its six derivatives and the field current from the
// universal curve, the figures and the run loop's finiteness test, each operation
// as the scalar model makes it and in its order. Included by the
// per-instruction-set files alone.

#include "lanes/lane_kernel_loop.h"
#include "lanes/separate_lane_block.h"

namespace edrive {
namespace {

struct SeparateLanes {
  using Block = SeparateLaneBlock;

  // The curve's search index j with the table values read on that segment, kept
  // beside it so that a search that stays on its segment reads nothing.
  template <int W>
  struct Segment {
    // The four table values below belong to this j. Changing j alone would leave them stale, so it
    // is followed by read, or all five move together through keep.
    IV<W> j;
    DV<W> Fj, Fnext, ij, sj;  // F(j), F(j + 1), i(j), s(j)

    EDRIVE_LANES_INLINE void read(const Block& b) {
      Fj = row<W>(b.curveF, j);
      Fnext = row<W>(b.curveF, j + 1);
      ij = row<W>(b.curveI, j);
      sj = row<W>(b.curveS, j);
    }
    // Lanes in m take the other segment whole; the rest keep theirs.
    EDRIVE_LANES_INLINE void keep(MV<W> m, const Segment& other) {
      j = selectI<W>(m, other.j, j);
      Fj = select<W>(m, other.Fj, Fj);
      Fnext = select<W>(m, other.Fnext, Fnext);
      ij = select<W>(m, other.ij, ij);
      sj = select<W>(m, other.sj, sj);
    }
  };

  template <int W>
  struct State {
    DV<W> v[separateLaneVar::count];
    MV<W> fieldWeakening;
    Segment<W> segment;
    EDRIVE_LANES_INLINE DV<W> t() const { return v[separateLaneVar::t]; }
    EDRIVE_LANES_INLINE void load(const Block& b) {
      #pragma GCC unroll 32
      for (int i = 0; i < separateLaneVar::count; ++i) v[i] = loadD<W>(b.var[i]);
      fieldWeakening = loadM<W>(b.fieldWeakening);
      // The block stores just the index, so the table values are read again here.
      segment.j = loadI<W>(b.curveSegment);
      segment.read(b);
    }
    EDRIVE_LANES_INLINE void store(Block& b) const {
      #pragma GCC unroll 32
      for (int i = 0; i < separateLaneVar::count; ++i) storeD<W>(b.var[i], v[i]);
      storeM<W>(b.fieldWeakening, fieldWeakening);
      storeI<W>(b.curveSegment, segment.j);
    }
  };

  // The by-products of a derivative evaluation. After the fourth one they serve the figures and
  // become the state's readings.
  template <int W>
  struct Auxiliary {
    DV<W> M, Mc, Mp, Mro, iv;
  };

  template <int W>
  EDRIVE_LANES_INLINE static DV<W> row(const double (*table)[maxLanes], IV<W> k) {
    // The shift by 5 below is a multiplication by maxLanes and holds for 32 alone.
    static_assert(maxLanes == 32);
    // Each lane reads its own column, and its row may differ from its neighbours': lane 3 at row 2
    // reads element 2 * 32 + 3 = 67.
    return gather<W>(&table[0][0], (k << 5) + laneNumbers<W>());
  }

  // fieldCurrentForFlux: the search from segment j, then the segment's line.
  template <int W>
  EDRIVE_LANES_INLINE static DV<W> fieldCurrent(const Block& b, DV<W> x, Segment<W>& segment, MV<W> on) {
    const IV<W> N = loadI<W>(b.curvePoints);
    // The search's first test on the segment it starts from: most often it stays.
    const MV<W> stays =
        on & ~mask<W>(segment.Fj > x) & (mask<W>(segment.j >= N) | mask<W>(segment.Fnext >= x));
    // One lane off its segment sends all lanes in the mask through the search. Those that could
    // stay find the same j at once, so their result does not change.
    if (any<W>(on & ~stays)) {
      IV<W> j = segment.j;
      MV<W> searching = on;
      // With F(1) = 0.3, F(2) = 0.5, F(3) = 0.8 and x = 0.6, a start at j = 1 finds 0.5 too small
      // and moves to 2, where 0.8 ends the search. A NaN x fails both comparisons, so j climbs to
      // N and the loop still ends.
      while (any<W>(searching)) {
        const MV<W> down = searching & mask<W>(row<W>(b.curveF, j) > x);
        j = selectI<W>(down, j - 1, j);
        // Below the first segment the search stops at j = 1, and that segment's line is extended
        // downwards. The index is raised before the next read, so no row below 0 is touched.
        const MV<W> bottom = down & mask<W>(j < 1);
        j = selectI<W>(bottom, IV<W>{} + 1, j);
        const MV<W> level = searching & ~down;
        const MV<W> found = level & (mask<W>(j >= N) | mask<W>(row<W>(b.curveF, j + 1) >= x));
        j = selectI<W>(level & ~found, j + 1, j);
        // A lane that is done keeps its j while the others search on.
        searching = searching & ~bottom & ~found;
      }
      Segment<W> moved{j, {}, {}, {}, {}};
      moved.read(b);
      segment.keep(on, moved);
    }
    // Computed for every lane; the caller selects those where it applies. With i(j) = 0.4, s(j) =
    // 2, F(j) = 0.5 and x = 0.6 it gives 0.4 + 2 * 0.1 = 0.6.
    return segment.ij + segment.sj * (x - segment.Fj);
  }

  // y and d share the order I, W1, M12, W2, L, F. y[4] is not read, because no derivative depends
  // on L. The segment carries over from one evaluation to the next, so a search starts where the
  // last one ended.
  template <int W, typename Errors>
  EDRIVE_LANES_INLINE static void derivatives(const Block& b, const DV<W> (&y)[6], DV<W> R, DV<W> T, MV<W> fieldWeakening, Segment<W>& segment,
                          Auxiliary<W>& aux, DV<W> (&d)[6], MV<W> on, Errors& error) {
    using namespace separateLaneVar;
    const DV<W> yI = y[0], yW1 = y[1], yM12 = y[2], yW2 = y[3], yF = y[5];
    const DV<W> kMc = loadD<W>(b.Mc);
    // Zero speed gives sign 0, so a reactive load vanishes at standstill; otherwise it takes the
    // sign of the speed, whatever the sign of kMc.
    const DV<W> sign = select<W>(mask<W>(yW2 > 0.0), splat<W>(1.0), select<W>(mask<W>(yW2 < 0.0), splat<W>(-1.0), DV<W>{}));
    const DV<W> Mc = select<W>(loadM<W>(b.reactiveLoad), absOf<W>(kMc) * sign, kMc);

    const MV<W> braking = loadM<W>(b.braking);
    const DV<W> Mxx = loadD<W>(b.Mxx), eta = loadD<W>(b.eta);
    DV<W> dM = (Mc - Mxx) * (1.0 - eta);
    if (any<W>(on & braking))
      dM = select<W>(braking, dividedLanes<W>((Mc + Mxx) * (1.0 - eta), eta, on & braking, error), dM);
    // Losses add to the load side when motoring and help when braking. With Mc = 1, Mxx = 0.1 and
    // eta = 0.9, motoring gives dM = 0.09, Mp = 0.19 and Mro = 0.81; braking gives dM = 0.11 /
    // 0.9, about 0.122, Mp about 0.222 and Mro about 1.222.
    const DV<W> Mp = Mxx + dM;
    const DV<W> Mro = select<W>(braking, Mc + Mp, Mc - Mp);

    const DV<W> M = yF * yI;
    const DV<W> a = dividedLanes<W>(loadD<W>(b.U), R, on, error);
    const DV<W> c = dividedLanes<W>(yW1 * yF, R, on, error);
    // The two quotients by R stay separate: dividing U - W1 * F once would round differently from
    // the scalar model. With a = 10, c = 9, I = 0.5 and T = 0.05 the result is 10.
    d[0] = dividedLanes<W>(a - c - yI, T, on, error);

    const DV<W> Tc = loadD<W>(b.Tc), Tdv = loadD<W>(b.Tdv), Tro = loadD<W>(b.Tro);
    // A nonzero Tc gives two masses joined by a spring; Tc = 0 is a rigid shaft, where one
    // acceleration drives both speeds.
    const MV<W> elastic = mask<W>(Tc != 0.0);
    DV<W> dW1{}, dM12{}, dW2{}, dW{};
    if (any<W>(on & elastic)) {
      dW1 = dividedLanes<W>(M - yM12 - Mp, Tdv, on & elastic, error);
      dM12 = dividedLanes<W>(yW1 - yW2, Tc, on & elastic, error);
      dW2 = dividedLanes<W>(yM12 - Mro, Tro, on & elastic, error);
    }
    // The rigid shaft turns both inertias together, so the divisor is Tdv + Tro and the torque
    // balance uses Mc itself.
    if (any<W>(on & ~elastic)) dW = dividedLanes<W>(M - Mc, Tdv + Tro, on & ~elastic, error);
    d[1] = select<W>(elastic, dW1, dW);
    // M12 is not integrated on a rigid shaft; pass works out the transmitted torque separately.
    d[2] = select<W>(elastic, dM12, DV<W>{});
    d[3] = select<W>(elastic, dW2, dW);
    d[4] = dividedLanes<W>(yW2, loadD<W>(b.Kp), on, error);

    // Caps the flux for the curve lookup only, so 1.02 is looked up as 1; M and d[0] use the
    // uncapped value. A NaN fails the comparison and passes through to the finiteness tests.
    const DV<W> limited = select<W>(mask<W>(1.0 < yF), splat<W>(1.0), yF);
    d[5] = DV<W>{};
    if (any<W>(on & fieldWeakening)) {
      const DV<W> iv = fieldCurrent<W>(b, limited, segment, on & fieldWeakening);
      // The flux stops changing where iv * ivopInverse is 1: with ivopInverse = 2 it settles at a
      // field current of 0.5.
      const DV<W> dF = dividedLanes<W>(1.0 - iv * loadD<W>(b.ivopInverse), loadD<W>(b.Tv), on & fieldWeakening, error);
      d[5] = select<W>(fieldWeakening, dF, DV<W>{});
      // Outside field weakening the field current keeps its earlier value.
      aux.iv = select<W>(fieldWeakening, iv, aux.iv);
    }
    aux.M = M;
    aux.Mc = Mc;
    aux.Mp = Mp;
    aux.Mro = Mro;
  }

  // takeStage: Y = Y0 + c·F, and S += c·F / 3 (doubled for the second stage).
  template <int W>
  EDRIVE_LANES_INLINE static void takeStage(const DV<W> (&F)[6], DV<W> c, bool doubled, const DV<W> (&Y0)[6], DV<W> (&Y)[6], DV<W> (&S)[6]) {
    #pragma GCC unroll 8
    for (int i = 0; i < 6; ++i) {
      DV<W> d = F[i] * c;
      // Y takes the plain step; the doubling below is for the sum alone and must come after this
      // line.
      Y[i] = Y0[i] + d;
      if (doubled) d = d * 2.0;
      // Called with h/2, h/2 doubled, h and h/2, this adds h/6, h/3, h/3 and h/6 of the four
      // slopes, the classical Runge–Kutta weights, which sum to h.
      S[i] = S[i] + d / 3.0;
    }
  }

  // Lanes outside active are computed along with the rest but keep their state. An error does not
  // cut the pass short, since the other lanes still need it; it is only recorded.
  template <int W, typename Errors>
  EDRIVE_LANES_INLINE static void pass(const Block& b, State<W>& s, MV<W> active, MV<W>& switched, Errors& error) {
    using namespace separateLaneVar;
    DV<W>* v = s.v;

    // decideStage, then its setting applied.
    const DV<W> t0 = v[t], W1now = v[W1], stageNow = v[stage];
    const MV<W> byTime = loadM<W>(b.byTime), bySpeed = loadM<W>(b.bySpeed);
    const DV<W> t1 = loadD<W>(b.t1), t2 = loadD<W>(b.t2), t3 = loadD<W>(b.t3), Rd = loadD<W>(b.Rd);
    const DV<W> R2 = loadD<W>(b.R2), R3 = loadD<W>(b.R3);
    const MV<W> on1 = mask<W>(stageNow == 1.0), on2 = mask<W>(stageNow == 2.0), on3 = mask<W>(stageNow == 3.0),
                on4 = mask<W>(stageNow == 4.0), on5 = mask<W>(stageNow == 5.0), on6 = mask<W>(stageNow == 6.0);
    // A stage whose resistance already equals Rd has nothing to switch out, so the lane counts as
    // stage 4 within this same pass.
    const MV<W> passed2 = on2 & mask<W>(R2 == Rd), passed3 = on3 & mask<W>(R3 == Rd);
    const MV<W> stay1 = (byTime & mask<W>(t0 < t1)) | (bySpeed & mask<W>(W1now < loadD<W>(b.Ws1)));
    // t2, t3 and top are durations: with t1 = 0.5, t2 = 0.3 and t3 = 0.2, stage 2 lasts to about t
    // = 0.8 and stage 3 to about 1.0. The subtractions run one after another because summing the
    // durations first could round differently.
    const MV<W> stay2 = (byTime & mask<W>(t0 - t1 < t2)) | (bySpeed & mask<W>(W1now < loadD<W>(b.Ws2)));
    const MV<W> stay3 = (byTime & mask<W>(t0 - t1 - t2 < t3)) | (bySpeed & mask<W>(W1now < loadD<W>(b.Ws3)));
    const MV<W> stay4 =
        (byTime & mask<W>(t0 - t1 - t2 - t3 < loadD<W>(b.top))) | (bySpeed & mask<W>(W1now < loadD<W>(b.Wop)));
    const MV<W> on4Now = on4 | passed2 | passed3;
    // The four transitions exclude one another, so a lane changes stage by at most one of them in
    // a pass.
    const MV<W> to2 = on1 & ~stay1;
    const MV<W> to3 = on2 & ~passed2 & ~stay2;
    const MV<W> to4 = on3 & ~passed3 & ~stay3;
    const MV<W> to5 = on4Now & ~stay4;

    DV<W> R = v[separateLaneVar::R], T = v[separateLaneVar::T];
    // Chosen by the stage before the transition: the pass that leaves stage 1 still steps with R1
    // and T1, and the next stage's values apply from the following pass. Stage 5 has no line here
    // and keeps what stage 4 set.
    R = select<W>(on1, loadD<W>(b.R1), R), T = select<W>(on1, loadD<W>(b.T1), T);
    R = select<W>(on2, R2, R), T = select<W>(on2, loadD<W>(b.T2), T);
    R = select<W>(on3, R3, R), T = select<W>(on3, loadD<W>(b.T3), T);
    R = select<W>(on4Now, Rd, R), T = select<W>(on4Now, loadD<W>(b.Tya), T);
    R = select<W>(on6, loadD<W>(b.Rt), R), T = select<W>(on6, loadD<W>(b.Tt), T);
    DV<W> nextStage = stageNow;
    // Comes before the transitions so that to5 can override it for a lane leaving stage 4.
    nextStage = select<W>(on4Now, splat<W>(4.0), nextStage);
    nextStage = select<W>(to2, splat<W>(2.0), nextStage);
    nextStage = select<W>(to3, splat<W>(3.0), nextStage);
    nextStage = select<W>(to4, splat<W>(4.0), nextStage);
    nextStage = select<W>(to5, splat<W>(5.0), nextStage);
    // Latched: stage 5 turns it on and nothing in the pass turns it off.
    const MV<W> fieldWeakening = s.fieldWeakening | on5;
    // A lane that slips from stage 2 or 3 into 4 because its resistance equals Rd is not reported
    // as a switch.
    switched = active & (to2 | to3 | to4 | to5);
    v[stage] = select<W>(active, nextStage, stageNow);
    v[separateLaneVar::R] = select<W>(active, R, v[separateLaneVar::R]);
    v[separateLaneVar::T] = select<W>(active, T, v[separateLaneVar::T]);
    s.fieldWeakening = selectM<W>(active, fieldWeakening, s.fieldWeakening);
    // Must precede the reading of Y0, so that a lane in stage 1 integrates from a flux of exactly
    // 1.
    v[F] = select<W>(active & on1, splat<W>(1.0), v[F]);

    // integrateStep.
    const DV<W> h = loadD<W>(b.h), hHalf = loadD<W>(b.hHalf);
    const DV<W> Y0[6] = {v[I], v[W1], v[M12], v[W2], v[L], v[F]};
    DV<W> Y[6] = {Y0[0], Y0[1], Y0[2], Y0[3], Y0[4], Y0[5]};
    DV<W> S[6] = {Y0[0], Y0[1], Y0[2], Y0[3], Y0[4], Y0[5]};
    DV<W> Fd[6];
    // Seeded from the state because iv is not computed for lanes outside field weakening.
    Auxiliary<W> aux{v[M], v[Mc], v[Mp], v[Mro], v[iv]};
    Segment<W> segment = s.segment;
    const MV<W> fw = s.fieldWeakening;
    derivatives<W, Errors>(b, Y, R, T, fw, segment, aux, Fd, active, error);
    takeStage<W>(Fd, hHalf, false, Y0, Y, S);
    derivatives<W, Errors>(b, Y, R, T, fw, segment, aux, Fd, active, error);
    takeStage<W>(Fd, hHalf, true, Y0, Y, S);
    derivatives<W, Errors>(b, Y, R, T, fw, segment, aux, Fd, active, error);
    takeStage<W>(Fd, h, false, Y0, Y, S);
    derivatives<W, Errors>(b, Y, R, T, fw, segment, aux, Fd, active, error);
    // This last call matters only for S, which now holds the new state; Y is not used again.
    takeStage<W>(Fd, hHalf, false, Y0, Y, S);
    #pragma GCC unroll 32
    for (const DV<W>& value : S) requireFiniteLanes<W>(value, active, error);
    const DV<W> auxiliaries[] = {aux.M, aux.Mc, aux.Mp, aux.Mro, aux.iv};
    #pragma GCC unroll 32
    for (const DV<W>& value : auxiliaries) requireFiniteLanes<W>(value, active, error);
    const DV<W> tNew = t0 + h;
    requireFiniteLanes<W>(tNew, active, error);

    // accumulateFigures.
    const DV<W> yI = S[0], yW2 = S[3];
    const DV<W> Tc = loadD<W>(b.Tc), Tro = loadD<W>(b.Tro), Tdv = loadD<W>(b.Tdv);
    const MV<W> elastic = mask<W>(Tc != 0.0);
    DV<W> transmitted = S[2];
    // A rigid shaft's transmitted torque comes from the balance: with Tro = 0.3, Tdv = 0.1, M =
    // 1.5, Mc = 1 and Mro = 0.9 it is 0.3 * 0.5 / 0.4 + 0.9 = 1.275. M and Mc are those of the
    // fourth evaluation.
    if (any<W>(active & ~elastic))
      transmitted = select<W>(
          elastic, transmitted, dividedLanes<W>(Tro * (aux.M - aux.Mc), Tro + Tdv, active & ~elastic, error) + aux.Mro);
    const DV<W> U = loadD<W>(b.U), In = loadD<W>(b.In);
    // Adds the step as a rectangle with the speed at its end. The factors multiply from left to
    // right, and regrouping them could change the rounding.
    const DV<W> A = v[separateLaneVar::A] + transmitted * yW2 * h * loadD<W>(b.Mn) * loadD<W>(b.W0);
    const DV<W> P = v[separateLaneVar::P] + U * yI * h * loadD<W>(b.Un) * In;
    const MV<W> efficient = ~loadM<W>(b.braking) & mask<W>(U != 0.0);
    DV<W> efficiency = dividedLanes<W>(aux.Mro, yI * U, active & efficient, error) * yW2;
    // A negative ratio is shown as 0. NaN fails this comparison and stays, so the test below can
    // still see it.
    efficiency = select<W>(mask<W>(efficiency < 0.0), DV<W>{}, efficiency);
    efficiency = select<W>(efficient, efficiency, DV<W>{});
    // Equals (I * In) squared times h: with I = 2, In = 10 and h = 0.01 it is 10 * (4 * 0.01 * 10)
    // = 4.
    const DV<W> increment = In * (yI * yI * h * In);
    const DV<W> Ikvt = v[separateLaneVar::Ikvt] + increment;
    // Grows only while the step's resistance differs from Rd, whereas Ikvt takes every step.
    const DV<W> IkvR = select<W>(mask<W>(R != Rd), v[separateLaneVar::IkvR] + increment, v[separateLaneVar::IkvR]);
    const DV<W> figures[] = {A, P, efficiency, Ikvt, IkvR};
    #pragma GCC unroll 32
    for (const DV<W>& value : figures) requireFiniteLanes<W>(value, active, error);

    // The run loop's test of the readings, the figures and the state.
    const DV<W> readings[] = {tNew, S[0], S[1], S[4], S[2], S[3], aux.M, A, P, efficiency, Ikvt, IkvR, S[5]};
    #pragma GCC unroll 32
    for (const DV<W>& value : readings) requireFiniteLanes<W>(value, active, error);

    // The state changes only from here on, after the figures have read the old sums A, P, Ikvt and
    // IkvR.
    keepWhere<W>(active, v[t], tNew);
    keepWhere<W>(active, v[I], S[0]);
    keepWhere<W>(active, v[W1], S[1]);
    keepWhere<W>(active, v[M12], S[2]);
    keepWhere<W>(active, v[W2], S[3]);
    keepWhere<W>(active, v[L], S[4]);
    keepWhere<W>(active, v[F], S[5]);
    keepWhere<W>(active, v[M], aux.M);
    keepWhere<W>(active, v[Mc], aux.Mc);
    keepWhere<W>(active, v[Mp], aux.Mp);
    keepWhere<W>(active, v[Mro], aux.Mro);
    keepWhere<W>(active, v[iv], aux.iv);
    keepWhere<W>(active, v[separateLaneVar::A], A);
    keepWhere<W>(active, v[separateLaneVar::P], P);
    keepWhere<W>(active, v[separateLaneVar::efficiency], efficiency);
    keepWhere<W>(active, v[separateLaneVar::Ikvt], Ikvt);
    keepWhere<W>(active, v[separateLaneVar::IkvR], IkvR);
    // The segment reached by the last evaluation becomes the next pass's starting point.
    s.segment.keep(active, segment);
  }

  // The values are listed in the order of LanePoint's members, which is not that of the enum: L
  // comes before M12 here. Since all are doubles, a swapped pair would compile unnoticed.
  template <int W>
  EDRIVE_LANES_INLINE static LanePoint<W> point(const State<W>& s) {
    using namespace separateLaneVar;
    return {s.v[t], s.v[I], s.v[W1], s.v[L], s.v[M12], s.v[W2], s.v[M], s.v[F], s.v[stage]};
  }
};

}  // namespace
}  // namespace edrive

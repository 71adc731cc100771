/*
 * Advances W series drives by one time step a pass, with coefficients read from the block and the
 * changing values held in a State. The pass calls derivatives four times, and each call looks up
 * the flux through one Segment handed along, so a curve search starts where the last one ended.
 * Lanes that need different formulas are told apart by masks: the results are computed side by
 * side and a select picks one for each lane. Only active lanes have their new values written back,
 * and the same masks limit the checks that report to error.
 */
#pragma once

// The series model's pass in W lanes: the stage logic, the Runge–Kutta step with
// its five derivatives and the flux from the magnetization curve, the figures and
// the run loop's finiteness test, each operation as the scalar model makes it and
// in its order. Included by the per-instruction-set files alone.

#include "lanes/lane_kernel_loop.h"
#include "lanes/series_lane_block.h"

namespace edrive {
namespace {

// Holds no data of its own: coefficients stay in Block and changing values in State, and each
// member takes the lane count W as a template parameter.
struct SeriesLanes {
  using Block = SeriesLaneBlock;

  // The curve's search index k with the table values the flux reads on that
  // segment, kept beside it so that a search that stays on its segment reads
  // nothing from the tables.
  template <int W>
  struct Segment {
    IV<W> k;
    DV<W> Xk, Xnext, Ak, Ck;  // X(k), X(k + 1), A(k), C(k)

    // Reads rows k and k + 1 in every lane, used or not, so k must lie in 0..20 for the 22 rows of
    // the tables.
    EDRIVE_LANES_INLINE void read(const Block& b) {
      Xk = row<W>(b.X, k);
      Xnext = row<W>(b.X, k + 1);
      Ak = row<W>(b.A, k);
      Ck = row<W>(b.C, k);
    }
    // Index and table values move together under one mask; a lane with a new k and old values
    // would interpolate on the wrong segment.
    EDRIVE_LANES_INLINE void keep(MV<W> m, const Segment& other) {
      k = selectI<W>(m, other.k, k);
      Xk = select<W>(m, other.Xk, Xk);
      Xnext = select<W>(m, other.Xnext, Xnext);
      Ak = select<W>(m, other.Ak, Ak);
      Ck = select<W>(m, other.Ck, Ck);
    }
  };

  template <int W>
  struct State {
    DV<W> v[seriesLaneVar::count];
    Segment<W> segment;
    EDRIVE_LANES_INLINE DV<W> t() const { return v[seriesLaneVar::t]; }
    // The block keeps only the index k of a segment, so its table values are read again here,
    // after k is loaded.
    EDRIVE_LANES_INLINE void load(const Block& b) {
      #pragma GCC unroll 32
      for (int i = 0; i < seriesLaneVar::count; ++i) v[i] = loadD<W>(b.var[i]);
      segment.k = loadI<W>(b.kneeSegment);
      segment.read(b);
    }
    EDRIVE_LANES_INLINE void store(Block& b) const {
      #pragma GCC unroll 32
      for (int i = 0; i < seriesLaneVar::count; ++i) storeD<W>(b.var[i], v[i]);
      storeI<W>(b.kneeSegment, segment.k);
    }
  };

  // Values that derivatives works out on its way. Each call overwrites them, so after a step they
  // belong to the fourth evaluation, made at Y0 + h * F of the third, and not to the new state.
  template <int W>
  struct Auxiliary {
    DV<W> flux, M, Mc, dM, Mpc, Ia;
  };

  template <int W>
  EDRIVE_LANES_INLINE static DV<W> row(const double (*table)[maxLanes], IV<W> k) {
    // The shift by 5 multiplies by the row length of 32, and the lane number is added: row 3, lane
    // 2 is element 3 * 32 + 2 = 98. Another maxLanes would need another shift.
    static_assert(maxLanes == 32);
    return gather<W>(&table[0][0], (k << 5) + laneNumbers<W>());
  }

  // fluxAt: Ф1 below the first knee current, else the search from segment k and
  // the interpolated speed.
  template <int W, typename Errors>
  EDRIVE_LANES_INLINE static DV<W> flux(const Block& b, DV<W> Ia, Segment<W>& segment, MV<W> on, Errors& error) {
    const IV<W> n = loadI<W>(b.kneeCount);
    // An empty curve counts as low as well, so its lanes get F1 and the quotient below is not used
    // for them.
    const MV<W> low = mask<W>(Ia < loadD<W>(b.X[1])) | mask<W>(n < 1);
    const MV<W> searching = ~low;
    // The search's first test on the segment it starts from: most often it stays.
    const MV<W> stays = searching & mask<W>(segment.k >= 1) & mask<W>(segment.k <= n) & ~mask<W>(segment.Xk > Ia) &
                        (mask<W>(segment.k == n) | mask<W>(segment.Xnext >= Ia));
    // One lane that leaves its segment sends all searching lanes through the loop. Those that stay
    // meet the same test in the first round and keep their k.
    if (any<W>(searching & ~stays)) {
      IV<W> k = segment.k;
      // Lanes that are not searching read the tables too, so k is brought into range for all. The
      // lower bound comes last: with n = 0 the first line gives 0 and the second makes it 1.
      k = selectI<W>(mask<W>(k > n), n, k);
      k = selectI<W>(mask<W>(k < 1), IV<W>{} + 1, k);
      MV<W> moving = searching;
      // With knees at 0.5, 1.0 and 1.5 and Ia = 1.2, a lane at k = 1 moves up to 2 and stops
      // there, as X(3) >= 1.2; a lane at k = 3 steps down to 2 first and stops in the next round.
      // A NaN current fails every comparison, so its lane climbs to n and ends there.
      while (any<W>(moving)) {
        const MV<W> down = moving & mask<W>(row<W>(b.X, k) > Ia);
        k = selectI<W>(down, k - 1, k);
        const MV<W> bottom = down & mask<W>(k < 1);
        k = selectI<W>(bottom, IV<W>{} + 1, k);
        const MV<W> level = moving & ~down;
        const MV<W> found = level & (mask<W>(k == n) | mask<W>(row<W>(b.X, k + 1) >= Ia));
        k = selectI<W>(level & ~found, k + 1, k);
        moving = moving & ~bottom & ~found;
      }
      Segment<W> moved{k, {}, {}, {}, {}};
      moved.read(b);
      // Low lanes keep their old segment as the starting point of a later search.
      segment.keep(searching, moved);
    }
    // On the last segment the speed is held at A(n). Elsewhere it is linear: A(k) = 0.9, C(k) =
    // -0.5, X(k) = 1.0 and Ia = 1.2 give 0.9 - 0.5 * 0.2 = 0.8.
    const DV<W> w = select<W>(mask<W>(segment.k == n), loadD<W>(b.lastKneeSpeed),
                              segment.Ak + segment.Ck * (Ia - segment.Xk));
    const DV<W> Rya = loadD<W>(b.curveRya);
    // With Ia = 1 and w = 1 the quotient is 1 whatever Rya is, short of 1. The mask keeps low
    // lanes out of the check, since their quotient is dropped.
    const DV<W> q = checkedQuotientLanes<W>(1.0 - Ia * Rya, (1.0 - Rya) * w, on & searching, error);
    return select<W>(low, loadD<W>(b.F1), q);
  }

  // evaluateDerivatives at y = (I, W1, L, M12, W2). A branch that no lane takes
  // is left out.
  template <int W, typename Errors>
  EDRIVE_LANES_INLINE static void derivatives(const Block& b, const DV<W> (&y)[5], DV<W> R, Segment<W>& segment,
                                              Auxiliary<W>& aux, DV<W> (&d)[5], MV<W> on, Errors& error) {
    // y[2], the L of the state, is not read: no derivative depends on it.
    const DV<W> I = y[0], W1 = y[1], M12 = y[3], W2 = y[4];
    aux.Ia = select<W>(loadM<W>(b.fieldFlux), loadD<W>(b.Ivozb), absOf<W>(I));
    aux.flux = flux<W, Errors>(b, aux.Ia, segment, on, error);
    aux.M = aux.flux * I;

    const DV<W> Mc = loadD<W>(b.Mc);
    // The sign is 0 at W2 = 0, so a reactive load gives no torque at standstill; otherwise it
    // works against the motion. A load that is not reactive keeps Mc as given.
    const DV<W> sign = select<W>(mask<W>(W2 > 0.0), splat<W>(1.0), select<W>(mask<W>(W2 < 0.0), splat<W>(-1.0), DV<W>{}));
    aux.Mc = select<W>(loadM<W>(b.reactiveLoad), absOf<W>(Mc) * sign, Mc);

    const MV<W> motoring = loadM<W>(b.motoring);
    const DV<W> Mxx = loadD<W>(b.Mxx), eta = loadD<W>(b.eta);
    // Losses reduce the load torque in motoring and add to it otherwise. With Mc = 1, Mxx = 0.05
    // and eta = 0.9, motoring gives dMp = 0.095, dM = 0.145 and Mpc = 0.855; the other modes give
    // dMp = 0.1167, dM = 0.1667 and Mpc = 1.1667.
    DV<W> dMp = (aux.Mc - Mxx) * (1.0 - eta);
    if (any<W>(on & ~motoring))
      dMp = select<W>(motoring, dMp, checkedQuotientLanes<W>((aux.Mc + Mxx) * (1.0 - eta), eta, on & ~motoring, error));
    aux.dM = Mxx + dMp;
    aux.Mpc = select<W>(motoring, aux.Mc - aux.dM, aux.Mc + aux.dM);

    d[0] = checkedQuotientLanes<W>(loadD<W>(b.U) - aux.flux * W1 - R * I, loadD<W>(b.Rya) * loadD<W>(b.Tya), on, error);
    d[2] = checkedQuotientLanes<W>(W2, loadD<W>(b.TL), on, error);
    const DV<W> Tc = loadD<W>(b.Tc), Tdv = loadD<W>(b.Tdv), Tro = loadD<W>(b.Tro);
    // Tc = 0 means a rigid shaft. Both speeds then share one derivative over the summed inertia
    // and M12 stands still: M = 1.5, Mc = 1, Tdv = 0.3 and Tro = 0.2 give 0.5 / 0.5 = 1. The masks
    // keep rigid lanes out of the check on division by Tc.
    const MV<W> elastic = mask<W>(Tc != 0.0);
    DV<W> dW1{}, dM12{}, dW2{}, dRigid{};
    if (any<W>(on & elastic)) {
      dW1 = checkedQuotientLanes<W>(aux.M - M12 - aux.dM, Tdv, on & elastic, error);
      dM12 = checkedQuotientLanes<W>(W1 - W2, Tc, on & elastic, error);
      dW2 = checkedQuotientLanes<W>(M12 - aux.Mpc, Tro, on & elastic, error);
    }
    if (any<W>(on & ~elastic)) dRigid = checkedQuotientLanes<W>(aux.M - aux.Mc, Tdv + Tro, on & ~elastic, error);
    d[1] = select<W>(elastic, dW1, dRigid);
    d[3] = select<W>(elastic, dM12, DV<W>{});
    d[4] = select<W>(elastic, dW2, dRigid);
  }

  template <int W, typename Errors>
  EDRIVE_LANES_INLINE static void pass(const Block& b, State<W>& s, MV<W> active, MV<W>& switched, Errors& error) {
    using namespace seriesLaneVar;
    DV<W>* v = s.v;

    // advanceStage: the resistance of the coming step, and the switch to the next stage.
    const DV<W> t = v[seriesLaneVar::t], W1 = v[seriesLaneVar::W1], stageNow = v[stage];
    const MV<W> byTime = loadM<W>(b.byTime);
    const DV<W> R1 = loadD<W>(b.R1), R2 = loadD<W>(b.R2), R3 = loadD<W>(b.R3), sRya = loadD<W>(b.stageRya);
    const DV<W> t1 = loadD<W>(b.t1), t2 = loadD<W>(b.t2);
    const MV<W> on1 = mask<W>(stageNow == 1.0), on2 = mask<W>(stageNow == 2.0), on3 = mask<W>(stageNow == 3.0),
                on4 = mask<W>(stageNow == 4.0), on5 = mask<W>(stageNow == 5.0);
    // t1, t2 and t3 are durations, not moments: with t1 = 0.5 and t2 = 0.3, stage 2 ends once t
    // reaches 0.8.
    const MV<W> end1 = selectM<W>(byTime, mask<W>(t >= t1), mask<W>(W1 >= loadD<W>(b.w1)));
    const MV<W> end2 = selectM<W>(byTime, mask<W>(t - t1 >= t2), mask<W>(W1 >= loadD<W>(b.w2)));
    const MV<W> end3 = selectM<W>(byTime, mask<W>(t - t1 - t2 >= loadD<W>(b.t3)), mask<W>(W1 >= loadD<W>(b.w3)));
    const MV<W> to2 = on1 & end1;
    // A lane whose R2 already equals the stage data's Rya has nothing left to cut out and stays in
    // stage 2; stage 3 does the same with R3.
    const MV<W> to3 = on2 & ~mask<W>(R2 == sRya) & end2;
    const MV<W> to4 = on3 & ~mask<W>(R3 == sRya) & end3;
    // R follows the stage held before the switch, so in the step that switches the old resistance
    // still acts and the new one comes with the next pass. A stage outside 1..5 keeps its former
    // R.
    DV<W> R = v[seriesLaneVar::R];
    R = select<W>(on1, R1, R);
    R = select<W>(on2, R2, R);
    R = select<W>(on3, R3, R);
    R = select<W>(on4, sRya, R);
    R = select<W>(on5, loadD<W>(b.Rt), R);
    DV<W> nextStage = stageNow;
    nextStage = select<W>(to2, splat<W>(2.0), nextStage);
    nextStage = select<W>(to3, splat<W>(3.0), nextStage);
    nextStage = select<W>(to4, splat<W>(4.0), nextStage);
    switched = active & (to2 | to3 | to4);
    v[stage] = select<W>(active, nextStage, stageNow);
    v[seriesLaneVar::R] = select<W>(active, R, v[seriesLaneVar::R]);

    // integrateStep: the classical Runge–Kutta method, Butcher tableau as the scalar step.
    const DV<W> h = loadD<W>(b.h), hSixth = loadD<W>(b.hSixth), hThird = loadD<W>(b.hThird),
                hHalf = loadD<W>(b.hHalf);
    // The weights add up to h: for h = 0.006 they are 0.001, 0.002, 0.002 and 0.001.
    const DV<W> weights[4] = {hSixth, hThird, hThird, hSixth};
    const DV<W> advance[3] = {hHalf, hHalf, h};
    const DV<W> Y0[5] = {v[seriesLaneVar::I], v[seriesLaneVar::W1], v[seriesLaneVar::L], v[seriesLaneVar::M12],
                         v[seriesLaneVar::W2]};
    DV<W> Y[5] = {Y0[0], Y0[1], Y0[2], Y0[3], Y0[4]};
    DV<W> S[5] = {Y0[0], Y0[1], Y0[2], Y0[3], Y0[4]};
    Auxiliary<W> aux{};
    // A working copy, passed through the four evaluations; s.segment takes it over at the end, in
    // active lanes only.
    Segment<W> segment = s.segment;
    #pragma GCC unroll 4
    for (int stageOfStep = 0; stageOfStep < 4; ++stageOfStep) {
      DV<W> F[5];
      derivatives<W, Errors>(b, Y, R, segment, aux, F, active, error);
      #pragma GCC unroll 8
      for (int i = 0; i < 5; ++i) {
        S[i] = S[i] + weights[stageOfStep] * F[i];
        // Each trial state starts again from Y0, not from the sum S. The fourth evaluation has no
        // successor, and advance has no fourth entry.
        if (stageOfStep < 3) Y[i] = Y0[i] + advance[stageOfStep] * F[i];
      }
    }
    const DV<W> tNew = t + h;
    requireFiniteLanes<W>(tNew, active, error);
    #pragma GCC unroll 32
    for (const DV<W>& value : S) requireFiniteLanes<W>(value, active, error);
    const DV<W> auxiliaries[] = {aux.flux, aux.M, aux.Mc, aux.dM, aux.Mpc, aux.Ia};
    #pragma GCC unroll 32
    for (const DV<W>& value : auxiliaries) requireFiniteLanes<W>(value, active, error);

    // accumulateFigures, on the new state and the fourth evaluation's values.
    const DV<W> I = S[0], W2 = S[4];
    const DV<W> Tc = loadD<W>(b.Tc), Tro = loadD<W>(b.Tro), Tdv = loadD<W>(b.Tdv);
    const MV<W> elastic = mask<W>(Tc != 0.0);
    // A rigid shaft does not integrate M12, so its torque is worked out from the balance: M = 1.5,
    // Mc = 1, Tro = 0.2, Tdv = 0.3 and Mpc = 0.855 give 0.2 * 0.5 / 0.5 + 0.855 = 1.055.
    DV<W> M12e = S[3];
    if (any<W>(active & ~elastic))
      M12e = select<W>(elastic, M12e,
                       checkedQuotientLanes<W>(Tro * (aux.M - aux.Mc), Tro + Tdv, active & ~elastic, error) + aux.Mpc);
    const DV<W> Mn = loadD<W>(b.Mn), Wn = loadD<W>(b.Wn), Un = loadD<W>(b.Un), In = loadD<W>(b.In),
                U = loadD<W>(b.U);
    const DV<W> A = v[seriesLaneVar::A] + M12e * W2 * h * Mn * Wn;
    const DV<W> excitation = select<W>(loadM<W>(b.fieldFlux), loadD<W>(b.Ivozb), DV<W>{});
    // Without supply voltage P grows only by the excitation term, which is zero unless the lane
    // uses fieldFlux.
    const MV<W> supplied = mask<W>(U != 0.0);
    const DV<W> P = select<W>(supplied, v[seriesLaneVar::P] + U * I * h * Un * In,
                              v[seriesLaneVar::P] + excitation * h * Un * In);
    const MV<W> efficient = loadM<W>(b.motoring) & supplied;
    DV<W> efficiency = select<W>(efficient, checkedQuotientLanes<W>(aux.Mpc * W2, I * U, active & efficient, error), DV<W>{});
    // A negative efficiency is shown as 0. A NaN is not below zero, so it passes through to the
    // finiteness test.
    efficiency = select<W>(mask<W>(efficiency < 0.0), DV<W>{}, efficiency);
    const DV<W> Iamp = I * In;
    const DV<W> Ikvt = v[seriesLaneVar::Ikvt] + Iamp * Iamp * h;
    // Takes over the whole running sum while R differs from Rya and freezes when they are equal,
    // so it ends as the sum up to the last step with added resistance.
    const DV<W> IkvR = select<W>(mask<W>(R != loadD<W>(b.Rya)), Ikvt, v[seriesLaneVar::IkvR]);
    requireFiniteLanes<W>(A, active, error);
    requireFiniteLanes<W>(P, active, error);
    requireFiniteLanes<W>(Ikvt, active, error);

    // The run loop's test of the readings, the figures and the state.
    const DV<W> readings[] = {tNew, S[0], S[1], S[2], S[3], S[4], aux.M, A, P, efficiency, Ikvt, IkvR};
    #pragma GCC unroll 32
    for (const DV<W>& value : readings) requireFiniteLanes<W>(value, active, error);

    // The writes come after the sums above, which still need the old A, P, Ikvt and IkvR from v.
    keepWhere<W>(active, v[seriesLaneVar::t], tNew);
    keepWhere<W>(active, v[seriesLaneVar::I], S[0]);
    keepWhere<W>(active, v[seriesLaneVar::W1], S[1]);
    keepWhere<W>(active, v[seriesLaneVar::L], S[2]);
    keepWhere<W>(active, v[seriesLaneVar::M12], S[3]);
    keepWhere<W>(active, v[seriesLaneVar::W2], S[4]);
    keepWhere<W>(active, v[seriesLaneVar::flux], aux.flux);
    keepWhere<W>(active, v[seriesLaneVar::M], aux.M);
    keepWhere<W>(active, v[seriesLaneVar::Mc], aux.Mc);
    keepWhere<W>(active, v[seriesLaneVar::dM], aux.dM);
    keepWhere<W>(active, v[seriesLaneVar::Mpc], aux.Mpc);
    keepWhere<W>(active, v[seriesLaneVar::Ia], aux.Ia);
    keepWhere<W>(active, v[seriesLaneVar::A], A);
    keepWhere<W>(active, v[seriesLaneVar::P], P);
    keepWhere<W>(active, v[seriesLaneVar::efficiency], efficiency);
    keepWhere<W>(active, v[seriesLaneVar::Ikvt], Ikvt);
    keepWhere<W>(active, v[seriesLaneVar::IkvR], IkvR);
    s.segment.keep(active, segment);
  }

  template <int W>
  EDRIVE_LANES_INLINE static LanePoint<W> point(const State<W>& s) {
    using namespace seriesLaneVar;
    // The series state has nothing for the eighth value, so it is zero.
    return {s.v[t], s.v[I], s.v[W1], s.v[L], s.v[M12], s.v[W2], s.v[M], DV<W>{}, s.v[stage]};
  }
};

}  // namespace
}  // namespace edrive

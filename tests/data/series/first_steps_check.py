#!/usr/bin/env python3
"""Hand check of the golden tables of the example drive.

Written apart from the C++ model, straight from the drive's equations, in IEEE
doubles with the same operations in the same order. It recomputes the first 30
passes of example_start.csv and the first 10 passes of each braking in
example_brakings.csv (from the last row of the start) and reports every value
that differs in any digit.  Run: python3 tests/data/series/first_steps_check.py
"""
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The example set.
Wn, In, Mn, Un = 64.4, 125.0, 375.0, 220.0
Rya_ohm, R1_ohm, Rt_ohm = 0.1, 0.92, 0.78
Mc_Nm, Mxx_Nm, eta = 166.7, 10.0, 1.0
Tdv, Tc, Tro, Tya, TL, h = 0.34, 0.00002, 3.15, 0.04, 0.01552, 0.002
X = [0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 1.0, 1.2, 1.6, 2.0]
A = [2.2, 1.7, 1.45, 1.25, 1.15, 1.1, 1.0, 0.9, 0.8, 0.75]

# Per-unit values.
Mc = Mc_Nm / Mn
Rn = Un / In
Mxx = Mxx_Nm / Mn
R1 = R1_ohm / Rn
Rt = Rt_ohm / Rn
Rya = Rya_ohm / Rn
w1 = 15.0 / Wn

n = len(X)
C = [(A[k + 1] - A[k]) / (X[k + 1] - X[k]) for k in range(n - 1)]
F1 = (1 - X[0] * Rya) / ((1 - Rya) * A[0])
segment = [0]


def flux(Ia):
    if Ia < X[0]:
        return F1
    k = segment[0]
    while True:
        if X[k] > Ia:
            k -= 1
            if k < 0:
                k = 0
                break
            continue
        if k == n - 1 or X[k + 1] >= Ia:
            break
        k += 1
    segment[0] = k
    w = A[n - 1] if k == n - 1 else A[k] + C[k] * (Ia - X[k])
    return (1 - Ia * Rya) / ((1 - Rya) * w)


def derivatives(y, R, U, braking, field, aux):
    I, W1, L, M12, W2 = y
    F = flux(1.0 if field else abs(I))
    M = F * I
    if braking:
        dMp = (Mc + Mxx) * (1 - eta) / eta
        dM = Mxx + dMp
        Mpc = Mc + dM
    else:
        dMp = (Mc - Mxx) * (1 - eta)
        dM = Mxx + dMp
        Mpc = Mc - dM
    aux[:] = [M, F, Mc, dM, Mpc]
    return [(U - F * W1 - R * I) / (Rya * Tya), (M - M12 - dM) / Tdv, W2 / TL,
            (W1 - W2) / Tc, (M12 - Mpc) / Tro]


def check(rows, y, figures, R, U, braking, field, passes, name):
    A_, P, Ikvt, IkvR = figures
    t = 0.0
    aux = [0.0] * 5
    c = [0, h / 2, h / 2, h]
    b = [h / 6, h / 3, h / 3, h / 6]
    a = [h / 2, h / 2, h]
    bad = 0
    for p in range(1, passes + 1):
        t0, Y0, S, Y = t, y[:], y[:], y[:]
        for k in range(4):
            t = t0 + c[k]
            F = derivatives(Y, R, U, braking, field, aux)
            for i in range(5):
                S[i] = S[i] + b[k] * F[i]
                if k < 3:
                    Y[i] = Y0[i] + a[k] * F[i]
        y = S
        M, F, mc, dM, Mpc = aux
        A_ = A_ + y[3] * y[4] * h * Mn * Wn
        if U != 0:
            P = P + U * y[0] * h * Un * In
        else:
            P = P + (1.0 if field else 0.0) * h * Un * In
        eff = Mpc * y[4] / (y[0] * U) if (not braking and U != 0) else 0.0
        if eff < 0:
            eff = 0.0
        Ikvt = Ikvt + (y[0] * In) * (y[0] * In) * h
        if R != Rya:
            IkvR = Ikvt
        mine = dict(t=t, R=R, I=y[0], W1=y[1], L=y[2], M12=y[3], W2=y[4], M=M, flux=F, Mc=mc,
                    dM=dM, Mpc=Mpc, A=A_, P=P, efficiency=eff, Ikvt=Ikvt, IkvR=IkvR)
        for key, v in mine.items():
            if float(rows[p - 1][key]) != v:
                print(f"{name}, pass {p}, {key}: table {rows[p - 1][key]}, by hand {v!r}")
                bad += 1
    print(f"{name}: {passes} passes, {bad} differences")
    return bad


start = list(csv.DictReader(open(os.path.join(HERE, "example_start.csv"))))
assert all(float(r["W1"]) < w1 for r in start[:29]), "stage 1 throughout"
bad = check(start, [0.0] * 5, [0.0] * 4, R1, 1.0, False, False, 30, "start")

brakings = list(csv.DictReader(open(os.path.join(HERE, "example_brakings.csv"))))
last = start[-1]
for kind, U, field in [(1, -1.0, False), (2, 0.0, False), (3, 0.0, True)]:
    segment[0] = 0
    y = [float(last[k]) for k in ["I", "W1", "L", "M12", "W2"]]
    figures = [float(last[k]) for k in ["A", "P", "Ikvt", "IkvR"]]
    rows = [r for r in brakings if r["kind"] == str(kind)]
    bad += check(rows, y, figures, Rt, U, True, field, 10, f"braking {kind}")
raise SystemExit(1 if bad else 0)

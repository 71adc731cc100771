# A second, separate calculation of the two golden tables of the separately excited
# drive, written from the description of the model rather than from its C++: 1-based
# tables, the Runge-Kutta loop with its c variable, the lookup with its remembered
# segment. Usage: python3 recalculate.py tests/data/separate
import sys, math

def g(x): return '%.17g' % x

class Curve:
    def __init__(self):
        self.F = [None] + [float(v) for v in "0,0.5,0.58,0.75,0.83,0.91,1,1.125,1.225,1.3".split(',')]
        self.i = [None] + [float(v) for v in "0,0.25,0.3,0.47,0.6,0.73,1,1.75,2.5,4".split(',')]
        self.N = 10
        self.s = [None] + [0.0]*10
        for k in range(1, 10):
            self.s[k] = (self.i[k+1]-self.i[k])/(self.F[k+1]-self.F[k])
        self.s[10] = 0.0
        self.j = 1
    def lookup(self, F):
        j = self.j
        while True:
            if self.F[j] > F:
                j -= 1
                if j < 1:
                    j = 1; break
                continue
            if j == self.N or self.F[j+1] >= F:
                break
            j += 1
            if j > self.N:
                j = self.N; break
        self.j = j
        return self.i[j] + self.s[j]*(F - self.F[j])

def div(a, b):
    if b == 0: raise ZeroDivisionError
    return a/b

class Drive:
    def __init__(self, e, control):
        self.e = e; self.control = control
        E = lambda n: e[n]
        Rb = E(1)/E(2)
        self.Un, self.In, self.Mn, self.W0 = E(1), E(2), E(3), E(4)
        self.Mc = E(11)/E(3); self.Mxx = E(13)/E(3); self.eta = E(12)
        self.ivop = E(14); self.inv = 1/E(14)
        self.R1, self.R2, self.R3 = E(18)/Rb, E(19)/Rb, E(20)/Rb
        self.Rd, self.Rt = E(21)/Rb, E(22)/Rb
        Tya = E(6)
        self.T1 = Tya*E(21)/E(18); self.T2 = Tya*E(21)/E(19); self.T3 = Tya*E(21)/E(20)
        self.Tt = Tya*E(21)/E(22); self.Tya = Tya
        self.W1, self.W2, self.W3, self.Wop = E(23)/E(4), E(24)/E(4), E(25)/E(4), E(26)/E(4)
        self.t1, self.t2, self.t3, self.top = E(27), E(28), E(29), E(30)
        self.Tdv, self.Tc, self.Tro, self.Tv = E(7), E(8), E(9), E(10)
        self.h = E(15); self.Kp = E(16)
        self.loadKind = E(31)
        self.U = 1.0; self.braking = 0; self.stage = 1; self.weak = 0
        self.R = 0.0; self.T = 0.0
        self.curve = Curve()
        self.t = 0.0
        self.Y = [None] + [0.0]*6   # I, w1, Mu, w2, L, F
        self.A = self.P = self.eff = self.currentSquaredTime = self.addedResistanceCurrentSquaredTime = 0.0
        self.M = self.Mcs = self.Mp = self.Mro = 0.0
        self.switches = 0

    def derivs(self, Y):
        I, w1, Mu, w2, L, F = Y[1:]
        if self.loadKind == 2:
            sg = 1.0 if w2 > 0 else (-1.0 if w2 < 0 else 0.0)
            Mc = abs(self.Mc)*sg
        else:
            Mc = self.Mc
        if self.braking == 0:
            dM = (Mc - self.Mxx)*(1 - self.eta); Mp = self.Mxx + dM; Mro = Mc - Mp
        else:
            dM = (Mc + self.Mxx)*(1 - self.eta)/self.eta; Mp = self.Mxx + dM; Mro = Mc + Mp
        M = F*I
        d = [None]*7
        d[1] = (self.U/self.R - w1*F/self.R - I)/self.T
        if self.Tc != 0:
            d[2] = (M - Mu - Mp)/self.Tdv
            d[3] = (w1 - w2)/self.Tc
            d[4] = (Mu - Mro)/self.Tro
        else:
            d[3] = 0.0
            d[4] = d[2] = (M - Mc)/(self.Tdv + self.Tro)
        d[5] = w2/self.Kp
        if self.weak == 1:
            iv = self.curve.lookup(min(F, 1))
            d[6] = (1 - iv*self.inv)/self.Tv
        else:
            d[6] = 0.0
        self.M, self.Mcs, self.Mp, self.Mro = M, Mc, Mp, Mro
        return d

    def step(self):
        t0 = self.t; Y0 = self.Y[:]; S = self.Y[:]; c = 0.0
        Y = self.Y[:]
        for k in range(1, 5):
            self.t = t0 + c
            Fd = self.derivs(Y)
            c = self.h if k == 3 else self.h/2
            for i in range(1, 7):
                d = Fd[i]*c
                Y[i] = Y0[i] + d
                if k == 2: d = d*2
                S[i] = S[i] + d/3
        self.Y = S

    def advance(self):
        t = self.t; w1 = self.Y[2]; bt = self.control == 2; bs = self.control == 1
        st = self.stage
        if st == 1:
            self.Y[6] = 1.0; self.R = self.R1; self.T = self.T1
            if bt and t < self.t1: return
            if bs and w1 < self.W1: return
            self.stage = 2; self.switches += 1; return
        if st == 2:
            self.R = self.R2; self.T = self.T2
            if self.R2 == self.Rd:
                self.stage = 4; st = 4
            else:
                if bt and t - self.t1 < self.t2: return
                if bs and w1 < self.W2: return
                self.stage = 3; self.switches += 1; return
        if st == 3:
            self.R = self.R3; self.T = self.T3
            if self.R3 == self.Rd:
                self.stage = 4; st = 4
            else:
                if bt and t - self.t1 - self.t2 < self.t3: return
                if bs and w1 < self.W3: return
                self.stage = 4; self.switches += 1; return
        if st == 4:
            self.R = self.Rd; self.T = self.Tya
            if bt and t - self.t1 - self.t2 - self.t3 < self.top: return
            if bs and w1 < self.Wop: return
            self.stage = 5; self.switches += 1; return
        if st == 5:
            self.weak = 1; return
        if st == 6:
            self.R = self.Rt; self.T = self.Tt

    def figures(self):
        I, w2, U, h = self.Y[1], self.Y[4], self.U, self.h
        if self.Tc != 0: Mt = self.Y[3]
        else: Mt = self.Tro*(self.M - self.Mcs)/(self.Tro + self.Tdv) + self.Mro
        self.A += Mt*w2*h*self.Mn*self.W0
        self.P += U*I*h*self.Un*self.In
        if self.braking == 0 and U != 0:
            self.eff = self.Mro/(I*U)*w2
            if self.eff < 0: self.eff = 0.0
        else:
            self.eff = 0.0
        inc = self.In*(I*I*h*self.In)
        self.currentSquaredTime += inc
        if self.R != self.Rd: self.addedResistanceCurrentSquaredTime += inc

    def row(self, p):
        vals = [self.t]
        return ','.join([str(p), g(self.t), str(self.stage), g(self.R)] + [g(v) for v in self.Y[1:]] +
                        [g(self.M), g(self.A), g(self.P), g(self.eff), g(self.currentSquaredTime), g(self.addedResistanceCurrentSquaredTime)])

def example():
    e = [0.0]*33
    vals = {1:220,2:14,3:20.86,4:147.65,5:7.69,6:0.018,7:0.53,8:0,9:0.18,10:1,11:16.1,12:1,13:0,14:1,15:0.001,16:0.01,17:10,
            18:10.6,19:6.1,20:3.5,21:2.02,22:54.1,23:63.3,24:99.5,25:118.5,26:200,27:0,28:0,29:0,30:0,31:1,32:1}
    for k, v in vals.items(): e[k] = float(v)
    return e

def run_a():
    d = Drive(example(), 1)
    rows = []; after = False
    for p in range(1, 4001):
        s0 = d.switches
        d.advance(); d.step(); d.figures()
        sw = d.switches != s0
        if p <= 100 or sw or after or p % 250 == 0: rows.append(d.row(p))
        after = sw
    return rows

def run_b():
    e = example()
    e[8] = 0.002; e[12] = 0.9; e[13] = 0.5; e[31] = 2; e[14] = 0.7; e[10] = 0.3
    e[27] = e[28] = e[29] = 0.3; e[30] = 0.2
    d = Drive(e, 2)
    rows = []; after = False; p = 0
    for n in range(2500):
        p += 1; s0 = d.switches
        d.advance(); d.step(); d.figures()
        sw = d.switches != s0
        if p <= 20 or sw or after or p % 100 == 0: rows.append(d.row(p))
        after = sw
    d.stage = 6; d.braking = 1; d.U = -1.0
    start = p
    for n in range(5000):
        p += 1
        d.advance(); d.step(); d.figures()
        if p <= start + 20 or p % 50 == 0 or d.Y[4] <= 0: rows.append(d.row(p))
        if d.Y[4] <= 0: break
    return rows

ok = True
for name, rows in (("example_start.csv", run_a()), ("elastic_weakening_counter_current.csv", run_b())):
    table = open(sys.argv[1] + "/" + name).read().split('\n')[1:]
    table = [l for l in table if l]
    if table != rows:
        ok = False
        for n, (a, b) in enumerate(zip(table, rows)):
            if a != b:
                print(name, "row", n+1, "\n table", a, "\n indep", b); break
        if len(table) != len(rows): print(name, "rows", len(table), len(rows))
    else:
        print(name, "agrees,", len(rows), "rows")
sys.exit(0 if ok else 1)

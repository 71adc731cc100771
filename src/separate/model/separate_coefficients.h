#pragma once

// The constants of the separately excited model, as the last accepted preparation
// computed them from the entries. Per unit on the bases Uн, Iн, Mн and the ideal
// no-load speed ω0, resistances on Rб = Uн / Iн; times stay in seconds.

namespace edrive {

struct SeparateCoefficients {
  // Bases, as entered (entries 1..4), and the resistance base.
  double Un = 0.0;   // Uн, V
  double In = 0.0;   // Iн, A
  double Mn = 0.0;   // Mн, N·m
  double W0 = 0.0;   // ω0, rad/s
  double Rb = 0.0;   // Rб, ohm
  double shortCircuitRatio = 0.0;  // entry 5: kept, used by nothing

  double Mc = 0.0;     // Mс*, static torque, its sign as entered
  double Mxx = 0.0;    // Mхх*, motor no-load torque
  double eta = 0.0;    // η, transmission efficiency
  double ivop = 0.0;   // iв.оп, field current of field weakening
  double ivopInverse = 0.0;  // 1 / iв.оп
  bool reactiveLoad = false; // entry 31 is 2: the static torque opposes the motion

  double R1 = 0.0, R2 = 0.0, R3 = 0.0;  // start stages 1..3
  double Rd = 0.0;  // Rд, natural characteristic
  double Rt = 0.0;  // Rт, braking
  double T1 = 0.0, T2 = 0.0, T3 = 0.0;  // armature time constants of stages 1..3, s
  double Tt = 0.0;  // Tт, in braking (kept from before while entry 22 is 0), s
  double Tya = 0.0; // Tя, natural characteristic, s

  double W1 = 0.0, W2 = 0.0, W3 = 0.0;  // switching speeds of stages 1..3
  double Wop = 0.0;                     // Wоп, the change to field weakening
  double t1 = 0.0, t2 = 0.0, t3 = 0.0;  // stage times, s
  double top = 0.0;                     // tоп, on the natural characteristic, s

  double Tdv = 0.0;  // Tдв, motor mechanical time constant, s
  double Tc = 0.0;   // elastic element, s; 0 couples the masses rigidly
  double Tro = 0.0;  // Tро, working-member mechanical time constant, s
  double Tv = 0.0;   // Tв, field winding, s

  double h = 0.0;    // integration step, s
  double Kp = 0.0;   // Kп, path integration constant, s
  double Tpp = 0.0;  // Tпп, transient time, s
  double k = 0.0;    // 500 / Tпп, samples per second of model time
};

}  // namespace edrive

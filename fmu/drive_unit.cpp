/*
 * Runs a drive calculation as an FMI 2.0 co-simulation unit, with the phase deciding which calls
 * are accepted. Values set by the importer collect in setup_, and a ModelSession is built from
 * them when a calculated value is first asked for or the initialisation ends. doStep then advances
 * the session by whole integration steps and copies its readings, from which the outputs are
 * answered. A refused call reports an error and leaves the phase alone, while a fault during
 * stepping puts the unit in the failed phase. Saved states carry the session together with the
 * unit's own bookkeeping.
 */
#include "fmu/drive_unit.h"

#include <cmath>
#include <cstdio>

#include "program/entry_fields.h"

namespace edrive::fmu {

namespace {

// Seventeen significant digits are enough to give back the same double, and the longest such text,
// about 24 characters, fits the buffer.
std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The logger reads its message as a printf format: a per cent sign stands for itself.
std::string asFormat(const std::string& message) {
  std::string out;
  for (char c : message) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

// A communication step takes the integration steps whose end lies within it; the
// allowance covers the rounding of the importer's own sum of step sizes.
constexpr double stepAllowance = 1e-6;

}  // namespace

// Marks a state as one of these, against a pointer an importer got wrong.
constexpr unsigned unitStateMark = 0x65647276;

// What an fmi2FMUstate handle points to: the unit's changing data, without the instance name,
// callbacks or logging flag, which belong to the instance. A field added to DriveUnit that changes
// during a run must also be added here and in getState, setState and reset.
struct UnitState {
  unsigned mark = unitStateMark;
  const DriveProfile* program = nullptr;
  int phase = 0;
  SessionSetup setup;
  std::shared_ptr<SessionState> session;  // none before the calculation is prepared
  SessionReadings readings;
  bool loadSet = false;
  double loadTorque = 0.0;
  bool loadPending = false;
  double startTime = 0.0, communicationTime = 0.0, lastSuccessfulTime = 0.0;
  long long steps = 0;
  fmi2Status lastStepStatus = fmi2OK;
};

// Each member is built from those before it. Members are initialised in the order of their
// declaration, so the class must declare them in this same order.
UnitTerms::UnitTerms(const DriveProfile& drive_, std::span<const std::string_view> entryTexts)
    : profile(drive_),
      program(programTerms(drive_, entryTexts)),
      example(exampleSetup(drive_)),
      variables(unitVariables(program, example)),
      description(modelDescription(program, variables, example, EDRIVE_VERSION)) {}

// setup_ starts as a copy of the example in terms_, so terms_ has to be declared before it.
DriveUnit::DriveUnit(const DriveProfile& drive, std::span<const std::string_view> entryTexts, std::string instanceName,
                     const fmi2CallbackFunctions& callbacks, bool loggingOn)
    : terms_(drive, entryTexts), instanceName_(std::move(instanceName)), callbacks_(callbacks), logging_(loggingOn),
      setup_(terms_.example) {
  for (std::size_t i = 0; i < terms_.variables.size(); ++i) {
    const unsigned vr = terms_.variables[i].valueReference;
    // The table is indexed by value reference and holds -1 in the gaps: references 0, 1 and 5 give
    // six places, with -1 at 2, 3 and 4.
    if (vr >= byReference_.size()) byReference_.resize(vr + 1, -1);
    byReference_[vr] = static_cast<int>(i);
  }
}

DriveUnit::~DriveUnit() = default;

// Errors and discards are reported even with logging off; only logEvent heeds the flag.
void DriveUnit::logError(fmi2Status status, const std::string& message) const {
  if (callbacks_.logger)
    callbacks_.logger(callbacks_.componentEnvironment, instanceName_.c_str(), status,
                      status == fmi2Discard ? "logStatusDiscard" : "logStatusError", asFormat(message).c_str());
}

void DriveUnit::logEvent(const std::string& message) const {
  if (logging_ && callbacks_.logger)
    callbacks_.logger(callbacks_.componentEnvironment, instanceName_.c_str(), fmi2OK, "logEvents",
                      asFormat(message).c_str());
}

// Changes nothing itself, so the importer may correct the call and go on.
fmi2Status DriveUnit::refuse(const std::string& message) {
  logError(fmi2Error, message);
  return fmi2Error;
}

// For faults the calculation cannot continue from: afterwards reading, setting, stepping and
// saving the state are all refused.
fmi2Status DriveUnit::fail(const std::string& message) {
  phase_ = Phase::failed;
  return refuse(message);
}

// Gives null for a reference beyond the table or in one of its gaps, so callers test the result
// before using it.
const UnitVariable* DriveUnit::variable(fmi2ValueReference vr) const {
  if (vr >= byReference_.size() || byReference_[vr] < 0) return nullptr;
  return &terms_.variables[static_cast<std::size_t>(byReference_[vr])];
}

fmi2Status DriveUnit::setupExperiment(double startTime) {
  if (phase_ != Phase::instantiated) return refuse("fmi2SetupExperiment: only before the initialisation");
  if (!std::isfinite(startTime)) return refuse("fmi2SetupExperiment: the start time is not a number");
  // The session counts its time from zero; this offset is added when its times are reported and
  // subtracted when steps are counted.
  startTime_ = startTime;
  return fmi2OK;
}

fmi2Status DriveUnit::enterInitialization() {
  if (phase_ != Phase::instantiated) return refuse("fmi2EnterInitializationMode: only once after instantiation");
  phase_ = Phase::initialising;
  return fmi2OK;
}

// Builds the session on first need and does nothing while one exists. The new session becomes
// session_ only after a successful start, so after a failure there is still none and the next call
// tries again. The fault is logged here, which is why callers return the error without a message.
bool DriveUnit::prepared() {
  if (session_) return true;
  auto session = std::make_unique<ModelSession>(terms_.profile);
  SessionFault fault;
  if (!session->start(setup_, fault)) {
    logError(fmi2Error, fault.message);
    return false;
  }
  session_ = std::move(session);
  readings_ = session_->readings();
  return true;
}

fmi2Status DriveUnit::exitInitialization() {
  if (phase_ != Phase::initialising) return refuse("fmi2ExitInitializationMode: not in the initialisation");
  // A failed preparation is final here, whereas one met by a getter during the initialisation
  // leaves the phase open, so that a parameter can be corrected and the value asked for again.
  if (!prepared()) {
    phase_ = Phase::failed;
    return fmi2Error;
  }
  phase_ = Phase::stepping;
  communicationTime_ = startTime_;
  lastSuccessfulTime_ = startTime_;
  steps_ = 0;
  return fmi2OK;
}

fmi2Status DriveUnit::terminate() {
  if (phase_ == Phase::instantiated || phase_ == Phase::terminated)
    return refuse("fmi2Terminate: there is no calculation to end");
  // The session and readings are kept, so results can still be read after termination.
  phase_ = Phase::terminated;
  return fmi2OK;
}

// Accepted in every phase, the failed one included. The variable tables stay, as they depend only
// on the drive program.
fmi2Status DriveUnit::reset() {
  phase_ = Phase::instantiated;
  setup_ = terms_.example;
  session_.reset();
  readings_ = SessionReadings{};
  loadSet_ = false;
  loadTorque_ = 0.0;
  loadPending_ = false;
  startTime_ = communicationTime_ = lastSuccessfulTime_ = 0.0;
  steps_ = 0;
  lastStepStatus_ = fmi2OK;
  return fmi2OK;
}

// Gives every variable as a double, whatever its type; the getters check the type and phase first.
double DriveUnit::value(const UnitVariable& v) const {
  switch (v.role) {
    case Role::entry:
      // A calculated entry comes from the session, which derived it; the other entries come from
      // the set as the importer left it.
      if (v.causality == Causality::calculatedParameter) return session_ ? session_->entry(v.index) : 0.0;
      return setup_.entry[static_cast<std::size_t>(v.index)];
    case Role::operatingMode: return setup_.operatingMode;
    case Role::brakingKind: return setup_.brakingKind;
    case Role::excitationCurrent: return setup_.excitationCurrent;
    case Role::initialState: return setup_.initialState[static_cast<std::size_t>(v.index)];
    case Role::loadTorque:
      // Until a torque has been set, the input reads as the static torque entry of the parameter
      // set.
      return loadSet_ ? loadTorque_ : setup_.entry[static_cast<std::size_t>(terms_.program.staticTorqueEntry)];
    case Role::output: break;
  }
  const SessionReadings& r = readings_;
  switch (static_cast<Output>(v.index)) {
    case Output::I: return r.I;
    case Output::M: return r.M;
    case Output::W1: return r.W1;
    case Output::W2: return r.W2;
    case Output::M12: return r.M12;
    case Output::L: return r.L;
    case Output::F: return r.F;
    case Output::stage: return r.stage;
    case Output::A: return r.figures.mechanicalEnergy;
    case Output::P: return r.figures.electricalEnergy;
    case Output::efficiency: return r.figures.efficiency;
    case Output::Ikvt: return r.figures.currentSquaredTime;
    case Output::IkvR: return r.figures.addedResistanceCurrentSquaredTime;
  }
  return 0.0;
}

// Values are written one by one, so if a later reference is refused, the earlier places of out are
// already filled.
fmi2Status DriveUnit::getReal(const fmi2ValueReference vr[], std::size_t n, fmi2Real out[]) {
  if (phase_ == Phase::failed) return refuse("fmi2GetReal: the unit failed; only fmi2Reset can go on");
  if (n > 0 && (!vr || !out)) return refuse("fmi2GetReal: no arrays given");
  for (std::size_t i = 0; i < n; ++i) {
    const UnitVariable* v = variable(vr[i]);
    if (!v || v->type != VariableType::real)
      return refuse("fmi2GetReal: " + std::to_string(vr[i]) + " is no Real variable of the unit");
    const bool calculated = v->causality == Causality::output || v->causality == Causality::calculatedParameter;
    if (calculated && phase_ == Phase::instantiated)
      return refuse("fmi2GetReal: " + v->name + " is known only from the initialisation on");
    // Asking for a calculated value during the initialisation prepares the calculation with the
    // parameters set so far.
    if (calculated && phase_ == Phase::initialising && !prepared()) return fmi2Error;
    out[i] = value(*v);
  }
  return fmi2OK;
}

fmi2Status DriveUnit::getInteger(const fmi2ValueReference vr[], std::size_t n, fmi2Integer out[]) {
  if (phase_ == Phase::failed) return refuse("fmi2GetInteger: the unit failed; only fmi2Reset can go on");
  if (n > 0 && (!vr || !out)) return refuse("fmi2GetInteger: no arrays given");
  for (std::size_t i = 0; i < n; ++i) {
    const UnitVariable* v = variable(vr[i]);
    if (!v || v->type != VariableType::integer)
      return refuse("fmi2GetInteger: " + std::to_string(vr[i]) + " is no Integer variable of the unit");
    if (v->causality == Causality::output && phase_ == Phase::instantiated)
      return refuse("fmi2GetInteger: " + v->name + " is known only from the initialisation on");
    if (v->causality == Causality::output && phase_ == Phase::initialising && !prepared()) return fmi2Error;
    out[i] = static_cast<fmi2Integer>(value(*v));
  }
  return fmi2OK;
}

// Common to both setters; integer tells which of them called. The type must match exactly: a Real
// is not taken through setInteger, nor an Integer through setReal.
fmi2Status DriveUnit::set(const UnitVariable& v, double x, bool integer) {
  const std::string what = v.name + " = " + number(x);
  if ((v.type == VariableType::integer) != integer)
    return refuse(what + ": the variable is " + (integer ? "a Real" : "an Integer"));
  if (v.causality == Causality::output || v.causality == Causality::calculatedParameter)
    return refuse(what + ": the unit calculates it; it cannot be set");

  // The load torque is the one variable that may change between steps. It is only noted here and
  // passed to the session by the next doStep, so of two values set before that step the last one
  // counts.
  if (v.role == Role::loadTorque) {
    if (phase_ == Phase::terminated || phase_ == Phase::ended)
      return refuse(what + ": the calculation has ended");
    if (!std::isfinite(x)) return refuse(what + ": not a finite torque");
    loadSet_ = true;
    loadTorque_ = x;
    loadPending_ = true;
    return fmi2OK;
  }

  if (phase_ != Phase::instantiated && phase_ != Phase::initialising)
    return refuse(what + ": parameters are set before the initialisation ends");
  if (v.role == Role::entry) {
    const EntryField* field = nullptr;
    for (const EntryField& f : terms_.program.entries)
      if (f.entry == v.index) field = &f;
    // An empty text means the value is accepted; anything else is the reason given in the refusal.
    const std::string problem = field ? entryValueProblem(*field, x) : "not an entry";
    if (!problem.empty())
      return refuse(v.name + " (entry " + std::to_string(v.index) + ") = " + number(x) + " refused: " + problem);
    setup_.entry[static_cast<std::size_t>(v.index)] = x;
  } else {
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(x >= v.min && x <= v.max)) return refuse(what + " refused: outside " + number(v.min) + " to " + number(v.max));
    switch (v.role) {
      case Role::operatingMode: setup_.operatingMode = static_cast<int>(x); break;
      case Role::brakingKind: setup_.brakingKind = static_cast<int>(x); break;
      case Role::excitationCurrent: setup_.excitationCurrent = x; break;
      case Role::initialState: setup_.initialState[static_cast<std::size_t>(v.index)] = x; break;
      default: break;
    }
  }
  session_.reset();  // a calculation prepared for the old set is of no use
  return fmi2OK;
}

// Values take effect in order and the first refusal ends the call: if the second of three is
// refused, the first stays set and the third is not tried.
fmi2Status DriveUnit::setReal(const fmi2ValueReference vr[], std::size_t n, const fmi2Real in[]) {
  if (phase_ == Phase::failed) return refuse("fmi2SetReal: the unit failed; only fmi2Reset can go on");
  if (n > 0 && (!vr || !in)) return refuse("fmi2SetReal: no arrays given");
  for (std::size_t i = 0; i < n; ++i) {
    const UnitVariable* v = variable(vr[i]);
    if (!v) return refuse("fmi2SetReal: " + std::to_string(vr[i]) + " is no variable of the unit");
    if (const fmi2Status s = set(*v, in[i], false); s != fmi2OK) return s;
  }
  return fmi2OK;
}

fmi2Status DriveUnit::setInteger(const fmi2ValueReference vr[], std::size_t n, const fmi2Integer in[]) {
  if (phase_ == Phase::failed) return refuse("fmi2SetInteger: the unit failed; only fmi2Reset can go on");
  if (n > 0 && (!vr || !in)) return refuse("fmi2SetInteger: no arrays given");
  for (std::size_t i = 0; i < n; ++i) {
    const UnitVariable* v = variable(vr[i]);
    if (!v) return refuse("fmi2SetInteger: " + std::to_string(vr[i]) + " is no variable of the unit");
    if (const fmi2Status s = set(*v, in[i], true); s != fmi2OK) return s;
  }
  return fmi2OK;
}

// An empty request for a type the unit lacks is no error, since importers may make such calls for
// every type.
fmi2Status DriveUnit::noSuchVariables(const char* function, std::size_t n) {
  if (n == 0) return fmi2OK;
  return refuse(std::string(function) + ": the unit has no variables of this type");
}

fmi2Status DriveUnit::doStep(double communicationPoint, double stepSize) {
  // Every return goes through this, so that lastStepStatus_ agrees with what the importer was
  // told.
  auto result = [&](fmi2Status s) {
    lastStepStatus_ = s;
    return s;
  };
  // Further steps after the drive has come to rest are discarded again, not treated as errors, and
  // the results stay readable.
  if (phase_ == Phase::ended) {
    logError(fmi2Discard, "fmi2DoStep: the calculation has ended at t = " + number(lastSuccessfulTime_) + " s");
    return result(fmi2Discard);
  }
  if (phase_ != Phase::stepping) return result(refuse("fmi2DoStep: only after the initialisation"));
  if (!std::isfinite(communicationPoint) || !std::isfinite(stepSize) || stepSize < 0.0)
    return result(refuse("fmi2DoStep: step size " + number(stepSize) + " at " + number(communicationPoint)));
  // The importer's sum of its step sizes may round differently from ours.
  const double tolerance = 1e-9 * (1.0 + std::fabs(communicationTime_));
  // The tolerance grows with time: at a communication time of 9 s it is 1e-9 · 10 = 1e-8 s.
  if (std::fabs(communicationPoint - communicationTime_) > tolerance)
    return result(refuse("fmi2DoStep: the communication point " + number(communicationPoint) +
                         " is not where the last step ended, " + number(communicationTime_)));

  // Handed over before any integration step, so the new torque holds for the whole communication
  // step. The mark is cleared only once the session has taken it.
  if (loadPending_) {
    SessionFault fault;
    if (!session_->setStaticTorque(loadTorque_, fault)) return result(fail(fault.message));
    loadPending_ = false;
  }

  // Parameters cannot be set while stepping, so h is the step the session was prepared with.
  const double h = setup_.entry[static_cast<std::size_t>(terms_.program.integrationStepEntry)];
  const double target = communicationPoint + stepSize;
  // Steps are counted from the start time, not from the last communication point, so remainders
  // are not lost: with h = 0.01 and communication steps of 0.025, the first takes 2 integration
  // steps and the second 3. A communication step shorter than h may take none. The allowance lets
  // a quotient rounded to 2.9999999 still count as 3.
  const double stepsWithin = std::floor((target - startTime_) / h + stepAllowance);
  while (static_cast<double>(steps_) < stepsWithin) {
    // A negative time stands for no stage switch in this step; session times begin at zero.
    double switchedAt = -1.0;
    SessionFault fault;
    const StepEnd end = session_->step(switchedAt, fault);
    if (end == StepEnd::fault) return result(fail(fault.message));
    ++steps_;
    if (logging_ && switchedAt >= 0.0)
      logEvent("stage " + std::to_string(session_->readings().stage) + " from t = " +
               number(startTime_ + switchedAt) + " s");
    // The session stops short of the target, so the last successful time is the moment of rest:
    // from a start at 10 s, readings at 1.5 s give 11.5 s.
    if (end == StepEnd::zeroSpeed) {
      readings_ = session_->readings();
      phase_ = Phase::ended;
      lastSuccessfulTime_ = startTime_ + readings_.t;
      logError(fmi2Discard, "the braking has brought the working member to rest at t = " +
                                number(lastSuccessfulTime_) + " s: the calculation ends there");
      return result(fmi2Discard);
    }
  }
  readings_ = session_->readings();
  // Keeps the importer's point, not the end of the last integration step, because the next call is
  // checked against it.
  communicationTime_ = target;
  lastSuccessfulTime_ = target;
  return result(fmi2OK);
}

// Fills a new state when the handle is null and otherwise overwrites the one it points to, so the
// importer must set a fresh handle to null first.
fmi2Status DriveUnit::getState(fmi2FMUstate* out) {
  if (!out) return refuse("fmi2GetFMUstate: nowhere to put the state");
  if (phase_ == Phase::failed) return refuse("fmi2GetFMUstate: the unit failed; its state is of no use");
  auto* state = static_cast<UnitState*>(*out);
  if (state && (state->mark != unitStateMark || state->program != &terms_.profile))
    return refuse("fmi2GetFMUstate: that is no state of this unit");
  std::unique_ptr<UnitState> made;
  if (!state) {
    // Held by a unique_ptr until it is completely filled, so an exception on the way does not leak
    // it.
    made = std::make_unique<UnitState>();
    state = made.get();
  }
  state->program = &terms_.profile;
  state->phase = static_cast<int>(phase_);
  state->setup = setup_;
  state->session = session_ ? session_->save() : nullptr;
  state->readings = readings_;
  state->loadSet = loadSet_;
  state->loadTorque = loadTorque_;
  state->loadPending = loadPending_;
  state->startTime = startTime_;
  state->communicationTime = communicationTime_;
  state->lastSuccessfulTime = lastSuccessfulTime_;
  state->steps = steps_;
  state->lastStepStatus = lastStepStatus_;
  // Ownership passes to the importer here and ends with freeState.
  if (made) *out = made.release();
  return fmi2OK;
}

fmi2Status DriveUnit::setState(fmi2FMUstate in) {
  const auto* state = static_cast<const UnitState*>(in);
  if (!state || state->mark != unitStateMark || state->program != &terms_.profile)
    return refuse("fmi2SetFMUstate: that is no state of this unit");
  // The session is restored before the other fields, as it can still refuse; the phase, setup and
  // readings are then as they were. The saved state is only read, so it can be restored
  // repeatedly.
  if (state->session) {
    if (!session_) session_ = std::make_unique<ModelSession>(terms_.profile);
    if (!session_->restore(*state->session)) return refuse("fmi2SetFMUstate: that is no state of this unit");
  } else {
    // The state was saved before any preparation, so the present session must go; the next need
    // builds one from the restored setup.
    session_.reset();
  }
  phase_ = static_cast<Phase>(state->phase);
  setup_ = state->setup;
  readings_ = state->readings;
  loadSet_ = state->loadSet;
  loadTorque_ = state->loadTorque;
  loadPending_ = state->loadPending;
  startTime_ = state->startTime;
  communicationTime_ = state->communicationTime;
  lastSuccessfulTime_ = state->lastSuccessfulTime;
  steps_ = state->steps;
  lastStepStatus_ = state->lastStepStatus;
  return fmi2OK;
}

// A null pointer or an empty handle is accepted and does nothing. The handle is cleared after the
// deletion, so freeing it twice through the same variable is harmless.
fmi2Status DriveUnit::freeState(fmi2FMUstate* state) {
  if (!state || !*state) return fmi2OK;
  auto* s = static_cast<UnitState*>(*state);
  if (s->mark != unitStateMark) return refuse("fmi2FreeFMUstate: that is no state of this unit");
  s->mark = 0;
  delete s;
  *state = nullptr;
  return fmi2OK;
}

}  // namespace edrive::fmu

// The functions a unit exports, each a thin door to its DriveUnit. Nothing thrown
// inside leaves through them: an importer gets a status and a logged message.

#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "fmu/drive_unit.h"
#include "fmu/fmi2_api.h"
#include "fmu/unit_program.h"

using edrive::fmu::DriveUnit;

// The C++ run time linked into the binary keeps a pool for exceptions thrown when
// memory runs short; it is freed when an importer unloads the unit, which would
// otherwise lose it at every unload.
namespace __gnu_cxx {
// Declared by hand, so namespace, name and signature must match the function in libstdc++ or the
// link fails.
void __freeres() noexcept;
}
// The attribute makes the loader call this when the binary is unloaded or the process exits;
// nothing in the source calls it.
[[gnu::destructor]] static void freeRunTimePool() { __gnu_cxx::__freeres(); }

namespace {

// An unchecked cast: `c` must be a pointer that fmi2Instantiate returned and fmi2FreeInstance has
// not yet taken. Null stays null, which guarded() tests.
DriveUnit* unitOf(fmi2Component c) { return static_cast<DriveUnit*>(c); }

// Runs `call` on the instance; an unexpected exception is a fatal status, logged.
template <class Call>
fmi2Status guarded(fmi2Component c, const char* function, Call call) {
  DriveUnit* unit = unitOf(c);
  // Without an instance there is no logger to reach, so the status is the only sign the importer
  // gets.
  if (!unit) return fmi2Error;
  try {
    // Whatever status the unit decides on passes through unchanged; only an exception leads to the
    // fatal status below.
    return call(*unit);
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so this clause has to come before the general
    // one, which would otherwise take it.
    unit->logError(fmi2Fatal, std::string(function) + ": out of memory");
  } catch (const std::exception& e) {
    unit->logError(fmi2Fatal, std::string(function) + ": " + e.what());
  } catch (...) {
    unit->logError(fmi2Fatal, std::string(function) + ": an unexpected failure");
  }
  // Reached only after one of the catch clauses, since the try block returns on its own.
  return fmi2Fatal;
}

// Logs for fmi2Instantiate while no DriveUnit exists to do it. Missing callbacks or a null logger
// make it silent, and a null name becomes an empty one, so that the logger gets a real string.
void logWithout(const fmi2CallbackFunctions* functions, fmi2String instanceName, const char* message) {
  if (functions && functions->logger)
    functions->logger(functions->componentEnvironment, instanceName ? instanceName : "", fmi2Error,
                      "logStatusError", "%s", message);
}

// Common answer of the functions the unit exports but does not carry out. It goes through
// guarded(), so a null instance gives fmi2Error without a log entry, and a real one gives
// fmi2Error with the function's name logged.
fmi2Status unsupported(fmi2Component c, const char* function) {
  return guarded(c, function, [&](DriveUnit& u) {
    u.logError(fmi2Error, std::string(function) + ": not offered by this unit");
    return fmi2Error;
  });
}

}  // namespace

extern "C" {

// Tells the importer which type definitions the binary was built with; it has to agree with the
// typedefs in fmi2_api.h.
const char* fmi2GetTypesPlatform(void) { return "default"; }

const char* fmi2GetVersion(void) { return "2.0"; }

// The categories are ignored, so logging is switched for all of them together. Errors sent through
// logError() appear either way.
fmi2Status fmi2SetDebugLogging(fmi2Component c, fmi2Boolean loggingOn, size_t, const fmi2String[]) {
  return guarded(c, "fmi2SetDebugLogging", [&](DriveUnit& u) {
    u.setLogging(loggingOn != fmi2False);
    return fmi2OK;
  });
}

// Checks what needs no instance first: callbacks, name, then kind. The GUID comes last because the
// unit's own GUID exists only once a DriveUnit has built its description. Each refusal returns
// null, and all but the missing callbacks are put to the logger.
fmi2Component fmi2Instantiate(fmi2String instanceName, fmi2Type fmuType, fmi2String fmuGUID, fmi2String,
                              const fmi2CallbackFunctions* functions, fmi2Boolean, fmi2Boolean loggingOn) {
  // Without callbacks there is no way to say what went wrong, so this is the one silent refusal.
  if (!functions) return nullptr;
  if (!instanceName || !*instanceName) {
    logWithout(functions, instanceName, "fmi2Instantiate: the instance needs a name");
    return nullptr;
  }
  if (fmuType != fmi2CoSimulation) {
    logWithout(functions, instanceName, "fmi2Instantiate: this unit is for co-simulation only");
    return nullptr;
  }
  try {
    // If the constructor throws, `new` releases the memory itself and the catch clause below only
    // has to report.
    auto* unit = new DriveUnit(edrive::fmu::unitDrive(), edrive::fmu::unitEntryTexts(), instanceName, *functions, loggingOn != fmi2False);
    // The null test must come first, because comparing a std::string with a null pointer is
    // undefined. A GUID that differs means that the importer read the description of another build
    // or program, whose value references may mean something else here.
    if (!fmuGUID || unit->guid() != fmuGUID) {
      // Logged before the delete, since both the message and the logging use the unit.
      unit->logError(fmi2Error, "fmi2Instantiate: the GUID " + std::string(fmuGUID ? fmuGUID : "(none)") +
                                    " is not this unit's, " + unit->guid());
      delete unit;
      return nullptr;
    }
    // Ownership passes to the importer, who gives it back through fmi2FreeInstance.
    return unit;
  } catch (...) {
    logWithout(functions, instanceName, "fmi2Instantiate: the instance could not be made");
    return nullptr;
  }
}

// Deleting null does nothing, so a null instance is allowed here. After the call the pointer must
// not be used again.
void fmi2FreeInstance(fmi2Component c) { delete unitOf(c); }

// Only the start time is passed on. Tolerance and stop time are dropped, so a step past the
// announced stop time is not refused on that account here.
fmi2Status fmi2SetupExperiment(fmi2Component c, fmi2Boolean, fmi2Real, fmi2Real startTime, fmi2Boolean, fmi2Real) {
  return guarded(c, "fmi2SetupExperiment", [&](DriveUnit& u) { return u.setupExperiment(startTime); });
}

fmi2Status fmi2EnterInitializationMode(fmi2Component c) {
  return guarded(c, "fmi2EnterInitializationMode", [](DriveUnit& u) { return u.enterInitialization(); });
}

fmi2Status fmi2ExitInitializationMode(fmi2Component c) {
  return guarded(c, "fmi2ExitInitializationMode", [](DriveUnit& u) { return u.exitInitialization(); });
}

fmi2Status fmi2Terminate(fmi2Component c) {
  return guarded(c, "fmi2Terminate", [](DriveUnit& u) { return u.terminate(); });
}

fmi2Status fmi2Reset(fmi2Component c) {
  return guarded(c, "fmi2Reset", [](DriveUnit& u) { return u.reset(); });
}

fmi2Status fmi2GetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr, fmi2Real value[]) {
  return guarded(c, "fmi2GetReal", [&](DriveUnit& u) { return u.getReal(vr, nvr, value); });
}

fmi2Status fmi2GetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr, fmi2Integer value[]) {
  return guarded(c, "fmi2GetInteger", [&](DriveUnit& u) { return u.getInteger(vr, nvr, value); });
}

// Only the count goes to the unit; the arrays are neither read nor written, so the importer must
// not expect values in them.
fmi2Status fmi2GetBoolean(fmi2Component c, const fmi2ValueReference[], size_t nvr, fmi2Boolean[]) {
  return guarded(c, "fmi2GetBoolean", [&](DriveUnit& u) { return u.noSuchVariables("fmi2GetBoolean", nvr); });
}

fmi2Status fmi2GetString(fmi2Component c, const fmi2ValueReference[], size_t nvr, fmi2String[]) {
  return guarded(c, "fmi2GetString", [&](DriveUnit& u) { return u.noSuchVariables("fmi2GetString", nvr); });
}

fmi2Status fmi2SetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr, const fmi2Real value[]) {
  return guarded(c, "fmi2SetReal", [&](DriveUnit& u) { return u.setReal(vr, nvr, value); });
}

fmi2Status fmi2SetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr, const fmi2Integer value[]) {
  return guarded(c, "fmi2SetInteger", [&](DriveUnit& u) { return u.setInteger(vr, nvr, value); });
}

fmi2Status fmi2SetBoolean(fmi2Component c, const fmi2ValueReference[], size_t nvr, const fmi2Boolean[]) {
  return guarded(c, "fmi2SetBoolean", [&](DriveUnit& u) { return u.noSuchVariables("fmi2SetBoolean", nvr); });
}

fmi2Status fmi2SetString(fmi2Component c, const fmi2ValueReference[], size_t nvr, const fmi2String[]) {
  return guarded(c, "fmi2SetString", [&](DriveUnit& u) { return u.noSuchVariables("fmi2SetString", nvr); });
}

fmi2Status fmi2GetFMUstate(fmi2Component c, fmi2FMUstate* FMUstate) {
  return guarded(c, "fmi2GetFMUstate", [&](DriveUnit& u) { return u.getState(FMUstate); });
}

fmi2Status fmi2SetFMUstate(fmi2Component c, fmi2FMUstate FMUstate) {
  return guarded(c, "fmi2SetFMUstate", [&](DriveUnit& u) { return u.setState(FMUstate); });
}

// Passes on the address of the importer's pointer, unlike fmi2SetFMUstate, which passes the
// pointer itself.
fmi2Status fmi2FreeFMUstate(fmi2Component c, fmi2FMUstate* FMUstate) {
  return guarded(c, "fmi2FreeFMUstate", [&](DriveUnit& u) { return u.freeState(FMUstate); });
}

// The size is left as it was; the importer has to look at the status before using it.
fmi2Status fmi2SerializedFMUstateSize(fmi2Component c, fmi2FMUstate, size_t*) {
  return unsupported(c, "fmi2SerializedFMUstateSize");
}
fmi2Status fmi2SerializeFMUstate(fmi2Component c, fmi2FMUstate, fmi2Byte[], size_t) {
  return unsupported(c, "fmi2SerializeFMUstate");
}
fmi2Status fmi2DeSerializeFMUstate(fmi2Component c, const fmi2Byte[], size_t, fmi2FMUstate*) {
  return unsupported(c, "fmi2DeSerializeFMUstate");
}
fmi2Status fmi2GetDirectionalDerivative(fmi2Component c, const fmi2ValueReference[], size_t,
                                        const fmi2ValueReference[], size_t, const fmi2Real[], fmi2Real[]) {
  return unsupported(c, "fmi2GetDirectionalDerivative");
}
fmi2Status fmi2SetRealInputDerivatives(fmi2Component c, const fmi2ValueReference[], size_t, const fmi2Integer[],
                                       const fmi2Real[]) {
  return unsupported(c, "fmi2SetRealInputDerivatives");
}
fmi2Status fmi2GetRealOutputDerivatives(fmi2Component c, const fmi2ValueReference[], size_t, const fmi2Integer[],
                                        fmi2Real[]) {
  return unsupported(c, "fmi2GetRealOutputDerivatives");
}

// The flag that promises no return to an earlier state is dropped, so the unit makes no use of it
// and cannot release saved states because of it.
fmi2Status fmi2DoStep(fmi2Component c, fmi2Real currentCommunicationPoint, fmi2Real communicationStepSize,
                      fmi2Boolean) {
  return guarded(c, "fmi2DoStep",
                 [&](DriveUnit& u) { return u.doStep(currentCommunicationPoint, communicationStepSize); });
}

// Every step runs to its end before fmi2DoStep returns: there is nothing to cancel.
fmi2Status fmi2CancelStep(fmi2Component c) { return unsupported(c, "fmi2CancelStep"); }

// Answers for the last step only. If that step ended with fmi2Error, the call returns fmi2OK and
// `*value` becomes fmi2Error: the question was answered, though the step failed.
fmi2Status fmi2GetStatus(fmi2Component c, const fmi2StatusKind s, fmi2Status* value) {
  return guarded(c, "fmi2GetStatus", [&](DriveUnit& u) {
    // Another kind or a null `value` gives fmi2Discard with nothing written and nothing logged;
    // the real and Boolean getters below do the same.
    if (s != fmi2DoStepStatus || !value) return fmi2Discard;
    *value = u.lastStepStatus();
    return fmi2OK;
  });
}

fmi2Status fmi2GetRealStatus(fmi2Component c, const fmi2StatusKind s, fmi2Real* value) {
  return guarded(c, "fmi2GetRealStatus", [&](DriveUnit& u) {
    if (s != fmi2LastSuccessfulTime || !value) return fmi2Discard;
    *value = u.lastSuccessfulTime();
    return fmi2OK;
  });
}

// No status kind has an integer value, so each one is discarded.
fmi2Status fmi2GetIntegerStatus(fmi2Component c, const fmi2StatusKind, fmi2Integer*) {
  return guarded(c, "fmi2GetIntegerStatus", [](DriveUnit&) { return fmi2Discard; });
}

// True only while the unit is in Phase::ended. Phase::terminated is a separate phase and reads as
// false.
fmi2Status fmi2GetBooleanStatus(fmi2Component c, const fmi2StatusKind s, fmi2Boolean* value) {
  return guarded(c, "fmi2GetBooleanStatus", [&](DriveUnit& u) {
    if (s != fmi2Terminated || !value) return fmi2Discard;
    *value = u.terminated() ? fmi2True : fmi2False;
    return fmi2OK;
  });
}

// A text would describe a pending step, and no step is ever left pending here, so each kind is
// discarded.
fmi2Status fmi2GetStringStatus(fmi2Component c, const fmi2StatusKind, fmi2String*) {
  return guarded(c, "fmi2GetStringStatus", [](DriveUnit&) { return fmi2Discard; });
}

}  // extern "C"

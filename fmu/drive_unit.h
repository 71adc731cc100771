#pragma once

// One instance of a drive program's co-simulation unit: the importer's values by
// reference, the phases of the FMI 2.0 call sequence, and the communication steps
// as whole integration steps of the model. Every instance owns all of its state,
// so that instances in one process never meet.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fmu/fmi2_api.h"
#include "fmu/model_description.h"
#include "fmu/model_session.h"
#include "fmu/unit_variables.h"

namespace edrive {
struct DriveProfile;
}

namespace edrive::fmu {

// What a unit is, independent of any instance: its variables and description.
struct UnitTerms {
  // `entryTexts[n]`: what entry n is, as the program's menu says it.
  UnitTerms(const DriveProfile& drive, std::span<const std::string_view> entryTexts);

  const DriveProfile& profile;
  ProgramTerms program;
  SessionSetup example;
  std::vector<UnitVariable> variables;
  ModelDescription description;
};

// An instance's whole state, as fmi2GetFMUstate hands it out.
struct UnitState;

class DriveUnit {
 public:
  DriveUnit(const DriveProfile& drive, std::span<const std::string_view> entryTexts, std::string instanceName,
            const fmi2CallbackFunctions& callbacks, bool loggingOn);
  ~DriveUnit();
  DriveUnit(const DriveUnit&) = delete;
  DriveUnit& operator=(const DriveUnit&) = delete;

  const std::string& guid() const { return terms_.description.guid; }
  void setLogging(bool on) { logging_ = on; }
  // Says in the importer's log why something failed or ended; always, whatever the logging.
  void logError(fmi2Status status, const std::string& message) const;

  fmi2Status setupExperiment(double startTime);
  fmi2Status enterInitialization();
  fmi2Status exitInitialization();
  fmi2Status terminate();
  fmi2Status reset();

  fmi2Status getReal(const fmi2ValueReference vr[], std::size_t n, fmi2Real value[]);
  fmi2Status getInteger(const fmi2ValueReference vr[], std::size_t n, fmi2Integer value[]);
  fmi2Status setReal(const fmi2ValueReference vr[], std::size_t n, const fmi2Real value[]);
  fmi2Status setInteger(const fmi2ValueReference vr[], std::size_t n, const fmi2Integer value[]);
  // The unit has no Boolean or String variables.
  fmi2Status noSuchVariables(const char* function, std::size_t n);

  fmi2Status doStep(double communicationPoint, double stepSize);

  // The FMU state: a copy of everything the instance stands on, and back; a state
  // of another program's unit, or none, is refused.
  fmi2Status getState(fmi2FMUstate* state);
  fmi2Status setState(fmi2FMUstate state);
  fmi2Status freeState(fmi2FMUstate* state);

  bool terminated() const { return phase_ == Phase::ended; }
  double lastSuccessfulTime() const { return lastSuccessfulTime_; }
  fmi2Status lastStepStatus() const { return lastStepStatus_; }

 private:
  enum class Phase { instantiated, initialising, stepping, ended, terminated, failed };

  const UnitVariable* variable(fmi2ValueReference vr) const;
  fmi2Status refuse(const std::string& message);
  fmi2Status fail(const std::string& message);
  void logEvent(const std::string& message) const;
  bool prepared();  // starts the calculation for the present set, once
  double value(const UnitVariable& v) const;
  fmi2Status set(const UnitVariable& v, double value, bool integer);

  UnitTerms terms_;
  std::vector<int> byReference_;  // value reference → index into the variables, -1 for none
  std::string instanceName_;
  fmi2CallbackFunctions callbacks_;
  bool logging_ = false;

  Phase phase_ = Phase::instantiated;
  SessionSetup setup_;
  std::unique_ptr<ModelSession> session_;  // the calculation of the present set, once prepared
  SessionReadings readings_;               // after the last whole step
  bool loadSet_ = false;                   // the importer has set the load torque
  double loadTorque_ = 0.0;
  bool loadPending_ = false;               // to go to the model before the next step
  double startTime_ = 0.0;
  double communicationTime_ = 0.0;         // where the last communication step ended
  long long steps_ = 0;                    // integration steps since the start
  double lastSuccessfulTime_ = 0.0;
  fmi2Status lastStepStatus_ = fmi2OK;
};

}  // namespace edrive::fmu

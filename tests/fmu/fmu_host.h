#pragma once

// A small FMI 2.0 co-simulation importer of the project's own, for the tests: it
// unpacks a unit with unzip, reads its modelDescription.xml, loads the binary and
// calls the functions by the standard's sequence, keeping what the unit logs.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fmu/fmi2_api.h"

namespace edrive::fmuhost {

struct HostVariable {
  std::string name;
  fmi2ValueReference valueReference = 0;
  bool integer = false;  // an Integer, else a Real
  std::string causality;
  std::optional<double> start;
};

// An unpacked unit: its description and its loaded binary. Unpacked into a
// directory of its own, removed with it.
class Unit {
 public:
  explicit Unit(const std::filesystem::path& fmuFile);
  ~Unit();
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  std::string guid, modelIdentifier, modelName, generationTool;
  double defaultStopTime = 0.0, defaultStepSize = 0.0;
  std::vector<HostVariable> variables;  // in the description's order
  std::filesystem::path binary;

  const HostVariable& variable(const std::string& name) const;

  // The functions the host calls, found by name in the binary.
  struct Functions {
    decltype(&fmi2Instantiate) instantiate;
    decltype(&fmi2FreeInstance) freeInstance;
    decltype(&fmi2SetupExperiment) setupExperiment;
    decltype(&fmi2EnterInitializationMode) enterInitializationMode;
    decltype(&fmi2ExitInitializationMode) exitInitializationMode;
    decltype(&fmi2Terminate) terminate;
    decltype(&fmi2Reset) reset;
    decltype(&fmi2GetReal) getReal;
    decltype(&fmi2GetInteger) getInteger;
    decltype(&fmi2SetReal) setReal;
    decltype(&fmi2SetInteger) setInteger;
    decltype(&fmi2DoStep) doStep;
    decltype(&fmi2GetBooleanStatus) getBooleanStatus;
    decltype(&fmi2GetRealStatus) getRealStatus;
    decltype(&fmi2GetFMUstate) getFMUstate;
    decltype(&fmi2SetFMUstate) setFMUstate;
    decltype(&fmi2FreeFMUstate) freeFMUstate;
    decltype(&fmi2GetVersion) getVersion;
    decltype(&fmi2GetTypesPlatform) getTypesPlatform;
  } fmi{};

 private:
  std::filesystem::path dir_;
  void* library_ = nullptr;
};

// One instance of a unit, with the messages it logged.
class Instance {
 public:
  // Instantiated as a co-simulation slave with `guid` (the unit's own by default);
  // check ok() before use.
  Instance(const Unit& unit, const std::string& name, const std::string& guid = {});
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool ok() const { return component_ != nullptr; }
  const std::vector<std::string>& log() const { return log_; }
  std::string joinedLog() const;

  // The standard's sequence up to stepping: setup experiment from t = 0, every
  // parameter's start value from the description, then `values` by name, enter
  // and exit initialisation. The status of the first call that was not fmi2OK.
  fmi2Status initialise(const std::map<std::string, double>& values = {});

  fmi2Status set(const std::string& name, double value);
  double get(const std::string& name);
  fmi2Status doStep(double t, double h) { return unit_.fmi.doStep(component_, t, h, fmi2True); }
  bool terminatedStatus();
  double lastSuccessfulTime();
  fmi2Status terminate() { return unit_.fmi.terminate(component_); }
  fmi2Status reset() { return unit_.fmi.reset(component_); }
  fmi2Status getState(fmi2FMUstate* state) { return unit_.fmi.getFMUstate(component_, state); }
  fmi2Status setState(fmi2FMUstate state) { return unit_.fmi.setFMUstate(component_, state); }
  fmi2Status freeState(fmi2FMUstate* state) { return unit_.fmi.freeFMUstate(component_, state); }

 private:
  static void logger(fmi2ComponentEnvironment env, fmi2String instance, fmi2Status status, fmi2String category,
                     fmi2String message, ...);

  const Unit& unit_;
  fmi2CallbackFunctions callbacks_{};
  fmi2Component component_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace edrive::fmuhost

/*
 * Unpacks a co-simulation unit, reads its description, loads its shared library and drives
 * instances of it through the functions found there. A Unit holds what its instances share, namely
 * the variable list and the function pointers, so it has to outlive them. An Instance looks names
 * up in that list, calls through those pointers and collects the messages the unit logs. Failures
 * to load, and lookups of unknown names, throw; most calls into the unit hand back its fmi2Status
 * instead.
 */
#include "fmu/fmu_host.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <pugixml.hpp>

// POSIX leaves this declaration to the program. It lets the unzip child inherit the environment.
extern char** environ;

namespace edrive::fmuhost {

namespace {

// unzip -q FILE -d DIR, with the arguments as they are: no shell sees them.
void unpack(const std::filesystem::path& file, const std::filesystem::path& dir) {
  // The argument array takes non-const char pointers, so each argument is a writable string that
  // lives until the spawn has returned.
  std::string f = file.string(), d = dir.string();
  std::string unzip = "unzip", quiet = "-q", into = "-d";
  char* argv[] = {unzip.data(), quiet.data(), f.data(), into.data(), d.data(), nullptr};
  pid_t pid = 0;
  // The spawn call returns its error number directly, so anything but 0 means that no child was
  // started.
  if (posix_spawnp(&pid, "unzip", nullptr, nullptr, argv, environ) != 0)
    throw std::runtime_error("cannot run unzip");
  int status = 0;
  waitpid(pid, &status, 0);
  // The exit code means something only for a child that exited by itself, so a death by signal is
  // tested first.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("unzip failed on " + f);
}

// F is deduced from the Functions member passed in, so each symbol is cast to the type of its own
// FMI declaration.
template <class F>
void resolve(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(library, name));
  if (!f) throw std::runtime_error(std::string("the unit exports no ") + name);
}

}  // namespace

Unit::Unit(const std::filesystem::path& fmuFile) {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "edrive-fmu-host-XXXXXX";
  // mkdtemp replaces the six trailing X in place, so it gets a writable copy, which afterwards
  // holds the real directory name.
  std::string templ = base.string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a directory like " + base.string());
  dir_ = templ;
  unpack(fmuFile, dir_);

  pugi::xml_document doc;
  if (!doc.load_file((dir_ / "modelDescription.xml").c_str())) throw std::runtime_error("no modelDescription.xml");
  const pugi::xml_node root = doc.child("fmiModelDescription");
  guid = root.attribute("guid").value();
  modelName = root.attribute("modelName").value();
  generationTool = root.attribute("generationTool").value();
  modelIdentifier = root.child("CoSimulation").attribute("modelIdentifier").value();
  defaultStopTime = root.child("DefaultExperiment").attribute("stopTime").as_double();
  defaultStepSize = root.child("DefaultExperiment").attribute("stepSize").as_double();
  for (const pugi::xml_node v : root.child("ModelVariables").children("ScalarVariable")) {
    HostVariable h;
    h.name = v.attribute("name").value();
    h.valueReference = v.attribute("valueReference").as_uint();
    h.causality = v.attribute("causality").value();
    // The variable's first child element carries its type as the element name, and the start value
    // as an attribute.
    const pugi::xml_node type = v.first_child();
    h.integer = std::string(type.name()) == "Integer";
    // Without a start attribute the optional stays empty, which initialise() tells apart from a
    // start of 0.
    if (const pugi::xml_attribute start = type.attribute("start")) h.start = start.as_double();
    variables.push_back(h);
  }

  binary = dir_ / "binaries" / "linux64" / (modelIdentifier + ".so");
  // RTLD_NOW makes an unresolved symbol fail here rather than in a later call. RTLD_LOCAL keeps
  // the fmi2 names, which every unit exports alike, out of the symbol resolution of other
  // libraries.
  library_ = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) throw std::runtime_error(std::string("dlopen: ") + dlerror());
  resolve(library_, "fmi2Instantiate", fmi.instantiate);
  resolve(library_, "fmi2FreeInstance", fmi.freeInstance);
  resolve(library_, "fmi2SetupExperiment", fmi.setupExperiment);
  resolve(library_, "fmi2EnterInitializationMode", fmi.enterInitializationMode);
  resolve(library_, "fmi2ExitInitializationMode", fmi.exitInitializationMode);
  resolve(library_, "fmi2Terminate", fmi.terminate);
  resolve(library_, "fmi2Reset", fmi.reset);
  resolve(library_, "fmi2GetReal", fmi.getReal);
  resolve(library_, "fmi2GetInteger", fmi.getInteger);
  resolve(library_, "fmi2SetReal", fmi.setReal);
  resolve(library_, "fmi2SetInteger", fmi.setInteger);
  resolve(library_, "fmi2DoStep", fmi.doStep);
  resolve(library_, "fmi2GetBooleanStatus", fmi.getBooleanStatus);
  resolve(library_, "fmi2GetRealStatus", fmi.getRealStatus);
  resolve(library_, "fmi2GetFMUstate", fmi.getFMUstate);
  resolve(library_, "fmi2SetFMUstate", fmi.setFMUstate);
  resolve(library_, "fmi2FreeFMUstate", fmi.freeFMUstate);
  resolve(library_, "fmi2GetVersion", fmi.getVersion);
  resolve(library_, "fmi2GetTypesPlatform", fmi.getTypesPlatform);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
Unit::~Unit() {
  if (library_) dlclose(library_);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

// The reference points into `variables`, so it holds only while that vector is unchanged.
const HostVariable& Unit::variable(const std::string& name) const {
  for (const HostVariable& v : variables)
    if (v.name == name) return v;
  throw std::runtime_error("the unit has no variable " + name);
}

Instance::Instance(const Unit& unit, const std::string& name, const std::string& guid) : unit_(unit) {
  callbacks_.logger = &Instance::logger;
  callbacks_.allocateMemory = std::calloc;
  callbacks_.freeMemory = std::free;
  // The unit hands this pointer back to logger(), so the instance must stay at its address;
  // copying is deleted.
  callbacks_.componentEnvironment = this;
  // A null result is kept, not thrown, so a test can check a refused GUID through ok() and the
  // log.
  component_ = unit.fmi.instantiate(name.c_str(), fmi2CoSimulation, (guid.empty() ? unit.guid : guid).c_str(),
                                    "file:///nowhere", &callbacks_, fmi2False, fmi2False);
}

Instance::~Instance() {
  if (component_) unit_.fmi.freeInstance(component_);
}

void Instance::logger(fmi2ComponentEnvironment env, fmi2String, fmi2Status, fmi2String, fmi2String message, ...) {
  // Longer messages are cut to 2047 characters and the terminating null.
  char buf[2048];
  va_list args;
  va_start(args, message);
  std::vsnprintf(buf, sizeof buf, message, args);
  va_end(args);
  static_cast<Instance*>(env)->log_.push_back(buf);
}

std::string Instance::joinedLog() const {
  std::string s;
  for (const std::string& line : log_) s += line + "\n";
  return s;
}

fmi2Status Instance::initialise(const std::map<std::string, double>& values) {
  // The two fmi2False flags declare tolerance and stop time undefined, so the zeros beside them
  // carry no meaning.
  if (fmi2Status s = unit_.fmi.setupExperiment(component_, fmi2False, 0.0, 0.0, fmi2False, 0.0); s != fmi2OK)
    return s;
  for (const HostVariable& v : unit_.variables)
    if (v.causality == "parameter" && v.start)
      if (fmi2Status s = set(v.name, *v.start); s != fmi2OK) return s;
  // These come after the description's starts and so override them: with staticTorque given as
  // 250, the unit is set to its start first and to 250 last.
  for (const auto& [name, value] : values)
    if (fmi2Status s = set(name, value); s != fmi2OK) return s;
  if (fmi2Status s = unit_.fmi.enterInitializationMode(component_); s != fmi2OK) return s;
  return unit_.fmi.exitInitializationMode(component_);
}

fmi2Status Instance::set(const std::string& name, double value) {
  const HostVariable& v = unit_.variable(name);
  if (v.integer) {
    // The cast drops any fraction, so 2.7 reaches the unit as 2.
    const fmi2Integer i = static_cast<fmi2Integer>(value);
    return unit_.fmi.setInteger(component_, &v.valueReference, 1, &i);
  }
  return unit_.fmi.setReal(component_, &v.valueReference, 1, &value);
}

double Instance::get(const std::string& name) {
  const HostVariable& v = unit_.variable(name);
  fmi2Status s;
  double result = 0.0;
  if (v.integer) {
    fmi2Integer i = 0;
    s = unit_.fmi.getInteger(component_, &v.valueReference, 1, &i);
    result = i;
  } else {
    s = unit_.fmi.getReal(component_, &v.valueReference, 1, &result);
  }
  // The return value has no room for a status, so a failed read throws with everything logged so
  // far.
  if (s != fmi2OK) throw std::runtime_error("cannot get " + name + ": " + joinedLog());
  return result;
}

bool Instance::terminatedStatus() {
  // The status of the call is not looked at; a unit that leaves b untouched reads as not
  // terminated.
  fmi2Boolean b = fmi2False;
  unit_.fmi.getBooleanStatus(component_, fmi2Terminated, &b);
  return b == fmi2True;
}

double Instance::lastSuccessfulTime() {
  double t = 0.0;
  unit_.fmi.getRealStatus(component_, fmi2LastSuccessfulTime, &t);
  return t;
}

}  // namespace edrive::fmuhost

/*
 * Declares the plain C boundary between an importer and a unit: handles are untyped pointers,
 * values travel in arrays beside their references, and nearly every call answers with an
 * fmi2Status. An importer passes its callbacks to fmi2Instantiate, hands the returned
 * fmi2Component to the later calls, sets up the experiment, passes through initialisation mode,
 * then repeats fmi2DoStep with getters and setters between the steps, and ends with fmi2Terminate
 * and fmi2FreeInstance. The importer is compiled separately, so names, argument order, enumerator
 * values and struct layout are a binary contract that the compiler cannot check across the two
 * sides.
 */
#pragma once

// The FMI 2.0 interface of a co-simulation unit as this project writes it: the
// platform types, the status and kind enumerations, the importer's callbacks and
// the functions a unit exports, with the C names, types and argument order the
// standard documents, so that any FMI 2.0 importer can call them. Written here
// rather than taken from elsewhere; the unit and the test host both include it.

#include <cstddef>

extern "C" {

// Types of the "default" platform.
typedef void* fmi2Component;
// The importer's own pointer, opaque to the unit, which only hands it back as the first argument
// of the logger.
typedef void* fmi2ComponentEnvironment;
// Points to something only the unit can read; the importer keeps the pointer and gives it back,
// but cannot look inside.
typedef void* fmi2FMUstate;
// Names a variable within its type: the same number may not be assumed to be an index, which is
// why DriveUnit keeps a table from references to variables.
typedef unsigned int fmi2ValueReference;
typedef double fmi2Real;
typedef int fmi2Integer;
// A plain int, so any nonzero value can arrive as true; test against fmi2False rather than for
// equality with fmi2True.
typedef int fmi2Boolean;
typedef char fmi2Char;
// Carries no length, so the text ends at its first zero byte; the pointer can be null, and
// fmi2Instantiate tests for that before reading.
typedef const fmi2Char* fmi2String;
typedef char fmi2Byte;

#define fmi2True 1
#define fmi2False 0

// The values follow from the position, fmi2OK being 0 and fmi2Pending 5. Inserting or reordering
// enumerators would make an importer read one status as another.
typedef enum { fmi2OK, fmi2Warning, fmi2Discard, fmi2Error, fmi2Fatal, fmi2Pending } fmi2Status;
// fmi2ModelExchange is 0 and fmi2CoSimulation 1; fmi2Instantiate accepts only the latter.
typedef enum { fmi2ModelExchange, fmi2CoSimulation } fmi2Type;
// Each kind belongs to the status getter of its value's type: fmi2DoStepStatus to fmi2GetStatus,
// fmi2LastSuccessfulTime to fmi2GetRealStatus, fmi2Terminated to fmi2GetBooleanStatus and
// fmi2PendingStatus to fmi2GetStringStatus.
typedef enum { fmi2DoStepStatus, fmi2PendingStatus, fmi2LastSuccessfulTime, fmi2Terminated } fmi2StatusKind;

// `message` is a printf format for the arguments after it. Text that may hold a percent sign
// therefore goes in as an argument to "%s", never as the format itself.
typedef void (*fmi2CallbackLogger)(fmi2ComponentEnvironment componentEnvironment, fmi2String instanceName,
                                   fmi2Status status, fmi2String category, fmi2String message, ...);
typedef void* (*fmi2CallbackAllocateMemory)(size_t nobj, size_t size);
typedef void (*fmi2CallbackFreeMemory)(void* obj);
typedef void (*fmi2StepFinished)(fmi2ComponentEnvironment componentEnvironment, fmi2Status status);

// The importer fills this in and passes its address, so the order and types of the members are
// part of the binary interface.
typedef struct {
  fmi2CallbackLogger logger;
  fmi2CallbackAllocateMemory allocateMemory;
  fmi2CallbackFreeMemory freeMemory;
  fmi2StepFinished stepFinished;
  fmi2ComponentEnvironment componentEnvironment;
} fmi2CallbackFunctions;

// What a unit exports: visible to the importer's dlsym, everything else of the
// binary stays hidden.
#define EDRIVE_FMI2_EXPORT __attribute__((visibility("default")))

// The attribute stands on the declarations only; the definitions take it over because their source
// includes this header first. A function defined without its declaration here would stay hidden in
// a binary built with hidden visibility.
EDRIVE_FMI2_EXPORT const char* fmi2GetTypesPlatform(void);
EDRIVE_FMI2_EXPORT const char* fmi2GetVersion(void);
EDRIVE_FMI2_EXPORT fmi2Status fmi2SetDebugLogging(fmi2Component c, fmi2Boolean loggingOn, size_t nCategories,
                                                  const fmi2String categories[]);

// Answers with a pointer instead of a status: null means that no instance exists, and the reason
// can only reach the importer through the logger in `functions`.
EDRIVE_FMI2_EXPORT fmi2Component fmi2Instantiate(fmi2String instanceName, fmi2Type fmuType, fmi2String fmuGUID,
                                                 fmi2String fmuResourceLocation,
                                                 const fmi2CallbackFunctions* functions, fmi2Boolean visible,
                                                 fmi2Boolean loggingOn);
EDRIVE_FMI2_EXPORT void fmi2FreeInstance(fmi2Component c);

EDRIVE_FMI2_EXPORT fmi2Status fmi2SetupExperiment(fmi2Component c, fmi2Boolean toleranceDefined, fmi2Real tolerance,
                                                  fmi2Real startTime, fmi2Boolean stopTimeDefined,
                                                  fmi2Real stopTime);
EDRIVE_FMI2_EXPORT fmi2Status fmi2EnterInitializationMode(fmi2Component c);
EDRIVE_FMI2_EXPORT fmi2Status fmi2ExitInitializationMode(fmi2Component c);
EDRIVE_FMI2_EXPORT fmi2Status fmi2Terminate(fmi2Component c);
EDRIVE_FMI2_EXPORT fmi2Status fmi2Reset(fmi2Component c);

// In this call and the other getters and setters, `vr` and `value` run in parallel: value[i]
// belongs to vr[i], for i below `nvr`.
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                          fmi2Real value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                             fmi2Integer value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetBoolean(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                             fmi2Boolean value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetString(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                            fmi2String value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2SetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                          const fmi2Real value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2SetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                             const fmi2Integer value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2SetBoolean(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                             const fmi2Boolean value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2SetString(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                            const fmi2String value[]);

// Get and free take the address of the importer's pointer, so that they can change it; set takes
// the pointer itself.
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetFMUstate(fmi2Component c, fmi2FMUstate* FMUstate);
EDRIVE_FMI2_EXPORT fmi2Status fmi2SetFMUstate(fmi2Component c, fmi2FMUstate FMUstate);
EDRIVE_FMI2_EXPORT fmi2Status fmi2FreeFMUstate(fmi2Component c, fmi2FMUstate* FMUstate);
// The three serialisation functions are exported although the description denies the capability,
// so that an importer which looks up every name still finds them.
EDRIVE_FMI2_EXPORT fmi2Status fmi2SerializedFMUstateSize(fmi2Component c, fmi2FMUstate FMUstate, size_t* size);
EDRIVE_FMI2_EXPORT fmi2Status fmi2SerializeFMUstate(fmi2Component c, fmi2FMUstate FMUstate,
                                                    fmi2Byte serializedState[], size_t size);
EDRIVE_FMI2_EXPORT fmi2Status fmi2DeSerializeFMUstate(fmi2Component c, const fmi2Byte serializedState[],
                                                      size_t size, fmi2FMUstate* FMUstate);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetDirectionalDerivative(fmi2Component c, const fmi2ValueReference vUnknown_ref[],
                                                           size_t nUnknown, const fmi2ValueReference vKnown_ref[],
                                                           size_t nKnown, const fmi2Real dvKnown[],
                                                           fmi2Real dvUnknown[]);

// Co-simulation.
EDRIVE_FMI2_EXPORT fmi2Status fmi2SetRealInputDerivatives(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                                          const fmi2Integer order[], const fmi2Real value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetRealOutputDerivatives(fmi2Component c, const fmi2ValueReference vr[],
                                                           size_t nvr, const fmi2Integer order[], fmi2Real value[]);
EDRIVE_FMI2_EXPORT fmi2Status fmi2DoStep(fmi2Component c, fmi2Real currentCommunicationPoint,
                                         fmi2Real communicationStepSize, fmi2Boolean noSetFMUStatePriorToCurrentPoint);
EDRIVE_FMI2_EXPORT fmi2Status fmi2CancelStep(fmi2Component c);
// These getters give two answers: the returned status says whether the question could be answered,
// and `*value` holds the answer itself.
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetStatus(fmi2Component c, const fmi2StatusKind s, fmi2Status* value);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetRealStatus(fmi2Component c, const fmi2StatusKind s, fmi2Real* value);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetIntegerStatus(fmi2Component c, const fmi2StatusKind s, fmi2Integer* value);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetBooleanStatus(fmi2Component c, const fmi2StatusKind s, fmi2Boolean* value);
EDRIVE_FMI2_EXPORT fmi2Status fmi2GetStringStatus(fmi2Component c, const fmi2StatusKind s, fmi2String* value);

}  // extern "C"

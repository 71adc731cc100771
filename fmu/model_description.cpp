/*
 * Builds the XML model description of a unit in one string, from its terms, its variables and an
 * example set. Values pass through attribute(), which escapes them, and the elements are appended
 * in the order the FMI 2.0 schema prescribes. The GUID is a hash of that same text, taken while a
 * placeholder stands where the GUID goes, and is put in last. The same input therefore gives the
 * same GUID, and the unit and its description file agree without sharing a stored number.
 */
#include "fmu/model_description.h"

#include <cstdint>
#include <cstdio>

#include "text/float_chars.h"

namespace edrive::fmu {

namespace {

// Works in one pass over the input, so the ampersand of an inserted "&lt;" is not escaped again.
// Apostrophes may stay, because attribute() quotes with double quotes.
std::string escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The shortest text that reads back as the same double.
std::string number(double v) {
  char buf[32];
  auto [end, ec] = toCharsShortestGeneral(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + escaped(value) + "\"";
}

const char* causalityName(Causality c) {
  switch (c) {
    case Causality::parameter: return "parameter";
    case Causality::calculatedParameter: return "calculatedParameter";
    case Causality::input: return "input";
    case Causality::output: return "output";
  }
  // Reached only by a value outside the enumerators handled above.
  return "local";
}

std::string scalarVariable(const UnitVariable& v) {
  std::string s = "    <ScalarVariable" + attribute("name", v.name) +
                  attribute("valueReference", std::to_string(v.valueReference));
  if (!v.description.empty()) s += attribute("description", v.description);
  s += attribute("causality", causalityName(v.causality));
  // Variability and initial have to form a pair that FMI 2.0 allows for the causality. An input
  // gets no `initial`, which the standard forbids there, and an Integer output must be discrete
  // because only a Real can be continuous.
  switch (v.causality) {
    case Causality::parameter: s += attribute("variability", "fixed") + attribute("initial", "exact"); break;
    case Causality::calculatedParameter: s += attribute("variability", "fixed") + attribute("initial", "calculated"); break;
    case Causality::input: s += attribute("variability", "continuous"); break;
    case Causality::output:
      s += attribute("variability", v.type == VariableType::integer ? "discrete" : "continuous") +
           attribute("initial", "calculated");
      break;
  }
  s += ">\n      <";
  s += v.type == VariableType::integer ? "Integer" : "Real";
  // Only a Real carries a unit in FMI 2.0.
  if (!v.unit.empty() && v.type == VariableType::real) s += attribute("unit", v.unit);
  if (v.hasRange) s += attribute("min", number(v.min)) + attribute("max", number(v.max));
  if (v.hasStart) s += attribute("start", number(v.start));
  s += "/>\n    </ScalarVariable>\n";
  return s;
}

std::string unitDefinition(const UnitDefinition& u) {
  std::string s = "    <Unit" + attribute("name", u.name) + ">";
  std::string base;
  // Exponents of zero are left out, as zero is the default in FMI. A torque with kg 1, m 2 and s
  // -2 gives three attributes; a dimensionless unit gives an empty BaseUnit.
  auto exponent = [&](std::string_view name, int e) {
    if (e != 0) base += attribute(name, std::to_string(e));
  };
  exponent("kg", u.kg);
  exponent("m", u.m);
  exponent("s", u.s);
  exponent("A", u.A);
  exponent("rad", u.rad);
  s += "<BaseUnit" + base + "/></Unit>\n";
  return s;
}

// 128 bits of FNV-1a over the text, as two 64-bit halves of different offsets.
std::string guidOf(std::string_view text) {
  // The xor comes before the multiplication, which is what makes it FNV-1a. The product is meant
  // to wrap modulo 2^64, as unsigned arithmetic does. Changing either step changes every GUID.
  auto fnv = [&](std::uint64_t h) {
    for (unsigned char c : text) {
      h ^= c;
      h *= 0x100000001b3ULL;
    }
    return h;
  };
  const std::uint64_t a = fnv(0xcbf29ce484222325ULL);
  // The first offset with its two 32-bit halves exchanged, so that the second pass over the same
  // text gives a different half.
  const std::uint64_t b = fnv(0x84222325cbf29ce4ULL);
  char buf[40];
  // `a` supplies the first 16 hex digits and `b` the other 16. With four dashes, two braces and
  // the final zero this takes 39 of the 40 bytes.
  std::snprintf(buf, sizeof buf, "{%08x-%04x-%04x-%04x-%012llx}", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return buf;
}

// Holds no character that escaped() would change, so the later search finds it just as written
// here.
constexpr std::string_view guidPlaceholder = "@GUID@";

}  // namespace

// The identifier has to serve as part of a C name, where a dash is not allowed: "kasin-98" becomes
// "kasin_98".
std::string modelIdentifier(std::string_view programName) {
  std::string id(programName);
  for (char& c : id)
    if (c == '-') c = '_';
  return id;
}

double batchEndTime(double h, double Tpp) {
  double t = 0.0;
  if (!(h > 0.0)) return t;
  while (t < 1.05 * Tpp) t = t + h;
  return t;
}

ModelDescription modelDescription(const ProgramTerms& terms, const std::vector<UnitVariable>& variables,
                                  const SessionSetup& example, std::string_view version) {
  const std::string id = modelIdentifier(terms.name);
  const double h = example.entry[static_cast<std::size_t>(terms.integrationStepEntry)];
  const double Tpp = example.entry[static_cast<std::size_t>(terms.transientTimeEntry)];

  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fmiModelDescription" +
                  attribute("fmiVersion", "2.0") + attribute("modelName", terms.name) +
                  attribute("guid", guidPlaceholder) + attribute("description", terms.summary) +
                  attribute("generationTool", "edrive " + std::string(version)) +
                  attribute("variableNamingConvention", "flat") + ">\n";
  // These flags must agree with the exported functions: states can be fetched and set, while the
  // serialising functions only return an error. The memory flag tells the importer that the unit
  // does not use its allocation callbacks.
  s += "  <CoSimulation" + attribute("modelIdentifier", id) +
       attribute("canHandleVariableCommunicationStepSize", "true") +
       attribute("canNotUseMemoryManagementFunctions", "true") + attribute("canGetAndSetFMUstate", "true") +
       attribute("canSerializeFMUstate", "false") + "/>\n";
  s += "  <UnitDefinitions>\n";
  for (const UnitDefinition& u : unitDefinitions()) s += unitDefinition(u);
  s += "  </UnitDefinitions>\n";
  s += "  <LogCategories>\n"
       "    <Category name=\"logEvents\" description=\"stage switches\"/>\n"
       "    <Category name=\"logStatusDiscard\" description=\"the end of a braking at rest\"/>\n"
       "    <Category name=\"logStatusError\" description=\"refused values and sets, run-time errors\"/>\n"
       "  </LogCategories>\n";
  s += "  <DefaultExperiment" + attribute("startTime", "0") + attribute("stopTime", number(batchEndTime(h, Tpp))) +
       attribute("stepSize", number(h)) + "/>\n";
  s += "  <ModelVariables>\n";
  for (const UnitVariable& v : variables) s += scalarVariable(v);
  s += "  </ModelVariables>\n";

  // Indices from 1 in ModelVariables order. The outputs follow the state, not the
  // input of the same instant; at initialisation they follow the parameters.
  std::string outputsList, initialList;
  // Collects both lists in one pass, so their indices rise and match the order in which the
  // variables were written above.
  for (std::size_t i = 0; i < variables.size(); ++i) {
    const std::string index = attribute("index", std::to_string(i + 1));
    if (variables[i].causality == Causality::output) {
      // An empty `dependencies` says that the output depends on no known; leaving the attribute
      // out, as in the initial list, says that it may depend on all of them.
      outputsList += "      <Unknown" + index + attribute("dependencies", "") + "/>\n";
      initialList += "      <Unknown" + index + "/>\n";
    } else if (variables[i].causality == Causality::calculatedParameter) {
      initialList += "      <Unknown" + index + "/>\n";
    }
  }
  s += "  <ModelStructure>\n    <Outputs>\n" + outputsList + "    </Outputs>\n    <InitialUnknowns>\n" +
       initialList + "    </InitialUnknowns>\n  </ModelStructure>\n</fmiModelDescription>\n";

  ModelDescription d;
  // Has to come before the replacement: the hash covers the placeholder, not the GUID. Any change
  // to the text, even a start value or the version, gives a new GUID, and binaries built before it
  // will refuse the new description.
  d.guid = guidOf(s);
  d.text = s.replace(s.find(guidPlaceholder), guidPlaceholder.size(), d.guid);
  return d;
}

}  // namespace edrive::fmu

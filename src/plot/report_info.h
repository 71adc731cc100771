#pragma once

// What a report says about how it was made, in its first page and its PDF metadata.

#include <string>

namespace edrive::plot {

struct ReportInfo {
  std::string commandLine;  // as typed, arguments quoted where the shell would need it
  std::string version = EDRIVE_VERSION;
  std::string date;         // of generation, ISO 8601 ("2024-03-05T10:20:30Z"); empty: none
  std::string author;       // empty: none
};

// The date of now, or of SOURCE_DATE_EPOCH when it is set (reproducible files), in UTC.
std::string generationDate();

// The user's full name from the account, else the login name; empty when neither.
std::string userName();

// The arguments as one line a shell would read back as them.
std::string commandLineText(int argc, const char* const* argv);

}  // namespace edrive::plot

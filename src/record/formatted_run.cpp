/*
 * Formats a run's rows ahead of the append under an expected number, and can put another number
 * into the sample rows without formatting their values again.
 */
#include "record/formatted_run.h"

#include <stdexcept>

#include "record/csv_text.h"
#include "record/runs_table.h"
#include "record/samples_table.h"

namespace edrive::record {

FormattedRun formatRun(RunRecord run, int number) {
  for (std::size_t i = 0; i < run.entries.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (run.entries[i].name == run.entries[j].name)
        throw std::invalid_argument("two entries named " + run.entries[i].name);
  if (run.samples.values.size() != run.samples.rowCount() * run.samples.columns.size())
    throw std::invalid_argument("a sample table with a broken last row");
  FormattedRun formatted;
  appendRunRow(formatted.runsRow, run, number);
  appendSampleRows(formatted.sampleRows, run.samples, number);
  // The values go only after their rows are formatted; the columns stay, since the append still
  // compares them and writes the header from them.
  run.samples.values = {};
  formatted.run = std::move(run);
  formatted.number = number;
  return formatted;
}

std::string renumberSampleRows(std::string_view rows, int to) {
  std::string out;
  out.reserve(rows.size() + rows.size() / 8);
  while (!rows.empty()) {
    // Each line keeps everything from its first comma on, line end included: "3,0.5\r\n"
    // renumbered to 12 gives "12,0.5\r\n".
    const std::size_t comma = rows.find(',');
    const std::size_t end = rows.find('\n');
    const std::size_t next = end == std::string_view::npos ? rows.size() : end + 1;
    appendInteger(out, to);
    if (comma < next) out.append(rows.substr(comma, next - comma));
    rows.remove_prefix(next);
  }
  return out;
}

}  // namespace edrive::record

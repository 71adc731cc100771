/*
 * Formats each trace row in a stack buffer and passes it to a buffered C stream. The first failed
 * write or flush closes the file, and from then on writing and flushing return without effect.
 */
#include "engine/trace_writer.h"

#include <charconv>
#include <iostream>

#include "text/float_chars.h"

namespace edrive {

namespace {

// A row fits in a fixed buffer (at most 6 state values), so a step allocates nothing.
constexpr std::size_t rowCapacity = 512;

struct RowBuffer {
  char data[rowCapacity];
  char* end = data;

  void put(char c) {
    // A character that no longer fits is dropped, so end never passes the buffer.
    if (end < data + rowCapacity) *end++ = c;
  }
  // Takes the integer fields; a double prefers the non-template overload below.
  template <class T>
  void number(T v) {
    auto r = std::to_chars(end, data + rowCapacity, v);
    if (r.ec == std::errc()) end = r.ptr;
  }
  void number(double v) {
    // 17 significant digits let a double be read back exactly. On failure end stays put, leaving
    // the field empty.
    auto r = toCharsGeneral(end, data + rowCapacity, v, 17);
    if (r.ec == std::errc()) end = r.ptr;
  }
};

void formatRow(RowBuffer& b, const TraceRow& row) {
  b.number(row.pass);
  b.put(',');
  b.number(row.t);
  b.put(',');
  b.number(row.stage);
  b.put(',');
  b.number(row.R);
  for (double v : row.state) {
    b.put(',');
    b.number(v);
  }
  b.put(',');
  b.number(row.M);
}

}  // namespace

TraceWriter::TraceWriter(const SideOutput& path, std::span<const std::string_view> stateSymbols)
    : file_(std::fopen(path.c_str(), "w")), path_(path) {
  if (!file_) {
    fail();
    return;
  }
  const std::string line = header(stateSymbols) + "\n";
  // Flushing the header at once reveals an unwritable file here, before any row is written.
  if (std::fputs(line.c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0) fail();
}

std::string TraceWriter::header(std::span<const std::string_view> stateSymbols) {
  std::string s = "pass,t,stage,R";
  for (std::string_view symbol : stateSymbols) {
    s += ',';
    s += symbol;
  }
  s += ",M";
  return s;
}

std::string TraceWriter::format(const TraceRow& row) {
  RowBuffer b;
  formatRow(b, row);
  return std::string(b.data, b.end);
}

void TraceWriter::write(const TraceRow& row) {
  if (!file_) return;
  RowBuffer b;
  formatRow(b, row);
  b.put('\n');
  const auto size = static_cast<std::size_t>(b.end - b.data);
  // A full count only means the stream took the row; a disk error may not show until flush.
  if (std::fwrite(b.data, 1, size, file_.get()) != size) fail();
}

void TraceWriter::flush() {
  if (file_ && std::fflush(file_.get()) != 0) fail();
}

void TraceWriter::fail() {
  // A trace is a side output: say so once and go on calculating without it.
  std::cerr << "trace: cannot write " << path_ << "\n";
  path_.markFailed();
  // Closes the file and makes enabled() false, which also keeps the message from repeating.
  file_.reset();
}

}  // namespace edrive

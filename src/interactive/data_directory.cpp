/*
 * Picks the starting data directory, checking the tail's length before indexing it.
 */
#include "interactive/data_directory.h"

namespace edrive {

Text dataDirectoryFor(TextView commandTail) {
  if (commandTail.size() >= 3 && commandTail[1] == ':' && commandTail[2] == '\\') return Text(commandTail);
  return Text("e:\\"_cp);
}

}  // namespace edrive

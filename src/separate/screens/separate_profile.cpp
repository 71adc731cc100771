#include "separate/screens/separate_profile.h"

#include <array>
#include <cstddef>

#include "program/drive_parameters.h"
#include "separate/model/separate_drive_profile.h"
#include "separate/model/separate_entry_lines.h"
#include "separate/screens/stage_screens.h"
#include "separate/screens/universal_curve_screen.h"
#include "separate/model/separate_entries.h"
#include "separate/screens/separate_help_texts.h"
#include "separate/model/separate_entry_fields.h"

namespace edrive {

namespace {

using namespace separateEntry;

// The menu list: 17 parameter lines, an empty item, two commands. The "c" of
// line 15 and the "p" of line 17 are Latin letters.
constexpr std::array<TextView, 3> commandItems = {
    ""_cp,
    "           Выбор режима работы (пуск или торможение)            "_cp,
    "                    Контроль за переключением                   "_cp,
};

// The entry lines of the model's profile, then the empty item and the commands.
constexpr std::array<TextView, 20> menuItems = [] {
  std::array<TextView, 20> items{};
  std::size_t k = 0;
  for (TextView line : separateEntryLines) items[k++] = line;
  for (TextView item : commandItems) items[k++] = item;
  return items;
}();

const ProgramProfile profile{
    .drive = separateDriveProfile(),
    .menuTitle = "[ Kasin'98 ]"_cp,
    .fileName = "kasin.dat"_cp,
    .fileNotFound = "                         Файл KASIN.DAT не обнаружен                     "_cp,
    .usageExample = "Пример: KASIN-98 c:\\"_cp,
    .usagePath = "'c:\\' - путь к файлу KASIN.DAT ('e:\\' по умолчанию)."_cp,
    .menuLines = menuLines,
    .menuItems = menuItems,
    .firstCommandItem = 19,
    .menuFrameBottom = 23,
    .uiProfile = &separateUiProfile,
    .menuCommands = {&editSeparateOperatingMode, &editSwitchingControl, nullptr},
    .showKneeTable = nullptr,
    .afterTitle = &showProgramUniversalCurve,
};

}  // namespace

const ProgramProfile& separateProfile() { return profile; }

}  // namespace edrive

#include "series/screens/series_profile.h"

#include <array>
#include <cstddef>

#include "program/drive_parameters.h"
#include "series/screens/initial_conditions.h"
#include "series/screens/knee_points.h"
#include "series/screens/mode_screens.h"
#include "series/model/series_drive_profile.h"
#include "series/model/series_entry_lines.h"
#include "series/model/series_entries.h"
#include "series/screens/series_help_texts.h"
#include "series/model/series_entry_fields.h"

namespace edrive {

namespace {

using namespace seriesEntry;

// The menu list: 19 parameter lines, an empty item, three commands. The "c" of
// line 18, the "p" of line 19 and the "a" of item 21 are Latin letters.
constexpr std::array<TextView, 4> commandItems = {
    ""_cp,
    "           Ввод каталожной хaрактеристики двигателя             "_cp,
    "           Выбор режима работы (пуск или торможение)            "_cp,
    "                    Ввод начальных условий                      "_cp,
};

// The entry lines of the model's profile, then the empty item and the commands.
constexpr std::array<TextView, 23> menuItems = [] {
  std::array<TextView, 23> items{};
  std::size_t k = 0;
  for (TextView line : seriesEntryLines) items[k++] = line;
  for (TextView item : commandItems) items[k++] = item;
  return items;
}();

const ProgramProfile profile{
    .drive = seriesDriveProfile(),
    .menuTitle = "[ Tulem'98 ]"_cp,
    .fileName = "tulem.dat"_cp,
    .fileNotFound = "                         Файл TULEM.DAT не обнаружен                     "_cp,
    .usageExample = "Пример: TULEM-98 c:\\"_cp,
    .usagePath = "'c:\\' - путь к файлу TULEM.DAT ('e:\\' по умолчанию)."_cp,
    .menuLines = menuLines,
    .menuItems = menuItems,
    .firstCommandItem = 21,
    .menuFrameBottom = 25,
    .uiProfile = &seriesUiProfile,
    .menuCommands = {&editKneePoints, &editOperatingMode, &editInitialConditions},
    .showKneeTable = &showKneeTable,
    .afterTitle = nullptr,
};

}  // namespace

const ProgramProfile& seriesProfile() { return profile; }

}  // namespace edrive

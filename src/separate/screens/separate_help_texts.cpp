/*
 * Holds the fixed Russian texts of the title screen and help pages, and gathers them into one
 * constant interface profile. The tables are built at compile time, and separateUiProfile hands
 * out a reference to the result.
 */
#include <array>

#include "separate/screens/separate_help_texts.h"
#include "uikit/help_texts_shared.h"
#include "uikit/number_field.h"

namespace edrive {

namespace {

using namespace help;

// Only these two rows are this program's own; aboutRows supplies the rest of the page.
constexpr std::array<HelpRow, aboutRowCount> aboutTable = aboutRows(
    {7, "   KASIN'98 - программа расчета и построения графиков переходных про-"_cp},
    {7, " цессов в электроприводе с двигателем независимого возбуждения. "_cp});

// The notes' last stored row, the continuation bar, is not shown: the help ends
// after this page.
constexpr std::array<HelpPage, 2> generalHelp = {{
    {generalLeft, generalTop, generalRight, generalBottom, "О программе Kasin'98"_cp,
     {static_cast<int>(aboutTable.size()), aboutTable}},
    {generalLeft, generalTop, generalRight, generalBottom, inputNotesTitle,
     {static_cast<int>(inputNotesRows.size()) - 1, inputNotesRows}},
}};

// Blanks inside the strings pad the lines: KASIN'98 has 11 on each side of its 8 characters, 30 in
// all.
constexpr std::array<TitleLine, 8> titleLines = {{
    {5, "           KASIN'98           "_cp},
    {6, "          __________          "_cp},
    {8, "Программа расчета и построения"_cp},
    {10, "графиков переходных  процессов"_cp},
    {12, "в электроприводе с  двигателем"_cp},
    {14, "   независимого возбуждения"_cp},
    {20, "    Нажмите любую  клавишу    "_cp},
    {21, "   ________________________   "_cp},
}};

constexpr UiProfile profile = {
    .stampName = "KASIN-98"_cp,
    .titleLines = titleLines,
    .starBorder = false,
    .generalHelp = generalHelp,
    .kneePointHelp = {},
    .afterRunHelp = afterRunPage,
    .numberFieldKeysOff = numberFieldLockedKeys,
};

}  // namespace

// The profile is a compile-time constant, so the reference is valid even during static
// initialization and until exit.
const UiProfile& separateUiProfile() { return profile; }

}  // namespace edrive

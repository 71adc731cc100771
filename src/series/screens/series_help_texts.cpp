/*
 * Holds the texts and help pages that set this program's interface apart, as tables fixed at
 * compile time. Rows are gathered into tables, tables into pages with a window and a title, and
 * pages into the one profile that seriesUiProfile() hands out. Rows common to several programs
 * come from the shared help header, so an edit there shows here too. The texts carry their own
 * spacing, which makes column positions part of the data.
 */
#include <array>

#include "series/screens/series_help_texts.h"
#include "uikit/help_texts_shared.h"
#include "uikit/number_field.h"

namespace edrive {

namespace {

using namespace help;

// Only these two rows are this program's own; aboutRows places them among the shared ones and the
// result has aboutRowCount rows.
constexpr std::array<HelpRow, aboutRowCount> aboutTable = aboutRows(
    {7, "   Tulem'98 - программа расчета и построения графиков переходных про-"_cp},
    {7, " цессов в электроприводе с двигателем последовательного возбуждения. "_cp});

// The natural characteristic and the structural diagram of the drive. Rows 11-22
// are one drawing: every character keeps its column. The rows mix Latin and
// Cyrillic letters as they were drawn (Tя*р+1 ends in a Cyrillic р, Tc*p in a Latin p).
constexpr std::array<HelpRow, 22> curveTable = {{
    {7, "   Каталожная кривая W(I) перестраивается в о.е., принимая за базовые"_cp},
    {7, " значения Wн и Iн. Затем кривая линеаризируется отрезками  прямых,  и"_cp},
    {7, " координаты точек перегиба вводятся в машину. Первая точка соответст-"_cp},
    {7, " вует максимальной скорости двигателя. Последняя точка  соответствует"_cp},
    {7, " максимальному току по условиям коммутации. С помощью этой  кривой  в"_cp},
    {7, " программе рассчитывается поток двигателя Ф = f (I)."_cp},
    {7, ""_cp},
    {7, ""_cp},
    {15, "                  Структурная схема системы MK-ДПВ"_cp},
    {7, ""_cp},
    {7, "                         M12┌──────────────────────┐ │Mpc"_cp},
    {7, "       ┌──────┐             │  ┌─────┐      ┌────┐ │ │  ┌─────┐"_cp},
    {7, "  U    │ Kяц  │      I ┌─┐M │- │  1  │W1    │ 1  │ │ │- │  1  │   W2"_cp},
    {7, " ──>O─>│──────├┬──────>│X├─>O─>│─────├┬─>O─>│────├─┴>O─>│─────├──┬─->"_cp},
    {7, "    │- │Tя*р+1││┌─────┐└┬┘  │- │Tдв*р││  │- │Tc*p│      │Tpo*p│  │"_cp},
    {7, "    │E └──────┘│││    │Ф│   │  └─────┘│  │  └────┘      └─────┘  │"_cp},
    {7, "    │          └┤│Ф(I)├─┤   │dM       │  ├───────────────────────┘"_cp},
    {7, "    │           │└────│ │             │  │  ┌────┐"_cp},
    {7, "    │           └─────┘┌┴┐            │  │  │ 1  │  L"_cp},
    {7, "    └──────────────────┤X│<───────────┘  └─>│────├───>"_cp},
    {7, "                       └─┘                  │TL*p│"_cp},
    {7, "                                            └────┘"_cp},
}};

// The order asked of the user, current rising from the point of highest speed, is also that of the
// built-in example: 0.3 and 2.2 first, 2.0 and 0.75 last.
constexpr std::array<HelpRow, 8> kneePointTable = {{
    {15, "               Естественная  электромеханическая"_cp},
    {15, "            характеристика в относительных единицах"_cp},
    {7, ""_cp},
    {7, "   Введите координаты точек перегиба (ток, скорость)  электро-"_cp},
    {7, " механической характеристики по возрастанию тока. Первая точка"_cp},
    {7, " соответствует максимально допустимой скорости двигателя."_cp},
    {7, "   После того, как ведены все точки перегиба нажмите [Esc] для"_cp},
    {7, " возврата в меню ввода параметров электропривода."_cp},
}};

// Each row count is taken from its table, so a page follows when the table's declared size
// changes. The third page has an empty title.
constexpr std::array<HelpPage, 3> generalHelp = {{
    {generalLeft, generalTop, generalRight, generalBottom, "О программе Tulem'98"_cp,
     {static_cast<int>(aboutTable.size()), aboutTable}},
    {generalLeft, generalTop, generalRight, generalBottom, inputNotesTitle,
     {static_cast<int>(inputNotesRows.size()), inputNotesRows}},
    {generalLeft, generalTop, generalRight, generalBottom, {},
     {static_cast<int>(curveTable.size()), curveTable}},
}};

// The numbers follow the order of the general pages: left 9, top 6, right 74, bottom 17. Longer or
// additional rows need them checked again.
constexpr std::array<HelpPage, 1> kneePointHelp = {{
    {9, 6, 74, 17, {}, {static_cast<int>(kneePointTable.size()), kneePointTable}},
}};

// Every text is padded to 30 characters, some by a doubled space between words, so the block keeps
// straight edges. A changed line should keep that width.
constexpr std::array<TitleLine, 8> titleLines = {{
    {5, "           TULEM'98           "_cp},
    {6, "          __________          "_cp},
    {8, "Программа расчета и построения"_cp},
    {10, "графиков переходных  процессов"_cp},
    {12, "в электроприводе с  двигателем"_cp},
    {14, "последовательного  возбуждения"_cp},
    {20, "    Нажмите любую  клавишу    "_cp},
    {21, "   ________________________   "_cp},
}};

// Being constexpr, it needs no start-up code and can be read before main. Designated initializers
// must stay in the order UiProfile declares its fields.
constexpr UiProfile profile = {
    .stampName = "TULEM-98"_cp,
    .titleLines = titleLines,
    .starBorder = true,
    .generalHelp = generalHelp,
    .kneePointHelp = kneePointHelp,
    .afterRunHelp = afterRunPage,
    .numberFieldKeysOff = {},
};

}  // namespace

// The program profile stores this function's address and not the object, which can therefore stay
// private to this file.
const UiProfile& seriesUiProfile() { return profile; }

}  // namespace edrive

// The help page of the formulas' functions; see function_help.h.
#include "common/sheet/function_help.h"

#include "common/sheet/formula_eval.h"

namespace zb::sheet {

// Builds the whole page as one Markdown string: the heading, a fixed introduction on formulas and
// errors, then entries drawn from formulaFunctions(). The table's own order is the page's order,
// as nothing is sorted or grouped here. A function added to that table therefore reaches the page
// with no change to this code.
std::string functionsHelpPage(std::string_view title) {
    std::string page = "# " + std::string(title) + "\n\n";
    page +=
        "<!-- index: functions, formulas, spreadsheet functions, SUM, VLOOKUP, NORMSDIST, #NAME?, errors "
        "-->\n\n"
        "A formula in the [spreadsheet window](spreadsheet.md) starts with \"=\" and may call the functions "
        "below, in upper or lower case. Arguments in brackets may be left out. A range such as A1:B20 or "
        "Sheet2!A:A is read over the cells it holds, so a range of a whole column costs no more than its "
        "filled cells.\n\n"
        "Errors are given as spreadsheets give them: #DIV/0! for a division by zero, #VALUE! for an "
        "argument of the wrong kind or a wrong number of arguments, #REF! for a reference outside the sheet, "
        "to a missing sheet or within a circle of formulas that read each other, #NAME? for an unknown "
        "function or name, #N/A for a look-up that finds nothing and #NUM! for a number no cell can hold. An "
        "error in an argument is passed on, the first met winning, unless the function says otherwise.\n\n"
        "A workbook made by another program may call functions not listed here. Such a cell keeps the "
        "result its file stored, shown in brown; a save writes its formula and that result back "
        "unchanged. Typed in here, such a formula gives #NAME?.\n";
    std::string_view family;
    for (const FunctionInfo& f : formulaFunctions()) {
        // Compares with the previous entry alone, so the table must keep a family's functions next
        // to each other; a family split in two would get its heading twice. The name starts empty,
        // so the first named family opens a heading.
        if (f.family != family) {
            family = f.family;
            page += "\n## " + std::string(family) + "\n\n";
        }
        // The four texts are joined as "- **name(arguments)**: result treats".
        page += "- **" + std::string(f.name) + "(" + std::string(f.arguments) +
                ")**: " + std::string(f.result) + " " + std::string(f.treats) + "\n";
    }
    return page;
}

}  // namespace zb::sheet

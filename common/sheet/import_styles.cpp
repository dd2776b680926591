// The number formats a workbook file's cells may name by number; see
// import_styles.h.
#include "common/sheet/import_styles.h"

namespace zb::sheet::reading {

const std::map<std::size_t, std::string>& builtinNumberFormats() {
    static const std::map<std::size_t, std::string> formats = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, "\"$\"#,##0_);(\"$\"#,##0)"},
        {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
        {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
        {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {37, "#,##0_);(#,##0)"},
        {38, "#,##0_);[Red](#,##0)"},
        {39, "#,##0.00_);(#,##0.00)"},
        {40, "#,##0.00_);[Red](#,##0.00)"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    return formats;
}

}  // namespace zb::sheet::reading

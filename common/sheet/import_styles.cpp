// The number formats a workbook file's cells may name by number; see
// import_styles.h.
#include "common/sheet/import_styles.h"

#include "common/sheet/number_pattern.h"

namespace zb::sheet::reading {

const std::map<std::size_t, std::string>& builtinNumberFormats() {
    return numberedFormats();
}

}  // namespace zb::sheet::reading

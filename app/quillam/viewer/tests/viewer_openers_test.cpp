// The archive numbers the viewer's openers take from file names.
#include "app/quillam/viewer/viewer_openers.h"

#include <gtest/gtest.h>

namespace zb::quillam {
namespace viewer_openers_cases {

// Checks which file names yield an archive number. The name must be sl or ul, digits and .SZP, in
// either case seen here, with a number from 1 to INT32_MAX; a folder part, a sign or a stray
// letter yields none.
TEST(ViewerOpeners, ArchiveNumberOfFile) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"sl12.SZP", 12},         {"UL7.szp", 7},   {"sl2147483647.SZP", INT32_MAX},
        {"sl2147483648.SZP", {}}, {"sl0.SZP", {}},  {"sl.SZP", {}},
        {"sl1a.SZP", {}},         {"xl12.SZP", {}}, {"sl12.ZIP", {}},
        {"../sl1.SZP", {}},       {"sl-1.SZP", {}}, {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(archiveNumberOfFile(c.name), c.number) << c.name;
}

}  // namespace viewer_openers_cases
}  // namespace zb::quillam

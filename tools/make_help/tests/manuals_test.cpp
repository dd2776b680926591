// The two manuals the build made: each is a PDF of several sheets whose first
// sheet carries its title, and the Users Guide shows the pictures of the main
// windows; read back with the poppler tools.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace manuals_cases {

namespace fs = std::filesystem;
const fs::path kProgram = ZB_PROGRAM_DIR;

std::string output(const std::string& command) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return text;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) text.append(buffer.data(), n);
    return text;
}

TEST(Manuals, EachOpensWithItsTitleAndHasAChapterPerSheet) {
    const struct {
        const char* file;
        const char* title;
        const char* laterWords;  // found further on
    } cases[] = {
        {"ZbDataUsersGuideV6.pdf", "ZbData Users Guide", "Getting Started"},
        {"ZBDATAReferenceManualV6.pdf", "ZbData Reference Manual", "Help Topics by Number"},
    };
    for (const auto& c : cases) {
        const fs::path pdf = kProgram / c.file;
        ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
        const std::string info = output("pdfinfo '" + pdf.string() + "' 2>&1");
        std::smatch pages;
        ASSERT_TRUE(std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))"))) << info;
        EXPECT_GT(std::stoi(pages[1].str()), 10) << c.file;
        std::smatch title;
        ASSERT_TRUE(std::regex_search(info, title, std::regex(R"(Title:\s+([^\n]+))"))) << info;
        EXPECT_EQ(title[1].str(), c.title);
        const std::string first = output("pdftotext -f 1 -l 1 '" + pdf.string() + "' - 2>&1");
        EXPECT_EQ(first.substr(0, first.find('\n')), c.title) << c.file;
        const std::string all = output("pdftotext '" + pdf.string() + "' - 2>&1");
        EXPECT_NE(all.find(c.laterWords), std::string::npos) << c.file;
    }
}

// The Users Guide draws the pictures of the main windows its pages name
// (eleven of them).
TEST(Manuals, TheUsersGuideShowsThePicturesOfTheMainWindows) {
    const fs::path pdf = kProgram / "ZbDataUsersGuideV6.pdf";
    ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
    const std::string list = output("pdfimages -list '" + pdf.string() + "' 2>&1");
    const std::regex picture(R"(\n\s*\d+\s+\d+\s+image\s)");
    const auto pictures =
        std::distance(std::sregex_iterator(list.begin(), list.end(), picture), std::sregex_iterator());
    EXPECT_GE(pictures, 11) << list;
}

}  // namespace manuals_cases

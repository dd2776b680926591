// The framing of an export's text (the templates, the XML head and tail,
// the forum post's limit) and the writing of the output file.
#include "app/results/logic/report_export_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/results/logic/report_conversions.h"
#include "common/records/file_io.h"

namespace zb::results {
namespace report_export_files_cases {

namespace fs = std::filesystem;

// Each test works in a folder of its own, named after the process id and the test, so tests run
// side by side do not see each other's files. SetUp makes the folder before the test body, and
// TearDown removes it with its contents, also when an assertion has failed.
struct ExportFolder : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() / ("zb_export_files_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps "\r\n" and lone "\r" as given on every platform. The stream is a temporary
    // that closes at the end of the statement, so the file is complete before the code under test
    // opens it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        const Bytes b = readWholeFile(dir / name);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(ExportFolder, HtmlIsFramedByTheTemplatesByteForByte) {
    write("simhtml2.txt", "<HTML>\r\n");
    write("simhtml3.txt", "</HTML>");
    // The blank after "Name" has to survive in the HTML heading, whereas the XML test below
    // expects the blanks around its name to be dropped.
    const AssembledExport out = assembleExport(ExportTarget::Html, dir, "Name ", "today", "<p1><p2>");
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(out.text,
              "<HTML>\r\n<H2 ALIGN=CENTER><FONT COLOR=\"#0000FF\">Name </FONT></H2>\r"
              "<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">today</FONT></H3>\r<p1><p2></HTML>");
}

TEST_F(ExportFolder, AMissingTemplateIsNamed) {
    // Only the first template exists, so the message has to name the second, and the part already
    // readable must not come back as text.
    write("simhtml2.txt", "<HTML>");
    const AssembledExport out = assembleExport(ExportTarget::Html, dir, "Name", "today", "<p1>");
    EXPECT_EQ(out.text, "");
    EXPECT_NE(out.message.find("\"simhtml3.txt\""), std::string::npos) << out.message;
}

TEST_F(ExportFolder, XmlNeedsNoTemplateAndIsConverted) {
    // The folder is left empty on purpose: an XML export that looked for a template would fail
    // here.
    const AssembledExport out = assembleExport(ExportTarget::Xml, dir, " A ", "today", {});
    EXPECT_EQ(out.text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<report>\r    <name>A</name>\r"
              "    <date>today</date>\r</report>");
}

TEST_F(ExportFolder, ForumPostLimitCountsTheHeadingLines) {
    // The heading lines of a forum post: no line breaks.
    const std::string heading =
        "<H2 ALIGN=CENTER><FONT COLOR=\"#0000FF\">N</FONT></H2><H3 ALIGN=CENTER><FONT "
        "COLOR=\"#0000FF\">d</FONT></H3>";
    // Heading and fill together make exactly kForumPostLimit characters of HTML. The limit is thus
    // measured before the conversion: the two headings shrink from 104 to 62 characters as forum
    // tags, yet one more "x" is already refused.
    const std::string fill(kForumPostLimit - heading.size(), 'x');
    AssembledExport out = assembleExport(ExportTarget::ForumPost, dir, "N", "d", fill);
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(out.text, "[b][color=#0000FF]N[/color][/b][b][color=#0000FF]d[/color][/b]" + fill);
    out = assembleExport(ExportTarget::ForumPost, dir, "N", "d", fill + "x");
    EXPECT_EQ(out.message, "Report too large for Quick-Post");
    EXPECT_EQ(out.text, "");
}

TEST_F(ExportFolder, WritesAtomicallyAndLeavesTheFileOnFailure) {
    EXPECT_EQ(writeExportFile(dir / "out.htm", "new", 2), "");
    EXPECT_EQ(read("out.htm"), "new");
    write("blocker", "a file, not a folder");
    // A regular file stands where the path needs a folder, so the write fails whatever rights the
    // test runs with. The last argument is the number of reports, which the message repeats.
    const std::string message = writeExportFile(dir / "blocker" / "out.htm", "new", 3);
    EXPECT_NE(message.find("none of the 3 reports went out"), std::string::npos) << message;
    EXPECT_EQ(read("blocker"), "a file, not a folder");
}

TEST_F(ExportFolder, PathsCheckedBeforeWriting) {
    // The accepted path names a file that does not exist yet; only its folder has to. The folder
    // itself, a file in a missing folder and an empty path each give a message.
    struct Case {
        fs::path file;
        bool accepted;
    } cases[] = {
        {dir / "report.htm", true},
        {dir, false},
        {dir / "missing" / "report.htm", false},
        {fs::path(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkExportPath(c.file).empty(), c.accepted) << c.file;
}

}  // namespace report_export_files_cases
}  // namespace zb::results

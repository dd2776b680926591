// The OpenDocument text file read back through libzip: the media type
// first and uncompressed, the headings and a nine-by-two table in
// content.xml, landscape pages, escaped texts, and a failed save that leaves
// the old file.
#include "platform/odf_text_document.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>

namespace zb::platform {
namespace {

namespace fs = std::filesystem;

// Saved documents are opened again with libzip and their entries compared as plain text, without
// an XML parser. One helper fetches an entry with its position and compression method, the other
// counts markup in it, and the fixture gives each process its own folder, removed after each test.
// A file that cannot be opened yields a marker text, so a comparison fails with a readable
// message.
std::string entry(const fs::path& file, const char* name, zip_uint64_t* index = nullptr,
                  zip_uint16_t* method = nullptr) {
    int err = 0;
    // ZIP_CHECKCONS makes opening fail on an inconsistent archive, so each read checks the zip
    // structure too.
    zip_t* za = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return "(not a zip)";
    zip_stat_t st;
    std::string data;
    // A missing entry gives an empty text and leaves index and method untouched, which is why the
    // caller starts them at 99.
    if (zip_stat(za, name, 0, &st) == 0) {
        if (index) *index = st.index;
        if (method) *method = st.comp_method;
        zip_file_t* f = zip_fopen_index(za, st.index, 0);
        data.resize(st.size);
        if (f) {
            zip_fread(f, data.data(), data.size());
            zip_fclose(f);
        }
    }
    zip_discard(za);
    return data;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Resuming one character on counts overlapping matches as well: "aa" is found twice in "aaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct OdfFolder : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("zb_odf_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(OdfFolder, HeadingsAndTableReadBack) {
    OdfTextDocument doc;
    doc.addLine("Configuration", 14, true, true);
    // Only the first row is filled, so the later counts of 9 rows and 18 cells prove that empty
    // cells are written too.
    std::vector<std::vector<std::string>> rows(9, {"", ""});
    rows[0] = {"Decks", "6"};
    doc.addTable(rows);
    doc.addLine("A & <B>", 10, false, true);
    const fs::path file = dir / "report.odt";
    ASSERT_EQ(doc.save(file), "");

    zip_uint64_t index = 99;
    zip_uint16_t method = 99;
    EXPECT_EQ(entry(file, "mimetype", &index, &method), "application/vnd.oasis.opendocument.text");
    // First and stored, the media type can be recognised from the file's leading bytes without
    // unpacking.
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(method, ZIP_CM_STORE);
    const std::string content = entry(file, "content.xml");
    EXPECT_NE(content.find("<text:p text:style-name=\"H14c\">Configuration</text:p>"), std::string::npos);
    EXPECT_NE(content.find("fo:font-size=\"14pt\" fo:font-weight=\"bold\" fo:color=\"#0000ff\""),
              std::string::npos);
    EXPECT_NE(content.find("table:number-columns-repeated=\"2\""), std::string::npos);
    EXPECT_EQ(count(content, "<table:table-row>"), 9u);
    EXPECT_EQ(count(content, "<table:table-cell "), 18u);
    EXPECT_NE(content.find(">Decks</text:p>"), std::string::npos);
    EXPECT_NE(content.find(">A &amp; &lt;B&gt;</text:p>"), std::string::npos);
    EXPECT_NE(entry(file, "styles.xml").find("style:print-orientation=\"landscape\""), std::string::npos);
    EXPECT_NE(entry(file, "META-INF/manifest.xml").find("content.xml"), std::string::npos);
}

TEST_F(OdfFolder, AFailedSaveLeavesNothingBehind) {
    // A regular file standing where the path needs a folder makes the save fail whatever the
    // user's permissions.
    std::ofstream(dir / "blocker") << "x";
    OdfTextDocument doc;
    doc.addLine("x", 10, false, false);
    EXPECT_NE(doc.save(dir / "blocker" / "report.odt"), "");
    EXPECT_NE(doc.save(dir / ""), "");
    // The one entry left is the blocker itself; a leftover partial file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zb::platform

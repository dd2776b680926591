// The report document: what is kept and what is dropped around the start,
// the end, an abort and a failure; the page as oriented; the header and
// footer parts; and the HTML rendering written whole.
#include "common/report/report_document.h"

#include "common/records/file_io.h"
#include "common/report/report_html.h"
#include "common/report/report_kinds.h"
#include "common/testing/temp_folder.h"

namespace zb::report {
namespace report_document_cases {

// Drives a ReportDocument by hand through set-up, start, drawing and end, and checks which items
// it keeps and which state it ends in. Items are kept only between start and end, and a failure or
// an abort empties the document and outlasts a later end. Type, border and orientation are state
// of the document, so the order of calls decides what they affect. Later tests check the header
// and footer parts, openReport and the HTML rendering; the last one writes to a temporary folder.
TEST(ReportDocument, DrawsOnlyBetweenStartAndEnd) {
    ReportDocument doc("results report");
    doc.setUpPage();
    doc.paragraph("before the start");
    doc.start();
    doc.paragraph("kept");
    doc.end();
    doc.paragraph("after the end");
    doc.end();  // a second end changes nothing
    EXPECT_EQ(doc.state(), DocumentState::Ended);
    ASSERT_EQ(doc.items().size(), 1u);
    EXPECT_EQ(std::get<ParagraphItem>(doc.items()[0]).text, "kept");
}

TEST(ReportDocument, AFailureKeepsNothingAndNamesTheReportAndTheFirstCause) {
    ReportDocument doc("strategy tables report");
    doc.setUpPage();
    doc.start();
    doc.paragraph("half a report");
    // The missing ";" makes the table text malformed, which fails the whole document: the
    // paragraph already kept must go too.
    doc.tableText("<800|^800");  // no ";" after the format
    // Comes after the first failure, so its text must not show up in the message.
    doc.fail("a second cause");
    doc.paragraph("more");
    doc.end();
    EXPECT_EQ(doc.state(), DocumentState::Failed);
    EXPECT_FALSE(doc.printable());
    EXPECT_TRUE(doc.items().empty());
    ASSERT_TRUE(doc.failure());
    // Compares only the beginning of the message; whatever follows it is left open.
    EXPECT_EQ(
        doc.failure()->rfind("The strategy tables report could not be drawn: its table text is malformed", 0),
        0u);
    EXPECT_EQ(doc.failure()->find("second cause"), std::string::npos);
}

TEST(ReportDocument, AnAbortedDocumentHasNoPages) {
    ReportDocument doc("index report");
    doc.start();
    doc.paragraph("x");
    doc.abort();
    // An end after the abort must not turn the state into Ended.
    doc.end();
    EXPECT_EQ(doc.state(), DocumentState::Aborted);
    EXPECT_TRUE(doc.items().empty());
}

TEST(ReportDocument, TheSetUpFixesTypeBordersAndMargins) {
    ReportDocument doc("results report");
    // These four calls set values other than the expected ones, so the checks prove that setUpPage
    // overrides them rather than finding defaults.
    doc.setFontSize(12);
    doc.setBold(true);
    doc.setTextAlign(2);
    doc.setTableBorder(0);
    doc.setUpPage();
    EXPECT_EQ(doc.font(), (FontState{"Arial", 40, false, false}));
    EXPECT_EQ(doc.textAlign(), kAlignSetUp);
    EXPECT_EQ(doc.tableBorder(), kBorderAll);
    EXPECT_EQ(doc.rightMargin(), 770);
    EXPECT_EQ(doc.bottomMargin(), 770);
}

TEST(ReportDocument, TheOrientationTurnsThePageUntilTheStart) {
    ReportDocument doc("Quillam summary report", PageSize{12240, 15840});
    // Landscape swaps the sides: 12240 x 15840 becomes 15840 x 12240.
    doc.setOrientation(Orientation::Landscape);
    EXPECT_EQ(doc.pageWidth(), 15840);
    EXPECT_EQ(doc.pageHeight(), 12240);
    doc.start();
    doc.setOrientation(Orientation::Portrait);  // too late
    EXPECT_EQ(doc.pageWidth(), 15840);
}

TEST(ReportDocument, TablesTakeTheTypeAndBorderInForce) {
    ReportDocument doc("results report");
    doc.setUpPage();
    doc.start();
    // Set after the start and before the table, since the item records the size and border at the
    // moment it is added.
    doc.setFontSize(8);
    doc.setTableBorder(kBorderNone);
    doc.tableText("<3200|>500;Decks|6;");
    const auto& table = std::get<TableItem>(doc.items().at(0));
    EXPECT_EQ(table.font.size, 8);
    EXPECT_EQ(table.table.border, kBorderNone);
}

TEST(HeaderAndFooter, ThreePartsAndThePageNumber) {
    // The parts are separated by "|". The page number stays as "%d" in the right part until
    // withPageNumber fills it in for a given page.
    const ThreeParts paged = splitThreeParts(pagedFooter("ZbData"));
    EXPECT_EQ(paged.left, "Orvanta Simulator ZbData V6.0");
    EXPECT_EQ(paged.centre, "");
    EXPECT_EQ(paged.right, "Page %d");
    EXPECT_EQ(withPageNumber(paged.right, 12), "Page 12");
    const ThreeParts plain = splitThreeParts(plainFooter("ZbData"));
    EXPECT_EQ(plain.left, "Orvanta Simulator ZbData V6.0");
    EXPECT_EQ(plain.right, "");
    // The leading bar leaves the left part empty and puts the title in the centre.
    const ThreeParts header = splitThreeParts("|Six Deck Game");
    EXPECT_EQ(header.centre, "Six Deck Game");
    // A fourth part is dropped, not joined to the third.
    EXPECT_EQ(splitThreeParts("a|b|c|d").right, "c");
}

TEST(Opening, StartsAtTheBodyPositionWithTheKindsTexts) {
    ReportDocument doc("Quillam summary report");
    doc.setUpPage();
    Opening opening;
    opening.headerCentre = "Quillam It! Summary Test";
    opening.footer = plainFooter("ZbData");
    opening.orientation = Orientation::Landscape;
    // The test never calls start itself. The position item below is kept, so openReport must have
    // started the document, and orientation and header have to be in the Opening beforehand.
    ASSERT_TRUE(openReport(doc, opening));
    EXPECT_EQ(doc.documentName(), "Simulator");
    EXPECT_EQ(doc.header(), "|Quillam It! Summary Test");
    EXPECT_EQ(doc.headerFooterSize(), 16);
    EXPECT_EQ(doc.orientation(), Orientation::Landscape);
    EXPECT_EQ(doc.textAlign(), kAlignBody);
    ASSERT_EQ(doc.items().size(), 1u);
    // 1000 twips is kTopMargin, where the body of a page begins.
    EXPECT_EQ(std::get<PositionItem>(doc.items()[0]).y, 1000);
}

TEST(HtmlRendering, HoldsTheTextsTablesAndPagesEscaped) {
    ReportDocument doc("results report");
    doc.setUpPage();
    // Holds "<", ">" and "&" at once, the characters that would break the markup if written
    // unescaped.
    doc.setHeader("|Six <Deck> & Co");
    doc.setFooter(pagedFooter("ZbData"));
    doc.start();
    doc.paragraph("Configuration");
    doc.tableText("<3200|>500;Decks|6;");
    // Starts the second page; with the paged footer the rendering must then show both "Page 1" and
    // "Page 2".
    doc.newPage();
    // Two pixels by one at 15 twips each fill the 30 x 15 rectangle. The bytes only need to come
    // through unchanged, so they are no real image.
    doc.picture({2, 1, {1, 2, 3}}, {0, 0, 30, 15});
    doc.logo(LogoRule::Always);
    doc.end();
    const std::string html = reportHtml(doc, {9, 9});
    EXPECT_NE(html.find("Six &lt;Deck&gt; &amp; Co"), std::string::npos);
    EXPECT_NE(html.find(">Configuration</p>"), std::string::npos);
    EXPECT_NE(html.find(">Decks</td>"), std::string::npos);
    EXPECT_NE(html.find("Page 1"), std::string::npos);
    EXPECT_NE(html.find("Page 2"), std::string::npos);
    EXPECT_NE(html.find("data:image/png;base64,AQID"), std::string::npos);  // the picture's bytes 1, 2, 3
    // Two bytes leave the last base64 group one short, hence the "="; the picture's three bytes
    // fill a group without padding.
    EXPECT_NE(html.find("data:image/png;base64,CQk="), std::string::npos);  // the logo's 9, 9
}

TEST(HtmlRendering, IsWrittenWholeOrNotAtAll) {
    zb::testing::TempFolder folder;
    ReportDocument doc("results report");
    doc.start();
    doc.paragraph("first");
    doc.end();
    const auto file = folder / kHtmlRenderingFileName;
    writeReportHtml(file, doc);
    const Bytes first = readWholeFile(file);
    EXPECT_NE(std::string(first.begin(), first.end()).find("first"), std::string::npos);
    // A folder in the file's place: the write fails and names the file.
    const auto blocked = folder / "blocked";
    // create_directories makes a folder named like the rendering itself, so no file can be put
    // there.
    std::filesystem::create_directories(blocked / kHtmlRenderingFileName);
    try {
        writeReportHtml(blocked / kHtmlRenderingFileName, doc);
        // Reached only if nothing was thrown. An exception other than FileError would pass the
        // catch below and fail the test as well.
        ADD_FAILURE() << "the write should have failed";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(kHtmlRenderingFileName), std::string::npos);
    }
}

}  // namespace report_document_cases
}  // namespace zb::report

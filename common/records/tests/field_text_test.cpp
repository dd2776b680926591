// Cutting texts to fields, trimming and comparing names: whole characters
// only, and the same answer whatever the C library's locale.
#include "common/records/field_text.h"

#include <gtest/gtest.h>

#include <clocale>

#include "common/records/byte_io.h"
#include "common/records/seat_setup_record.h"

using namespace zb;

namespace {

// "é" is two bytes in UTF-8; "€" three.
const std::string kE = "\xC3\xA9";
const std::string kEuro = "\xE2\x82\xAC";

TEST(FieldText, ACutKeepsWholeCharacters) {
    struct Case {
        std::string text;
        std::size_t bytes;
        std::string cut;
    };
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"ab" + kE, 3, "ab"},         // the cut falls inside "é"
        {"ab" + kE, 4, "ab" + kE},    // right after it
        {"a" + kEuro + "b", 2, "a"},  // inside a three-byte character
        {"a" + kEuro + "b", 3, "a"},
        {"a" + kEuro + "b", 4, "a" + kEuro},
        {kE, 1, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutText(c.text, c.bytes), c.cut) << c.text << " to " << c.bytes;
}

TEST(FieldText, AFieldIsCutThenPadded) {
    EXPECT_EQ(fieldText("ab" + kE, 3), "ab ");
    EXPECT_EQ(fieldText("ab", 4, '\0'), std::string("ab\0\0", 4));
    EXPECT_EQ(fieldText("abcdef", 4), "abcd");
}

TEST(FieldText, ARecordFieldNeverEndsInsideACharacter) {
    // 49 letters and "é": the 50th byte of the name is the first of "é".
    const std::string name = std::string(49, 'a') + kE + "z";
    ByteImage image(60);
    image.setText(5, 50, name);
    EXPECT_EQ(image.text(5, 50), std::string(49, 'a') + " ");
    EXPECT_EQ(image.u8(55), 0) << "nothing beyond the field";

    SeatSetupRecord seat;
    seat.SetupName = name;
    const SeatSetupRecord back = SeatSetupRecord::fromBytes(seat.toBytes());
    EXPECT_EQ(trimRight(back.SetupName), std::string(49, 'a'));
}

TEST(FieldText, TrimmingDropsBlanksAndPaddingAtBothEnds) {
    EXPECT_EQ(trimBlanks("  Caf" + kE + "  "), "Caf" + kE);
    EXPECT_EQ(trimBlanks(std::string("\0 name \0", 8)), "name");
    EXPECT_EQ(trimBlanks("a b"), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(trimBlanks(""), "");
}

TEST(FieldText, NamesCompareWithoutRegardToCaseUnderAnyLocale) {
    // A Latin-1 locale makes the C library's tolower change single bytes of
    // an accented letter; the names' fold must not follow it.
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    const std::string kept = old ? old : "C";
    for (const char* locale : {"C", "en_US.ISO-8859-1", "de_DE.ISO-8859-1", "C.UTF-8"}) {
        if (!std::setlocale(LC_CTYPE, locale)) continue;
        const std::string upper = "CAF\xC3\x89 \xC3\x80 LA CR\xC3\x88ME";  // "CAFÉ À LA CRÈME"
        const std::string lower = "caf\xC3\xA9 \xC3\xA0 la cr\xC3\xA8me";  // "café à la crème"
        EXPECT_EQ(foldCase(upper), lower) << locale;
        EXPECT_EQ(foldCase(lower), lower) << locale << ": small letters stay";
        EXPECT_TRUE(equalNoCase(upper, lower)) << locale;
        EXPECT_FALSE(equalNoCase("Caf" + kE, "Cafe")) << locale;
        EXPECT_FALSE(equalNoCase("Caf" + kE, "Caf" + kE + " ")) << locale;
        // The multiplication sign has no small letter; other bytes never change.
        EXPECT_EQ(foldCase("2\xC3\x97"
                           "3"),
                  "2\xC3\x97"
                  "3")
            << locale;
        EXPECT_EQ(foldCase(kEuro + "X"), kEuro + "x") << locale;
        EXPECT_TRUE(startsWithNoCase("USP115.DAT", "usp")) << locale;
        EXPECT_TRUE(endsWithNoCase("Caf\xC3\x89.CFA", kE + ".cfa")) << locale;
        EXPECT_FALSE(endsWithNoCase("a", ".cfa")) << locale;
    }
    std::setlocale(LC_CTYPE, kept.c_str());
}

}  // namespace

// Texts of names and of fixed-length record fields, handled one way everywhere; see field_text.h.
#include "common/records/field_text.h"

namespace zb {

namespace {

// UTF-8 continuation bytes have the top bits 10, which the mask isolates: 0xA9 gives 0x80 and
// matches, while the lead byte 0xC3 gives 0xC0 and does not.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool padding(char c) {
    return c == ' ' || c == '\0';
}

// The lead byte of the two-byte characters U+00C0 to U+00FF.
constexpr unsigned char kLatin1Lead = 0xC3;
// Their second bytes: capitals 0x80..0x9E, small letters 0x20 higher; 0x97
// is the multiplication sign, which has no small letter.
constexpr unsigned char kFirstCapital = 0x80;
constexpr unsigned char kLastCapital = 0x9E;
constexpr unsigned char kMultiplicationSign = 0x97;
constexpr unsigned char kSmallLetterOffset = 0x20;

}  // namespace

// With the four bytes of "Zoé" and room for three, the cut lands on 0xA9, steps back to the lead
// byte 0xC3 and yields "Zo".
std::string cutText(std::string_view text, std::size_t maxBytes) {
    // Past this return the text is longer than maxBytes, so text[cut] in the loop below is a valid
    // index.
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t cut = maxBytes;
    // The byte after the cut continues a character: the cut falls inside it.
    while (cut > 0 && continuationByte(text[cut]))
        --cut;
    return std::string(text.substr(0, cut));
}

// Dropping a split character can leave more than one byte to fill: "Zoé" in a field of three
// becomes "Zo" and one pad byte.
std::string fieldText(std::string_view text, std::size_t length, char pad) {
    std::string field = cutText(text, length);
    field.resize(length, pad);
    return field;
}

// A text of nothing but padding comes out empty: the first loop runs up to `last`, so the second
// has nothing left to do. Blanks between words stay.
std::string trimBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && padding(text[first]))
        ++first;
    while (last > first && padding(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

// Without a NUL, find gives npos and substr keeps the whole text.
std::string textBeforeNul(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

// Bytes are changed in place and none is added or removed, so the folded text keeps its length;
// equalNoCase relies on that. For example 0xC3 0x89 (É) becomes 0xC3 0xA9 (é).
std::string foldCase(std::string_view text) {
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
        } else if (byte == kLatin1Lead && i + 1 < folded.size()) {
            const auto second = static_cast<unsigned char>(folded[i + 1]);
            if (second >= kFirstCapital && second <= kLastCapital && second != kMultiplicationSign)
                folded[i + 1] = static_cast<char>(second + kSmallLetterOffset);
            // The second byte belongs to this character whether or not it was folded, so the loop
            // steps over it.
            ++i;
        }
    }
    return folded;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && foldCase(a) == foldCase(b);
}

bool startsWithNoCase(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && equalNoCase(text.substr(0, head.size()), head);
}

bool endsWithNoCase(std::string_view text, std::string_view tail) {
    // The size test comes first because a longer tail would make the subtraction wrap around and
    // substr throw.
    return text.size() >= tail.size() && equalNoCase(text.substr(text.size() - tail.size()), tail);
}

// Each input character is escaped once, so text that is already escaped changes again: "&lt;"
// becomes "&amp;lt;".
std::string markupEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

}  // namespace zb

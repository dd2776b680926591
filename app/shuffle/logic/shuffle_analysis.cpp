// The shuffle analysis decisions; see shuffle_analysis.h.
#include "app/shuffle/logic/shuffle_analysis.h"

#include <algorithm>

#include "app/shuffle/logic/shuffle_settings.h"

namespace zb::shuffle {

namespace {

constexpr Rgb kYellowText{255, 255, 0};
constexpr Rgb kBlackText{0, 0, 0};

struct BandColour {
    Rgb colour;
    bool blackText;
};

constexpr std::array<BandColour, 32> kBandColours = {{
    {{255, 255, 0}, true},   {{255, 0, 255}, false},  {{255, 0, 0}, false},     {{0, 255, 255}, true},
    {{0, 255, 0}, true},     {{0, 0, 255}, false},    {{128, 128, 128}, false}, {{192, 192, 192}, true},
    {{128, 128, 0}, false},  {{128, 0, 128}, false},  {{128, 0, 0}, false},     {{0, 128, 128}, false},
    {{0, 128, 0}, false},    {{0, 0, 128}, false},    {{0, 0, 0}, true},        {{255, 255, 255}, true},
    {{192, 64, 0}, false},   {{64, 128, 192}, false}, {{192, 64, 192}, false},  {{64, 64, 192}, false},
    {{192, 128, 128}, true}, {{64, 255, 192}, true},  {{0, 192, 192}, true},    {{128, 0, 192}, false},
    {{0, 64, 64}, false},    {{64, 128, 192}, false}, {{0, 192, 255}, false},   {{128, 96, 192}, false},
    {{0, 128, 64}, false},   {{255, 96, 192}, false}, {{128, 64, 0}, false},    {{0, 96, 192}, false},
}};

const BandColour& band(int n) {
    return kBandColours[static_cast<std::size_t>(((n % 32) + 32) % 32)];
}

}  // namespace

Rgb xQBColor(int n) {
    return band(n).colour;
}

Rgb bandTextColour(int n) {
    return band(n).blackText ? kBlackText : kYellowText;
}

int segmentCount(int cards, int size) {
    if (size < 1) return cards;
    return (cards + size - 1) / size;
}

Stretch followedStretch(int cards, const StretchChoice& c) {
    Stretch s;
    switch (c.mode) {
        case SegmentMode::SizeAndNumber:
            s.first = (c.segmentNumber - 1) * c.segmentSize + 1;
            s.last = c.segmentNumber * c.segmentSize;
            if (!c.topDown) {
                s.first = cards + 1 - c.segmentNumber * c.segmentSize;
                s.last = s.first + c.segmentSize - 1;
            }
            s.first = std::max(s.first, 1);
            break;
        case SegmentMode::FromAndTo:
            s.first = c.topDown ? c.fromCard : cards + 1 - c.toCard;
            s.last = c.topDown ? c.toCard : cards + 1 - c.fromCard;
            if (s.first > s.last) std::swap(s.first, s.last);
            break;
        case SegmentMode::All:
            s.first = 1;
            s.last = cards;
            break;
    }
    return s;
}

int colourNumber(Colouring colouring, int x, int cards, int bandSize, bool topDown) {
    switch (colouring) {
        case Colouring::AllRed:
            return 2;
        case Colouring::QuarterDecks:
            return (x - 1) / 13;
        case Colouring::HalfDecks:
            return (x - 1) / 26;
        case Colouring::OneDecks:
            return (x - 1) / 52;
        case Colouring::ByCard:
            return (x - 1) % 13;
        case Colouring::ByBand: {
            const int size = std::max(bandSize, 1);
            return topDown ? (x - 1) / size : (cards - x) / size;
        }
    }
    return 2;
}

std::vector<FollowedCard> followCards(const PileTable& piles, int finalPile, int cards, LineOrigin origin,
                                      Stretch stretch, Colouring colouring, int bandSize, bool topDown) {
    std::vector<FollowedCard> followed;
    if (!validPile(finalPile)) return followed;
    auto positionOf = [&](int card) {
        for (int i = 1; i <= kMostPositions; ++i)
            if (piles.card(finalPile, i) == card) return i;
        return kNotFound;
    };
    for (int x = std::max(stretch.first, 1); x <= stretch.last && x <= cards; ++x) {
        FollowedCard f{x, x, x, colourNumber(colouring, x, cards, bandSize, topDown)};
        if (origin == LineOrigin::FromStack) {
            f.after = positionOf(x);
        } else {
            const int card = piles.card(finalPile, x);
            f.before = card >= 1 && card <= kMostPositions ? card : kNotFound;
        }
        followed.push_back(f);
    }
    return followed;
}

std::array<NumberList, 2> numberLists(const std::vector<FollowedCard>& cards, int cardCount,
                                      LineOrigin origin, bool topDown) {
    NumberList rows;
    for (const auto& f : cards) {
        const int other = origin == LineOrigin::FromStack ? f.after : f.before;
        rows.push_back(
            {shownNumber(f.x, cardCount, topDown), shownNumber(other, cardCount, topDown), f.colour});
    }
    NumberList sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& l, const auto& r) { return l[1] < r[1]; });
    if (origin == LineOrigin::FromStack) return {rows, sorted};
    return {sorted, rows};
}

std::string copyText(const NumberList& rows) {
    std::string text;
    for (const auto& row : rows) {
        text += std::to_string(row[0]) + '\t' + std::to_string(row[1]) + '\t';
        text += '\r';
    }
    return text;
}

grid::GridDescription numberGrid(const NumberList& rows) {
    grid::GridDescription g(static_cast<int>(rows.size()), 2);
    g.setFixedRows(0);
    g.setFixedCols(0);
    // A grid colour of 0 means "the grid's own": black cells are drawn 1 off.
    auto colour = [](Rgb c) {
        const grid::Colour value = static_cast<grid::Colour>(c.red) |
                                   (static_cast<grid::Colour>(c.green) << 8) |
                                   (static_cast<grid::Colour>(c.blue) << 16);
        return value == 0 ? grid::Colour{1} : value;
    };
    for (int col = 0; col < 2; ++col) {
        g.setColWidth(col, 38 * 15);
        g.setColAlignment(col, grid::Alignment::CentreCentre);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        for (int col = 0; col < 2; ++col)
            g.setText(row, col, std::to_string(rows[r][static_cast<std::size_t>(col)]));
        g.paint({row, 0, row, 1}, colour(xQBColor(rows[r][2])), colour(bandTextColour(rows[r][2])));
    }
    return g;
}

int firstDiscards(const ShuffleScriptRecord& script) {
    return nearest(kCardsPerDeck * script.Size[1] * static_cast<double>(script.Size2[1]) / 100.0);
}

int pictureHeight(int innerHeight, int decks) {
    int margin = innerHeight > 710 || decks < 7 ? 82 : 40;
    if (innerHeight > 570 && innerHeight < 610 && decks == 6) margin = 28;
    return kCardsPerDeck * decks + margin;
}

AnalysisOptions analysisOptions(SettingsRecord& settings, int cards) {
    auto opt = [&](int i) -> std::int16_t& { return AnalysisOption(settings, i); };
    // 1294 origin, 1296 colours, 1298 segment mode, 1300 segment, 1302 band,
    // 1304 From, 1306 To, 1308 extend, 1310 numbers.
    if (opt(4) == 0) opt(4) = 20;
    if (AnalysisSegSize(settings) == 0) {
        opt(5) = 1;
        AnalysisSegSize(settings) = 26;
        opt(6) = 26;
        opt(3) = 1;
        opt(1) = 1;
        opt(7) = kTrue;
    }
    if (AnalysisSegSize(settings) > cards / 2)
        AnalysisSegSize(settings) = static_cast<std::int16_t>(cards / 2);
    AnalysisOptions o{};
    o.segmentSize = std::max<int>(AnalysisSegSize(settings), 1);
    o.lineOrigin = opt(0) == 1 ? 1 : 0;
    o.colourMode = std::clamp<int>(opt(1), 0, 5);
    o.segmentMode = std::clamp<int>(opt(2), 0, 2);
    o.segmentNumber =
        std::clamp(static_cast<int>(opt(3)), 1, std::max(1, segmentCount(cards, o.segmentSize)));
    o.bandSize = std::clamp<int>(opt(4), 6, 208);
    o.fromCard = std::clamp<int>(opt(5), 1, cards);
    o.toCard = std::clamp<int>(opt(6), 1, cards);
    o.extendLines = opt(7) != 0;
    o.showNumbers = opt(8) != 0;
    return o;
}

void keepAnalysisOptions(SettingsRecord& settings, const AnalysisOptions& o) {
    auto opt = [&](int i) -> std::int16_t& { return AnalysisOption(settings, i); };
    AnalysisSegSize(settings) = static_cast<std::int16_t>(o.segmentSize);
    opt(0) = static_cast<std::int16_t>(o.lineOrigin);
    opt(1) = static_cast<std::int16_t>(o.colourMode);
    opt(2) = static_cast<std::int16_t>(o.segmentMode);
    opt(3) = static_cast<std::int16_t>(o.segmentNumber);
    opt(4) = static_cast<std::int16_t>(o.bandSize);
    opt(5) = static_cast<std::int16_t>(o.fromCard);
    opt(6) = static_cast<std::int16_t>(o.toCard);
    opt(7) = o.extendLines ? kTrue : 0;
    opt(8) = o.showNumbers ? kTrue : 0;
}

}  // namespace zb::shuffle

// Spots at the table, and the players' move round the table between chunks; see spot_layout.h.
#include "common/run/spot_layout.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace zb {
namespace {

// One per-player field of a set-up record: element (player p, row r) lies at
// offset + (r x 7 + p) x elementSize for r = 0 .. rows - 1.
struct SeatField {
    std::size_t offset;
    std::size_t elementSize;
    int rows;
};

constexpr std::size_t kText30 = 30;
constexpr std::size_t kInteger = 2;
constexpr std::size_t kChar = 1;
constexpr std::size_t kFourBytes = 4;

// The per-player fields of the seat record ("<name>.cfa") that move with
// their player.
constexpr SeatField kSeatFields[] = {
    // The six strategy-name fields.
    {0, kText30, 1},
    {210, kText30, 1},
    {574, kText30, 1},
    {784, kText30, 1},
    {1700, kText30, 1},
    {1910, kText30, 1},
    // Table sets, count options, index limits, the playing-strategy number.
    {420, kInteger, 1},
    {434, kInteger, 1},
    {448, kInteger, 1},
    {462, kInteger, 1},
    {476, kInteger, 1},
    {490, kInteger, 1},
    {504, kInteger, 1},
    {518, kInteger, 1},
    {532, kInteger, 1},
    {546, kInteger, 1},
    {560, kInteger, 1},
    // The betting-strategy number and the hand count, then the
    // "specified tables" switch.
    {994, kInteger, 1},
    {1070, kInteger, 1},
    {1088, kInteger, 1},
    // Two-character options, rows 0 to 17.
    {1106, 2 * kChar, 18},
    {1358, kChar, 1},
    {1365, kChar, 1},
    {1372, kChar, 1},
    {1458, kChar, 1},
    {1400, kInteger, 1},
    {1414, kInteger, 1},
    {1428, kInteger, 1},
    {1444, kInteger, 1},
    {1465, kInteger, 1},
    {1479, kInteger, 1},
    {1499, kInteger, 1},
    {1513, kInteger, 1},
    {1527, kInteger, 1},
    {1541, kInteger, 1},
    {1555, kInteger, 1},
    {1569, kInteger, 1},
    {1583, kInteger, 1},
    {1625, kInteger, 1},
    {1672, kInteger, 1},
    {1686, kInteger, 1},
    {2120, kInteger, 1},
    {2134, kInteger, 1},
    {2148, kInteger, 1},
    {2162, kInteger, 1},
    {2176, kInteger, 1},
    {2358, kInteger, 1},
    // The older side-count table (rows 0 to 10) and the betting side-count
    // table (rows 1 to 52).
    {2190, kInteger, 11},
    {2678, kInteger, 52},
    // The side-count betting switch and its neighbour.
    {3406, kInteger, 1},
    {3420, kInteger, 1},
};

// The per-player fields of the set-up record ("<name>.zba").
constexpr SeatField kSimFields[] = {
    {1371, kInteger, 1},
    {1385, kInteger, 1},
    {7643, kInteger, 1},
    {7657, kInteger, 1},
    {7671, kInteger, 1},
    // The two custom true-count tables, rows 1 to 24.
    {6299, kFourBytes, 24},
    {6971, kFourBytes, 24},
};

void moveFields(const Bytes& saved, Bytes& run, std::span<const SeatField> fields, const SpotLayout& layout,
                std::size_t recordSize) {
    if (saved.size() != recordSize || run.size() != recordSize)
        throw std::invalid_argument("a set-up record image of " + std::to_string(recordSize) +
                                    " bytes is needed");
    for (const SeatField& f : fields)
        for (int row = 0; row < f.rows; ++row)
            for (int place = 0; place < layout.players; ++place) {
                const int from = layout.playerAtPlace(place);
                const std::size_t rowStart =
                    f.offset + static_cast<std::size_t>(row) * kMaxSpots * f.elementSize;
                std::memcpy(run.data() + rowStart + static_cast<std::size_t>(place) * f.elementSize,
                            saved.data() + rowStart + static_cast<std::size_t>(from) * f.elementSize,
                            f.elementSize);
            }
}

int handsOf(const std::array<std::int16_t, kMaxSpots>& hands, int player) {
    return std::max<int>(hands[static_cast<std::size_t>(player)], 1);
}

}  // namespace

SpotLayout layOutSpots(int players, const std::array<std::int16_t, kMaxSpots>& hands) {
    if (players < 1 || players > kMaxSpots)
        throw SpotLayoutError("The set-up has " + std::to_string(players) +
                              " players; a table seats 1 to 7. Nothing was run.");
    SpotLayout layout;
    layout.players = players;
    // 1. Clear the tables.
    layout.extraHandSpot.fill(0);
    layout.spotPlayer.fill(0);
    // 2. Each player's further hands sit in the spots after their first.
    int total = 0;
    for (int p = 0; p < players; ++p) {
        const int h = handsOf(hands, p);
        if (total + h > kMaxSpots)
            throw SpotLayoutError("The players' hands need " + std::to_string(total + h) +
                                  " places at the table, which has 7. Nothing was run.");
        for (int s = total + 1; s < total + h; ++s)
            layout.extraHandSpot[static_cast<std::size_t>(s)] = -1;
        total += h;
    }
    // 3. The count of spots in play.
    layout.spotCount = total;
    // 4. Number the players spot by spot.
    int player = -1;
    for (int s = 0; s < total; ++s) {
        if (layout.extraHandSpot[static_cast<std::size_t>(s)] == 0) ++player;
        layout.spotPlayer[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(player);
    }
    return layout;
}

void RotateSeats(SpotLayout& layout, const std::array<std::int16_t, kMaxSpots>& hands) {
    // 1. The player leaving the first place takes their hands along.
    const int h = handsOf(hands, layout.rotationPlayer);
    // 2. Everybody moves that many spots.
    layout.rotationShift = (layout.rotationShift + h) % layout.spotCount;
    // 3. Each engine spot's home spot.
    for (int k = 0; k < layout.spotCount; ++k)
        layout.spotHome[static_cast<std::size_t>(k)] =
            static_cast<std::int16_t>((layout.rotationShift + k) % layout.spotCount);
    // 4. The next player takes the first place.
    layout.rotationPlayer = (layout.rotationPlayer + 1) % layout.players;
}

void moveSeatFields(const Bytes& savedSim, const Bytes& savedSeat, Bytes& runSim, Bytes& runSeat,
                    const SpotLayout& layout) {
    moveFields(savedSeat, runSeat, kSeatFields, layout, SeatSetupRecord::kSize);
    moveFields(savedSim, runSim, kSimFields, layout, SimSetupRecord::kSize);
}

}  // namespace zb

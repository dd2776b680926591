// Small program-wide services that need no window; see program_services.h.
#include "common/services/program_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/multi_sim_steps.h"
#include "common/records/play_strategy_record.h"
#include "common/records/sim_setup_record.h"

namespace zb {

// --- FileExists

namespace {
// Answers small program-wide questions from the arguments it is given and keeps no state of its
// own, so the functions can be called in any order. The file test probes the exact path first and
// searches for another letter case only when that fails. A decision cell is read in two stages:
// four indexes become an array choice and an element, and only then is the cell fetched. The
// percent parser strips blanks and the sign, then passes the rest to a strict reader whose refusal
// becomes 0.
bool readableRegularFile(const std::filesystem::path& path) {
    // Non-blocking, so that a named pipe cannot hold the caller up.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A folder can be opened read-only too, so the type of the open descriptor decides. Asking the
    // descriptor rather than the path means the file tested is the one that was opened.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return ok;
}
}  // namespace

bool FileExists(const std::filesystem::path& path) {
    if (path.empty()) return false;
    if (readableRegularFile(path)) return true;
    // A path that ends in a separator has no last name to search for.
    if (!path.has_filename()) return false;
    auto found = findFileNoCase(path.parent_path(), path.filename().string());
    // A match by name may still be a folder or unreadable, so it goes through the same probe.
    return found && readableRegularFile(*found);
}

// --- ToggleBalloonHelp

namespace {
// Red sits in the lowest byte: rgb(0, 255, 255) gives 0x00FFFF00.
constexpr std::uint32_t rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
}  // namespace

BalloonToggle DecideBalloonToggle(std::int16_t suppressBalloons) {
    // Any nonzero value counts as suppressed and goes back to 0, while 0 becomes -1, so repeated
    // presses alternate between the two.
    if (suppressBalloons != 0) return {0, true, rgb(0, 0, 255), rgb(0, 255, 255)};
    return {-1, false, rgb(192, 192, 192), rgb(255, 255, 255)};
}

// --- FindWindowTitleContaining

std::string FirstTitleContaining(const std::vector<std::string>& titles, const std::string& text) {
    for (const auto& title : titles) {
        // An empty `text` matches the first title that passes the other two tests. A title shorter
        // than the prefix is compared as it stands, so it is kept.
        if (!title.empty() && title.find(text) != std::string::npos && title.compare(0, 7, "zbsim32") != 0)
            return title;
    }
    return "X";
}

// --- decision-table helpers

std::int16_t MapIndexCode(std::int16_t code) {
    switch (code) {
        case 1003: return 13;
        case 1006:
        case 1007: return 15;
        case 1008: return 2;
        case 1009:
        case 10012:
        case 10014: return 32000;
        case 10017: return -32000;
        default: break;
    }
    // The codes above 10000 had to be mapped before this test, which passes everything outside
    // 1000 to 1199 unchanged. Inside that range only the codes listed below survive: 1043 stays
    // 1043, but 1005 becomes 32000.
    if (code <= 999 || code >= 1200) return code;
    switch (code) {
        case 1010:
        case 1040:
        case 1041:
        case 1043:
        case 1044:
        case 1045:
        case 1046:
        case 1047:
        case 1049: return code;
        default: return 32000;
    }
}

DecisionCellAddress DecisionCellElement(int i, int j, int k, int m) {
    // Each index is checked by itself because a wrong one could still land on a valid element: i =
    // 8, j = 0 would give the same base as i = 0, j = 1.
    if (i < 0 || i > 7 || j < 0 || j > 6 || k < 0 || k > 10 || m < 0 || m > 22)
        throw std::out_of_range("decision cell (" + std::to_string(i) + ", " + std::to_string(j) + ", " +
                                std::to_string(k) + ", " + std::to_string(m) + ") outside the strategy's tables");
    // i varies fastest, then j, then k, and one column m takes 8 * 7 * 11 = 616 elements. Cell (1,
    // 2, 3, 12) has base 1 + 16 + 168 = 185 and is element 185 + 616 * 2 = 1417 of the extension.
    std::size_t base = static_cast<std::size_t>(i + 8 * j + 56 * k);
    if (m <= 9) return {false, base + 616u * static_cast<std::size_t>(m)};
    return {true, base + 616u * static_cast<std::size_t>(m - 10)};
}

std::int16_t LookupDecisionCell(const PlayStrategyRecord& strategy, const PlayStrategyExtension& extension, int i,
                                int j, int k, int m) {
    DecisionCellAddress at = DecisionCellElement(i, j, k, m);
    return at.extension ? extension.ExtensionCells[at.element] : strategy.IndexCells[at.element];
}

// --- ParsePercent

namespace {
// Reads the whole of `s` as a decimal number (optional sign, digit
// grouping commas allowed, one dollar sign before or after the sign, as the
// grids write money: "$1,131.74", "-$3.90"); false when it is not one.
bool readNumber(std::string s, float& out) {
    s.erase(std::remove(s.begin(), s.end(), ','), s.end());
    if (s.empty()) return false;
    bool negative = false;
    std::size_t pos = 0;
    if (s[0] == '$') ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    // Reached with pos 1 and no leading dollar only after a sign, so "-$3.90" passes while "$-$3"
    // keeps its second dollar and fails.
    if (pos == 1 && s[0] != '$' && pos < s.size() && s[pos] == '$') ++pos;
    // from_chars accepts a minus itself, so without this test "--5" would read as 5.
    if (pos >= s.size() || s[pos] == '+' || s[pos] == '-') return false;
    double value = 0;
    const char* first = s.data() + pos;
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return false;
    // Only plain decimal numbers: from_chars also takes "inf" and "nan".
    for (const char* c = first; c < last; ++c)
        if (!(std::isdigit(static_cast<unsigned char>(*c)) || *c == '.' || *c == 'e' || *c == 'E' || *c == '+' ||
              *c == '-'))
            return false;
    out = static_cast<float>(negative ? -value : value);
    // A value such as 1e39 fits a double but not a float. `out` is already written by then, so
    // callers must go by the result.
    return std::isfinite(out);
}
}  // namespace

float ParsePercent(const std::string& text) {
    std::string t = trimBlanks(text);
    if (t.empty()) return 0.0f;
    if (t.back() == '%') t = trimBlanks(t.substr(0, t.size() - 1));
    float value = 0.0f;
    return readNumber(t, value) ? value : 0.0f;
}

// --- CountMultiSims

int CountMultiSims(const SimSetupRecord& setup) {
    return multiSimStepCount(setup);
}

// --- GaussianCdf

double GaussianCdf(double x) {
    const double X = std::fabs(x);
    if (X > 37.0) return x > 0 ? 1.0 : 0.0;
    const double e = std::exp(-0.5 * X * X);
    double c;
    // Both branches leave in c the area of the tail beyond X. The loops use Horner's scheme, so
    // the coefficients must stay in order from the highest power down.
    if (X < 7.071) {
        double p = 0.0352624965998911;
        for (double a : {0.700383064443688, 6.37396220353165, 33.912866078383, 112.079291497871, 221.213596169931,
                         220.206867912376})
            p = p * X + a;
        double q = 0.0883883476483185;
        for (double a : {1.75566716318264, 16.064177579207, 86.7807322029461, 296.564248779674, 637.333633378831,
                         793.826512519948, 440.413735824752})
            q = q * X + a;
        c = e * p / q;
    } else {
        c = (e / 2.506628274631) / (X + 1.0 / (X + 2.0 / (X + 3.0 / (X + 4.0 / (X + 0.65)))));
    }
    // Symmetry gives the other side. At x = 0, p / q is 220.2 / 440.4, so c and the result are
    // both 0.5.
    return x < 0 ? c : 1.0 - c;
}

}  // namespace zb

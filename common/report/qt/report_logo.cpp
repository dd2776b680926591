// The logo's bytes and image; see report_logo.h.
#include "common/report/qt/report_logo.h"

#include <cstddef>

namespace zb::report {

extern const unsigned char kReportLogoPng[];
extern const std::size_t kReportLogoPngSize;

const std::vector<std::uint8_t>& reportLogoPng() {
    // Copied on the first call only; later calls return a reference to the same vector.
    static const std::vector<std::uint8_t> bytes(kReportLogoPng, kReportLogoPng + kReportLogoPngSize);
    return bytes;
}

const QImage& reportLogo() {
    // Bytes that do not decode leave a null image for good, and a layout that places it then
    // fails.
    static const QImage image = QImage::fromData(kReportLogoPng, static_cast<int>(kReportLogoPngSize), "PNG");
    return image;
}

}  // namespace zb::report

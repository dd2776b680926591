// The product logo the reports close with, as the build drew it
// (tools/make_report_logo): its PNG bytes and its image.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace zb::report {

const std::vector<std::uint8_t>& reportLogoPng();
const QImage& reportLogo();

}  // namespace zb::report

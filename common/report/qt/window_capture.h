// Pictures of the program's own windows for the screen prints: the current
// image of a window, its client area (what the window draws) or its whole
// outer area with the caption bar and frame, as a picture a report can
// draw. The client area is rendered by the window itself, so a page that is
// hidden or covered is pictured as it would show, and a page whose contents
// scroll is pictured whole, without its scroll bars; the whole outer area is
// taken from the screen, where what covers it is the platform's.
#pragma once

#include <QImage>

#include "common/report/report_document.h"

class QWidget;

namespace zb::report {

// The picture of `form`; its size in pixels equals the captured area. A
// whole-window capture on a platform without a screen to read falls back to
// the client area.
ReportPicture CaptureFormToPicture(QWidget* form, bool whole);

// An image as a report picture (PNG bytes and size).
ReportPicture pictureOf(const QImage& image);

}  // namespace zb::report

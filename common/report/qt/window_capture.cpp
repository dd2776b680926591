// Window captures; see window_capture.h.
#include "common/report/qt/window_capture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace zb::report {

ReportPicture pictureOf(const QImage& image) {
    ReportPicture picture;
    picture.widthPx = image.width();
    picture.heightPx = image.height();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, "PNG")) picture.png.assign(bytes.begin(), bytes.end());
    return picture;
}

ReportPicture CaptureFormToPicture(QWidget* form, bool whole) {
    if (!form) return {};
    QPixmap pixels;
    if (whole && form->isWindow() && form->isVisible()) {
        if (QScreen* screen = form->screen()) {
            const QRect frame = form->frameGeometry();
            const QRect onScreen = frame.translated(-screen->geometry().topLeft());
            pixels = screen->grabWindow(0, onScreen.x(), onScreen.y(), frame.width(), frame.height());
        }
    }
    // The client area, drawn by the window itself; a page whose contents
    // scroll is pictured whole, without its scroll bars, so that nothing of
    // it is cut at the edge of its view.
    if (pixels.isNull()) {
        const auto* scrolled = qobject_cast<QScrollArea*>(form);
        QWidget* contents = scrolled ? scrolled->widget() : nullptr;
        if (contents) {
            contents->resize(contents->size().expandedTo(contents->minimumSizeHint()));
            pixels = contents->grab();
        } else {
            pixels = form->grab();
        }
    }
    return pictureOf(pixels.toImage());
}

}  // namespace zb::report

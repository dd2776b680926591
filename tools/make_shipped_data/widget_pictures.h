// The batch viewer's widget dialog pictures: "zbqmss1.bmp" (the 800 x 600
// layout, four widget slots) and "zbqmss2.bmp" (the 1024 x 768 layout, ten
// slots). Each is a 24-bit Windows bitmap, 360 pixels wide, of the viewer's
// window drawn to scale from the layout the viewer itself uses
// (app/quillam/viewer/widget_layout.h): the option panels and the count grid
// at the left, the results strip at the bottom, and every widget slot as a
// green panel labelled "W1", "W2", ... in white, as the dialog names them.
#pragma once

#include "common/records/byte_io.h"

namespace zb::shipped {

inline constexpr const char* kSmallWidgetPictureName = "zbqmss1.bmp";
inline constexpr const char* kLargeWidgetPictureName = "zbqmss2.bmp";
inline constexpr int kWidgetPictureWidth = 360;

// The colours a reader of the picture can tell apart: a slot's face, its
// label and the window's face around everything.
struct PictureColour {
    int red, green, blue;
};
inline constexpr PictureColour kSlotFace{40, 120, 80};
inline constexpr PictureColour kSlotLabel{255, 255, 255};
inline constexpr PictureColour kWindowFace{212, 208, 200};

Bytes widgetLayoutPicture(bool large);

}  // namespace zb::shipped

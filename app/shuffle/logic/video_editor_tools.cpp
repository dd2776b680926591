// The video editor's tool menu; see video_editor_tools.h.
#include "app/shuffle/logic/video_editor_tools.h"

namespace zb::shuffle {

const bands::BandSet& videoEditorBands() {
    using T = VideoEditorTool;
    static const bands::BandSet set = {
        {"Strip",
         "",
         bands::BandKind::Popup,
         {bands::button(T::RiffleRestack, kRiffleRestack, kRiffleRestack),
          bands::button(T::Stepladder, kStepladder, kStepladder),
          bands::button(T::StripTop, kStripTop, kStripTop),
          bands::button(T::StripTopAndBottom, kStripTopAndBottom, kStripTopAndBottom)}},
    };
    return set;
}

}  // namespace zb::shuffle

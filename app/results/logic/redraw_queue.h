// Keeps drawings of the results table one at a time. A drawing asked for
// while another is under way (a timer tick or a click handled meanwhile) is
// not started inside it: it is remembered, and when the drawing under way
// ends, one more drawing is made for everything asked in between.
#pragma once

#include <utility>

namespace zb::results {

class RedrawQueue {
public:
    // Draws now, or marks a drawing as due when one is under way.
    template <typename Draw>
    void request(Draw&& draw) {
        if (drawing_) {
            pending_ = true;
            return;
        }
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{drawing_};
        drawing_ = true;
        do {
            pending_ = false;
            draw();
        } while (pending_);
    }

    bool drawing() const { return drawing_; }

private:
    bool drawing_ = false;
    bool pending_ = false;
};

}  // namespace zb::results

// The left button on the picture: a press, moves and a release make either a
// click or a drag, never both. A click is a press and a release over the
// picture; a move beyond the drag distance while the button is held starts a
// drag instead, and its release is no click. Losing the mouse to another
// window ends a press with neither.
#pragma once

#include <functional>
#include <utility>

#include "vellumark/Geometry.hpp"

namespace vellumark {

class ClickOrDrag {
public:
    // Whether the mouse at `at` has moved beyond the platform's drag distance
    // from `pressed` (each platform measures it its own way).
    using BeyondDragDistance = std::function<bool(Point pressed, Point at)>;

    // No button down yet; beyond is asked at each move while one is.
    explicit ClickOrDrag(BeyondDragDistance beyond) : beyond_(std::move(beyond)) {}

    // The left button went down at `at`, in the picture's coordinates.
    void press(Point at);

    // The mouse moved to `at`, with the left button held or not. True when
    // this move starts a drag: the press ends, and no click follows.
    bool move(Point at, bool leftButtonHeld);

    // The left button came up at `at` over a picture of size `picture`
    // (its coordinates run from 0 to the size, exclusive). True for a click:
    // a press that no drag or cancel ended, released over the picture.
    bool release(Point at, Size picture);

    // The press ends with neither a click nor a drag: another window took
    // the mouse (Win32: the capture is lost; Qt: the window is deactivated).
    void cancel() { pressed_ = false; }

    // Whether the left button is down on the picture, neither click nor drag
    // decided yet.
    bool pressed() const { return pressed_; }

private:
    BeyondDragDistance beyond_;
    bool pressed_ = false;
    Point pressedAt_;
};

}  // namespace vellumark

#include "ClickOrDrag.hpp"

namespace vellumark {

void ClickOrDrag::press(Point at) {
    pressed_ = true;
    pressedAt_ = at;
}

bool ClickOrDrag::move(Point at, bool leftButtonHeld) {
    if (!pressed_ || !leftButtonHeld || !beyond_(pressedAt_, at)) return false;
    pressed_ = false;  // a drag, not a click
    return true;
}

bool ClickOrDrag::release(Point at, Size picture) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    // Over the picture, as buttons have it: a release beside it is no click.
    return wasPressed && at.x >= 0 && at.y >= 0 && at.x < picture.width && at.y < picture.height;
}

}  // namespace vellumark

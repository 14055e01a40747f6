// How Qt's accessibility presents the picture: as an image (AT-SPI "image",
// MSAA "graphic"), with the name and description the form gives it, rather
// than as an unnamed generic widget.
#pragma once

namespace vellumark {

// Installs the factory once per process; later calls do nothing.
void installPictureAccessible();

}  // namespace vellumark

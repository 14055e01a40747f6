// The roles that Qt's accessibility gives the form's own widgets, which Qt
// would otherwise present as unnamed generic ones: the main window as a
// window (AT-SPI "frame") named by its caption, and the picture as an image
// (AT-SPI "image", MSAA "graphic") with the name and description the form
// gives it and its actions (PictureAccessible), and the hidden notification
// that carries announcements before Qt 6.8.
#pragma once

namespace vellumark {

// Installs the factory once per process; later calls do nothing.
void installAccessibleRoles();

}  // namespace vellumark

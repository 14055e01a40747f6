// WaylandPictureAsPng: the copied picture goes as encoded PNG on Wayland.
// What: Qt's Wayland clipboard answers a request for any image/ type of data
//   that holds an image by encoding that image (as PNG where it knows no
//   writer), so the SVG beside the picture arrived as PNG bytes. The picture
//   is put as encoded image/png data instead, and the SVG keeps its own.
// Measured: sway 1.7 with Qt 6.4 (Debian 12), wl-paste -t image/svg+xml.
//   Kept on Qt 6.8: not measured.
// Detection: Qt's wayland platform.
// Test: qt_wayland_end_to_end.sway (the copied PNG and SVG, each decoded).
#pragma once

class QImage;
class QMimeData;

namespace vellumark {

struct WaylandPictureAsPng {
    static bool applies();

    // Puts picture into data as image/png bytes.
    static void put(QMimeData& data, const QImage& picture);
};

}  // namespace vellumark

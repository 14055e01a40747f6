// Panel1: the white panel that holds the picture. While the picture has the
// keyboard focus, the panel draws the focus frame in the white margin around
// it, in the palette's highlight colour, so that the symbol's own pixels stay
// untouched.
#pragma once

#include <QFrame>

namespace vellumark {

class PicturePanel : public QFrame {
public:
    explicit PicturePanel(QWidget* parent = nullptr);

    // Pixels between the picture and the frame, and the frame's width.
    static constexpr int kFocusGap = 2;
    static constexpr int kFocusWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vellumark

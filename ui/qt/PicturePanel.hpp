// Panel1: the white panel that holds the picture. While the picture has the
// keyboard focus, the panel draws the focus frame (FocusFrame.hpp) around it
// in the palette's highlight colour.
#pragma once

#include <QFrame>

namespace vellumark {

class PicturePanel : public QFrame {
public:
    explicit PicturePanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vellumark

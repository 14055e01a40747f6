#include "QtMessageBox.hpp"

#include <QMessageBox>

namespace vellumark {

void showQtMessageBox(QWidget* owner, const std::u16string& text, const std::u16string& caption,
                      MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    QString::fromStdU16String(caption), QString::fromStdU16String(text),
                    QMessageBox::Ok, owner);
    // Texts are shown as they are: an address in angle brackets is no markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace vellumark

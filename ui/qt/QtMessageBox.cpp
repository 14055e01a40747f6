#include "QtMessageBox.hpp"

#include <QMessageBox>

namespace vellumark {

void showQtMessageBox(QWidget* owner, const MessageBoxContent& box) {
    const QMessageBox::Icon icon =
        box.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information;
    QMessageBox shown(icon, QString::fromStdU16String(box.caption),
                      QString::fromStdU16String(box.text), QMessageBox::Ok, owner);
    // Texts are shown as they are: an address in angle brackets is no markup.
    shown.setTextFormat(Qt::PlainText);
    shown.setWindowModality(Qt::ApplicationModal);
    shown.exec();
}

}  // namespace vellumark

// A window that takes one drop and writes what it received: drop.png (the
// image/png data), drop.svg (image/svg+xml) and formats.txt (every format
// offered) in the folder given as its argument, then quits. The drag test
// drops the picture on it.
// Usage: qt_drop_target FOLDER
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QWidget>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

class DropTarget : public QWidget {
public:
    explicit DropTarget(QString folder) : folder_(std::move(folder)) {
        setWindowTitle(QStringLiteral("Drop target"));
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        const QMimeData* data = event->mimeData();
        writeFile(folder_ + "/drop.png", data->data(QStringLiteral("image/png")));
        writeFile(folder_ + "/drop.svg", data->data(QStringLiteral("image/svg+xml")));
        writeFile(folder_ + "/formats.txt", data->formats().join('\n').toUtf8() + '\n');
        event->acceptProposedAction();
        QApplication::quit();
    }

private:
    QString folder_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    DropTarget target(QString::fromLocal8Bit(argv[1]));
    target.setGeometry(20, 100, 340, 400);  // left of the centred main window
    target.show();
    return QApplication::exec();
}

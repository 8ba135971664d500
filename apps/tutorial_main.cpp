// The beginners' course. Until the lesson player exists this opens its
// 640x480 page alone.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget page;
    page.setWindowTitle(QStringLiteral("Pellomar II"));
    page.setFixedSize(640, 480);
    page.show();
    return app.exec();
}

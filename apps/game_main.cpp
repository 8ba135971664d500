// The chess program. Until the application shell exists this opens the main
// window alone.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Pellomar II"));
    frame.resize(800, 600);
    frame.show();
    return app.exec();
}

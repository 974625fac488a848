// A bare Qt Widgets window, built as the game is (same flags, same Qt libraries): the
// yardstick of startup_bench. It shows one empty window of about the game's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tarvik"));
    window.resize(600, 440);
    window.show();
    return app.exec();
}

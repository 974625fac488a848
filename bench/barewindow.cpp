// A bare Qt Widgets window, built as the game is (same flags, same Qt libraries): the
// yardstick of startup_bench. It shows one empty window of about the game's size; with
// --text, one line of text in it, which brings up the system's font configuration
// as any window with text does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tarvik"));
    window.resize(600, 440);
    if (QCoreApplication::arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("Tarvik 1234"), &window))->move(20, 20);
    window.show();
    return app.exec();
}

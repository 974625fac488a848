// Builds the application object and the main window, nothing else.
#include "ui/mainwindow.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Tarvik"));

    // The game has one fixed look: a desktop theme must not recolour it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());

    tarvik::ui::MainWindow window;
    window.show();
    return app.exec();
}

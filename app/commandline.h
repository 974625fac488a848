// The program's command line, read before any application object exists, so that
// --help, --version and mistakes are answered without a display (over SSH, in scripts).
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace tarvik::app {

enum class Request { Play, Help, Version, Statistics, Error };

class CommandLine {
public:
    CommandLine();

    // arguments[0] is the program, as QCoreApplication::arguments() has it.
    Request parse(const QStringList &arguments);

    // The usage; the program name in its first line comes from the QCoreApplication.
    QString helpText() const;
    // "tarvik 1.0.0"
    static QString versionText();
    // After Request::Error: one line naming the fault, with a hint to --help.
    QString errorText() const { return error_; }

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QCommandLineOption statistics_;
    QString error_;
};

}  // namespace tarvik::app

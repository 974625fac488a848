#pragma once
// A window's control by its object name, for tests that drive a window: a name
// that is not there stops the test at once, naming it.

#include <QtCore/QObject>
#include <QtCore/QString>

namespace tarvik::testing {

template <typename T = QObject>
T *namedChild(const QObject *root, const char *name)
{
    T *found = root->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

}  // namespace tarvik::testing

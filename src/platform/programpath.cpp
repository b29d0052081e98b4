#include "platform/programpath.h"

#include <QCoreApplication>

namespace kelvane {

QString programBeside(const QString &name)
{
#ifdef Q_OS_WIN
    const QString file = name + QStringLiteral(".exe");
#else
    const QString file = name;
#endif
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
}

}  // namespace kelvane

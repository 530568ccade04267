#include "support/TestSupport.h"

#include "data/Cp1252.h"
#include "platform/Paths.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>

TempProgramDir::TempProgramDir()
{
    m_oldWinDir = qgetenv("VELUNDA_WINDIR");
    Paths::setProgramDirectoryForTests(m_dir.path());
    qputenv("VELUNDA_WINDIR", (m_dir.path() + QStringLiteral("/windows")).toLocal8Bit());
}

TempProgramDir::~TempProgramDir()
{
    Paths::setProgramDirectoryForTests(QString());
    if (m_oldWinDir.isEmpty())
        qunsetenv("VELUNDA_WINDIR");
    else
        qputenv("VELUNDA_WINDIR", m_oldWinDir);
}

void TempProgramDir::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(f.fileName()));
    f.write(bytes);
}

QByteArray TempProgramDir::read(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray hdb(const QString &readable)
{
    QString text = readable;
    text.replace(u'|', QChar(0x01));
    text.replace(u'~', QChar(0x02));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return Cp1252::encode(text);
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_old = limit.rlim_cur;
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_old);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}


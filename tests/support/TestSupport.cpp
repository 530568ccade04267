/*
 * Sets up conditions that hold for the whole process while an object lives: the program directory,
 * an environment variable, the file size limit with its signal, and a mounted tmpfs. The
 * constructors keep what the destructors need to undo this, so nested limits have to end in
 * reverse order of their creation.
 */
#include "support/TestSupport.h"

#include "data/Cp1252.h"
#include "platform/Paths.h"

#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

TempProgramDir::TempProgramDir()
{
    m_oldWinDir = qgetenv("VELUNDA_WINDIR");
    Paths::setProgramDirectoryForTests(m_dir.path());
    qputenv("VELUNDA_WINDIR", (m_dir.path() + QStringLiteral("/windows")).toLocal8Bit());
}

TempProgramDir::~TempProgramDir()
{
    Paths::setProgramDirectoryForTests(QString());
    // An empty saved value stands for a variable that was not set, so it is removed again and not
    // left behind empty.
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
    // Input uses bare "\n": "a|b\n" gives the bytes 61 01 62 0D 0A, while a "\r\n" would end up
    // with two CRs.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return Cp1252::encode(text);
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_old = limit.rlim_cur;
    // Unhandled, SIGXFSZ ends the process at the first write past the limit; ignored, it lets that
    // write return its error.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, because an ordinary process could not raise a lowered hard
    // limit again in the destructor.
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

SmallFileSystem::SmallFileSystem(int kib)
{
    if (::geteuid() != 0 || !m_dir.isValid())
        return;
    QProcess mount;
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                 QStringLiteral("-o"), QStringLiteral("size=%1k").arg(kib),
                 QStringLiteral("tmpfs"), m_dir.path()});
    m_mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit
        && mount.exitCode() == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    if (!m_mounted)
        return;
    QProcess umount;
    // The lazy unmount detaches the folder even while a file in it is open, and it comes before
    // m_dir removes the folder.
    umount.start(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
    umount.waitForFinished(10000);
}

void SmallFileSystem::fill(qint64 left)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &fs) != 0)
        return;
    // With 256 free blocks of 4096 bytes, room is 1048576; for 4096 bytes left, the filler takes
    // 1044480.
    const qint64 room = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    QFile filler(file(QStringLiteral(".filler")));
    if (room > left && filler.open(QIODevice::WriteOnly))
        filler.write(QByteArray(room - left, 'f'));
}


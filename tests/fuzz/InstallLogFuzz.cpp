// Install log and the record beside it: read by the uninstaller, which
// deletes only what the record names in its own places, and never through
// a link out of them. "@" in the input stands for the installation folder.
#include "FuzzSupport.h"

#include "setup/SetupScript.h"
#include "setup/Szdd.h"
#include "setup/Uninstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString log = FuzzSupport::scratchFile(QStringLiteral("inst/INSTALL1.LOG"));
    const QString root = QFileInfo(log).absolutePath();
    const QString outside = FuzzSupport::scratchFile(QStringLiteral("outside"));
    QDir().mkpath(root);
    QDir().mkpath(outside);
    const QString real = QFileInfo(root).canonicalFilePath();
    QByteArray input = FuzzSupport::bytes(data, size);
    input.replace('@', QFile::encodeName(real));
    write(log, input);
    // The record as Setup keeps it for this folder, the rest from the input.
    write(root + QStringLiteral("/INSTALL1.REC"), "[General]\r\nDirectory=" + QFile::encodeName(real) + "\r\n" + input);
    // A file outside, and a link to it as a hostile log would use it.
    const QString kept = outside + QStringLiteral("/keep.txt");
    write(kept, "keep");
    QFile::link(outside, root + QStringLiteral("/out"));

    Locations l;
    l.home = FuzzSupport::scratchFile(QStringLiteral("home"));
    for (QString *folder : {&l.windowsDirectory, &l.applications, &l.directories, &l.menus, &l.desktop})
        *folder = root + QStringLiteral("/w");
    l.keyStore = root + QStringLiteral("/w/registry.ini");
    QDir().mkpath(l.applications);
    Uninstaller u(root + QStringLiteral("/Uninstal"), l);
    for (int i = 0; i < int(u.files().size()); ++i)
        u.deleteFile(i);
    u.removeEntryAndShortcuts();
    const QString tree = u.removableProgramDirectory();
    FUZZ_CHECK(tree.isEmpty() || tree == real);
    if (!tree.isEmpty())
        FUZZ_CHECK(u.removeProgramDirectory());
    FUZZ_CHECK(QFileInfo::exists(kept));

    // The same bytes as a setup script: the names it installs keep their
    // length and stay in their folder.
    const SetupScript script = SetupScript::read(log);
    for (const QString &name : script.programFiles + script.windowsFiles) {
        const QString installed = Szdd::installedName(name);
        FUZZ_CHECK(installed.size() == name.size());
    }
    for (const auto &item : script.items)
        FUZZ_CHECK(!SetupNames::fileNameOf(item.second).contains(u'/'));
    return 0;
}

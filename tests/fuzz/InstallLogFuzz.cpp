// Install log: read by the uninstaller, which may delete only inside its
// folders and remove a tree only below its own directory.
#include "FuzzSupport.h"

#include "data/Cp1252.h"
#include "setup/SetupScript.h"
#include "setup/Szdd.h"
#include "setup/Uninstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool below(const QString &path, const QString &root)
{
    const QString clean = QDir::cleanPath(path);
    return clean == root || clean.startsWith(root + u'/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    const QString log = FuzzSupport::scratchFile(QStringLiteral("inst/INSTALL1.LOG"));
    const QString root = QFileInfo(log).absolutePath();
    QDir().mkpath(root);
    {
        QFile f(log);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(input) == input.size());
    }
    // A link out of the folder, as a hostile log would use it.
    QFile::link(QStringLiteral("/"), root + QStringLiteral("/out"));

    Locations l;
    l.home = root;
    for (QString *folder : {&l.windowsDirectory, &l.applications, &l.directories, &l.menus, &l.desktop})
        *folder = root + QStringLiteral("/w");
    QDir().mkpath(l.applications);
    const Uninstaller u(root + QStringLiteral("/Uninstal"), l);
    const QString real = QFileInfo(root).canonicalFilePath();
    for (const QString &file : u.files()) {
        if (!u.mayDelete(file))
            continue;
        FUZZ_CHECK(QDir::isAbsolutePath(file));
        FUZZ_CHECK(!file.split(u'/').contains(QStringLiteral("..")));
        FUZZ_CHECK(below(QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath(), real));
    }
    const QString tree = u.removableProgramDirectory();
    FUZZ_CHECK(tree.isEmpty() || below(tree, real));
    FUZZ_CHECK(tree.isEmpty() || !below(tree, real + QStringLiteral("/out")));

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

// The readers of settings values over any settings file: window positions,
// the print dialog's settings, the user field names. What they read and
// write back reads the same again.
#include "FuzzSupport.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "editing/UserFieldNames.h"
#include "printing/PrintDialogSettings.h"

#include <QFile>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool samePlacement(const WindowPlacement &a, const WindowPlacement &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom
        && a.showState == b.showState;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzSupport::scratchFile(QStringLiteral("vld20.ini"));
    static const QString first = FuzzSupport::scratchFile(QStringLiteral("first.ini"));
    static const QString second = FuzzSupport::scratchFile(QStringLiteral("second.ini"));
    put(path, FuzzSupport::bytes(data, size));
    put(first, {});
    put(second, {});
    const IniFile ini(path);

    // Window positions, fitted to a screen.
    const QSize screen(1920, 1080);
    // A few of them: each round trip is a file written.
    const QStringList windows = ini.sectionKeys(QStringLiteral("WinPos")).mid(0, 4)
        << QStringLiteral("Main");
    {
        IniFile out(first);
        for (const QString &name : windows) {
            const std::optional<WindowPlacement> p = Settings::RestoreWindowPos(ini, name, screen);
            if (!p)
                continue;
            Settings::SaveWindowPos(out, name, *p);
            const std::optional<WindowPlacement> again =
                Settings::RestoreWindowPos(out, name, screen);
            FUZZ_CHECK(again && samePlacement(*again, *p));
        }
    }
    put(first, {});

    // The print dialog's settings: written and read again they write the same.
    PrintDialogSettings::Stored stored;
    stored.read(ini);
    {
        IniFile out(first);
        stored.write(out);
        FUZZ_CHECK(out.save());
    }
    PrintDialogSettings::Stored reread;
    reread.read(IniFile(first));
    {
        IniFile out(second);
        reread.write(out);
        FUZZ_CHECK(out.save());
    }
    FUZZ_CHECK(contentOf(first) == contentOf(second));
    PrintDialogSettings::readLabelOptions(ini);
    PrintDialogSettings::readListZusatz(ini);
    FUZZ_CHECK(PrintDialogSettings::userListEntries(ini).size() <= qsizetype(size));
    for (int index = 0; index < 5; ++index) {
        QString title;
        PrintDialogSettings::readListLayout(ini, PrintDialogSettings::layoutSection(
                                                     false, PrintDialogSettings::Listen, index),
                                            index, &title);
    }

    // The user field names: eight, and stored and read again the same eight.
    const QStringList names = UserFieldNames::fromText(
        ini.readString(UserFieldNames::section(), UserFieldNames::key(), UserFieldNames::defaultText()));
    const QStringList eight = UserFieldNames::eight(names);
    FUZZ_CHECK(eight.size() == UserFieldNames::kCount);
    for (int n = 1; n <= UserFieldNames::kCount; ++n)
        FUZZ_CHECK(UserFieldNames::name(names, n) == eight[n - 1]);
    const QStringList back = UserFieldNames::eight(UserFieldNames::fromText(UserFieldNames::joined(names)));
    FUZZ_CHECK(back == eight);
    return 0;
}

// The build's helper that lays out the distribution folder:
//   velunda_disttool compress <file> <compressed file>
//   velunda_disttool text <UTF-8 file> <Windows-1252 file with CR LF>
//   velunda_disttool png <image> <png> <size>
#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "setup/Szdd.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <cstdio>

// Exit codes: 0 for success, 1 when reading, decoding or writing fails, 2 for a wrong call. An
// unknown mode is noticed only after the source was read, so with an unreadable source it ends in
// 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so four means a mode and two paths.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: velunda_disttool compress|text|png <from> <to> [size]\n");
        return 2;
    }
    const QString &mode = args[1];
    const QString &from = args[2];
    const QString &to = args[3];
    if (mode == QLatin1String("png")) {
        QImageReader reader(from);
        const int size = args.value(4, QStringLiteral("64")).toInt();
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        return !image.isNull() && image.save(to, "PNG") ? 0 : 1;
    }
    QByteArray bytes;
    if (readWholeFile(from, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(from));
        return 1;
    }
    QByteArray out;
    if (mode == QLatin1String("compress")) {
        // The header gets the last character of the bare file name: "E" for "VLD20.EXE".
        out = Szdd::compress(bytes, Szdd::lastCharOf(QFileInfo(from).fileName()));
    } else if (mode == QLatin1String("text")) {
        QString text = QString::fromUtf8(bytes);
        // Existing CR LF pairs are reduced first; otherwise they would come out as CR CR LF.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
        out = Cp1252::encode(text);
    } else {
        return 2;
    }
    return writeFileAtomically(to, out) ? 1 : 0;
}

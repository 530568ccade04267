// Stands in for libFuzzer's driver where the compiler has none: feeds every
// seed file, then fixed truncations and byte flips of each, to the target.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>

// Runs the empty input first, then searches each argument as a folder, subfolders included, and
// replays every file found with its variations. A target reports a broken rule by aborting, so
// reaching the summary means that no input broke one. An unreadable file stops the replay with
// exit code 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

void run(const QByteArray &bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                           size_t(bytes.size()));
}

void runWithMutations(const QByteArray &seed)
{
    run(seed);
    // A seed of 100 bytes is cut to 50, 25, 12, 6, 3 and 1; length 0 is left out because main
    // already ran it.
    for (qsizetype cut = seed.size() / 2; cut > 0; cut /= 2)
        run(seed.left(cut));
    static const char flips[] = {'\0', '\x01', '\r', '\n', ';', '"', '|', '\xff', '\x80'};
    // Limits the work on large seeds: 640 bytes give step 10, so 64 positions with nine values
    // each. Below 64 bytes the division gives 0, and without the minimum of 1 the loop would never
    // advance.
    const qsizetype step = std::max<qsizetype>(1, seed.size() / 64);
    for (qsizetype i = 0; i < seed.size(); i += step) {
        for (char c : flips) {
            QByteArray m = seed;
            m[i] = c;
            run(m);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    int files = 0;
    run(QByteArray());
    for (int i = 1; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
                return 1;
            }
            runWithMutations(f.readAll());
            ++files;
        }
    }
    std::printf("replayed %d seed files\n", files);
    // Finding no seeds counts as failure, so a wrong path cannot pass as a good run.
    return files > 0 ? 0 : 1;
}

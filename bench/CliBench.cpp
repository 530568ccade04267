// vld20 from a shell: the labels of 10,000 addresses (3 × 8 sheet) printed
// into a PDF by the command line, as a script runs it: one process from its
// start to its exit, with its peak memory (maximum resident set).
#include "AddressGenerator.h"

#include "data/AddressBook.h"
#include "data/DataFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int kLabels = 10000;

struct ChildRun {
    int status = -1;
    long maxRssKb = 0;
};

// Started and waited for directly, so that the child's own peak memory can
// be read back from the kernel.
ChildRun runChild(const std::vector<std::string> &args, const std::vector<std::string> &env)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    ChildRun run;
    pid_t pid = 0;
    // Its line of pages printed is not the benchmark's output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    struct rusage usage {};
    if (wait4(pid, &run.status, 0, &usage) == pid)
        run.maxRssKb = usage.ru_maxrss;
    return run;
}

void BM_CommandLineLabelsPdf(benchmark::State &bench)
{
    QTemporaryDir dir;
    {
        AddressBook book;
        appendGenerated(book, kLabels);
        if (DataFile::writeFile(dir.filePath(QStringLiteral("VLD20.HDB")), book) != 0) {
            bench.SkipWithError("cannot write the data file");
            return;
        }
    }
    const std::string folder = dir.path().toStdString();
    const std::string pdf = folder + "/etiketten.pdf";
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        // As a script without a display would run it.
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0
            || entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("VELUNDA_", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("VELUNDA_PROGRAM_DIR=" + folder);
    env.push_back("VELUNDA_WINDIR=" + folder + "/windows");
    const std::vector<std::string> args = {VELUNDA_PROGRAM,      "drucken",   "--art",
                                           "etiketten",          "--etikettenformat",
                                           "Standard2",          "--ausgabe", pdf};
    long peakKb = 0;
    for (auto _ : bench) {
        const ChildRun run = runChild(args, env);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            bench.SkipWithError("vld20 drucken failed");
            return;
        }
        peakKb = std::max(peakKb, run.maxRssKb);
    }
    bench.counters["peak_MB"] = double(peakKb) / 1024.0;
    bench.counters["PDF_MB"] = double(QFileInfo(QString::fromStdString(pdf)).size()) / 1e6;
    bench.counters["labels/s"] =
        benchmark::Counter(double(kLabels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CommandLineLabelsPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

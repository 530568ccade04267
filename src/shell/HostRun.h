#pragma once

#include <functional>

struct ProgressSink;

// The run of the program: its start and its end, saving, long work.
class HostRun {
public:
    virtual ~HostRun() = default;

    // Runs once at program start, after the window is shown, in the order
    // the groups registered. Outside requests wait while it runs.
    virtual void onStart(std::function<void()> step) = 0;
    // Runs when the window closes for good, after the question about
    // unsaved changes, in the order the groups registered.
    virtual void onClose(std::function<void()> step) = 0;

    // Saves the data file; false after a failure (already shown).
    virtual bool save() = 0;
    // Ends the program: as "Beenden" does, or, after the data or settings
    // file was replaced behind the program (a restored backup), without the
    // question and without writing the book or the window's settings over
    // them.
    enum class Quit { AskToSave, Discard };
    virtual void quit(Quit how) = 0;

    // The progress window of long work.
    virtual ProgressSink progressSink() = 0;
};

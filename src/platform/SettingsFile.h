#pragma once

#include "data/DataFile.h"
#include "data/IniFile.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

// The settings file "vld20.ini" of the run, the one way the program reads
// and writes it. Each group of accesses gets the file as it is on disk
// now and saves what it changed when the group ends (a group may save
// earlier itself to report a failure). A group that starts while another
// one runs (a dialog opened from a dialog) shares the other's IniFile: two
// copies of the file in memory would overwrite each other's changes.
class SettingsFile {
public:
    // The file in that directory, whatever the letter case of its name on disk.
    explicit SettingsFile(const QString &directory);
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;

    // The path the next group opens.
    QString path() const;
    // Where the data file is by the settings as they are on disk now (the
    // directory of this file is the program directory).
    DataFile::Location dataLocation();
    // Removes the temporary file a run killed while saving left beside it.
    void removeLeftover() const;
    // Told the German cause, with the file's name, when a group's own save
    // at its end fails (a group that saves itself reports its failure).
    void setFailureReport(std::function<void(const QString &text)> report)
    {
        m_report = std::move(report);
    }

    template <typename F> decltype(auto) read(F &&reader)
    {
        const Group group(*this);
        return std::forward<F>(reader)(std::as_const(group.ini()));
    }
    template <typename F> decltype(auto) edit(F &&writer)
    {
        const Group group(*this);
        return std::forward<F>(writer)(group.ini());
    }

private:
    class Group {
    public:
        explicit Group(SettingsFile &file);
        ~Group(); // the outermost group saves what is left unsaved
        IniFile &ini() const { return *m_file.m_open; }

    private:
        SettingsFile &m_file;
    };

    QString m_directory;
    std::unique_ptr<IniFile> m_open;
    int m_depth = 0;
    std::function<void(const QString &)> m_report;
};

#pragma once

#include "platform/gui/Dialogs.h"

#include <QString>

// The dialog seam of a run without a window: messages go to standard error,
// questions are answered "Nein" (nothing is done that was not asked for on
// the command line), the file a save dialog would ask for is the one the
// command names.
class StreamDialogs : public Dialogs {
public:
    void setSaveFileName(const QString &path) { m_saveFileName = path; }
    // Whether an error message was given since the start.
    bool hadError() const { return m_errors > 0; }

    void message(Icon icon, const QString &text, int helpContext = 0,
                 const QString &caption = QString()) override;
    Button question(Icon icon, const QString &text, Buttons buttons, int helpContext = 0,
                    const QString &caption = QString()) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &value, Echo echo = Echo::Normal) override;
    QString openFileName(const QString &caption, const QString &directory,
                         const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &directory,
                         const QString &filter) override;
    QString directoryName(const QString &caption, const QString &directory) override;

    // One message on standard error, its CR line breaks as LF.
    static void write(const QString &text);

private:
    QString m_saveFileName;
    int m_errors = 0;
};

/*
 * Connects the data file's messages and questions to the Dialogs boxes. showMessages works through
 * a finished result at once, while the other two functions return callbacks to be run later. Both
 * callbacks hold the Dialogs by reference, so it must outlive them.
 */
#include "mainwin/DataFileDialogs.h"

#include "platform/gui/Dialogs.h"

namespace DataFileDialogs {

void showMessages(Dialogs &dialogs, const DataFile::Result &result)
{
    for (const DataFile::Message &m : result.messages)
        dialogs.message(m.kind == DataFile::Message::Kind::Error ? Dialogs::Icon::Error
                                                                 : Dialogs::Icon::Information,
                        m.text);
}

DataFile::Ask loadQuestions(Dialogs &dialogs)
{
    return [&dialogs](const QString &question, int help) { return dialogs.askYesNo(question, help); };
}

DataFile::AskTarget saveTarget(Dialogs &dialogs, const DataFile::Location &location)
{
    // The location is copied into the callback, so the caller's object may be gone by the time the
    // question is asked.
    return [&dialogs, location](const QString &question, bool mayOverwrite) {
        using Target = DataFile::Target;
        const Dialogs::Button answer = dialogs.question(
            Dialogs::Icon::Warning, question,
            mayOverwrite ? Dialogs::Buttons(Dialogs::Yes | Dialogs::No | Dialogs::Cancel)
                         : Dialogs::Buttons(Dialogs::Yes | Dialogs::Cancel));
        if (answer == Dialogs::No && mayOverwrite)
            return Target {Target::Choice::Overwrite, {}};
        if (answer != Dialogs::Yes)
            return Target {};
        const QString file = dialogs.saveFileName(QStringLiteral("Adressen speichern unter"),
                                                  location.dataDirectory,
                                                  QStringLiteral("Adressendateien|*.HDB"));
        // Leaving the file dialog without a name gives the same default Target as Cancel, never an
        // overwrite.
        return file.isEmpty() ? Target {} : Target {Target::Choice::OtherFile, file};
    };
}

} // namespace DataFileDialogs

#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

#include <optional>

// The one seam for message boxes, questions, input boxes and file dialogs.
// Windows and rules that ask get the one they use passed in: the program
// makes the Qt implementation, tests a ScriptedDialogs with queued answers.
class Dialogs {
public:
    enum Button {
        NoButton = 0x00,
        Ok = 0x01,
        Yes = 0x02,
        No = 0x04,
        Cancel = 0x08,
        All = 0x10,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    enum class Icon { Information, Warning, Error, Question };

    virtual ~Dialogs() = default;

    // A message with only an OK button. An empty caption gives the icon's
    // standard caption.
    virtual void message(Icon icon, const QString &text, int helpContext = 0,
                         const QString &caption = QString()) = 0;
    // A question; returns the button chosen (Cancel when closed otherwise).
    virtual Button question(Icon icon, const QString &text, Buttons buttons,
                            int helpContext = 0, const QString &caption = QString()) = 0;
    // An input box; nullopt when cancelled. A password is not shown as typed.
    enum class Echo { Normal, Password };
    virtual std::optional<QString> input(const QString &caption, const QString &prompt,
                                         const QString &value, Echo echo = Echo::Normal) = 0;
    // File dialogs; the empty text when cancelled. Filter in the form
    // "Beschreibung|*.ext|Beschreibung|*.ext".
    virtual QString openFileName(const QString &caption, const QString &directory,
                                 const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &directory,
                                 const QString &filter) = 0;
    // A folder browser (folders only); the empty text when cancelled.
    virtual QString directoryName(const QString &caption, const QString &directory) = 0;

    // Shorthands for the common cases.
    void inform(const QString &text) { message(Icon::Information, text); }
    void error(const QString &text) { message(Icon::Error, text); }
    bool askYesNo(const QString &text, int helpContext = 0, Icon icon = Icon::Information)
    {
        return question(icon, text, Buttons(Yes | No), helpContext) == Yes;
    }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dialogs::Buttons)

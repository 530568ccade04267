#pragma once

#include "platform/gui/Dialogs.h"

#include <QList>

#include <deque>
#include <functional>
#include <variant>

// Test double: answers come from a queue filled before the action; every
// dialog shown is recorded with its text.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Question, Input, OpenFile, SaveFile, Directory };

    struct Shown {
        Kind kind;
        QString text;       // message, question or prompt text; caption for files
        int helpContext = 0;
        Buttons buttons;    // questions only
        QString caption;    // messages and questions
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Queue answers in the order the dialogs will appear.
    void answer(Button button) { m_answers.push_back(button); }
    void answerInput(std::optional<QString> text) { m_answers.push_back(std::move(text)); }
    void answerFile(const QString &path) { m_answers.push_back(path); }

    const QList<Shown> &shown() const { return m_shown; }
    // Runs once while the next dialog is shown, before its answer is taken:
    // what happens meanwhile in the program (a request of another program).
    void whileNextShown(std::function<void()> action) { m_whileShown = std::move(action); }
    QStringList texts() const;
    void clearShown() { m_shown.clear(); }
    // Answers left in the queue; a test expects 0 at its end.
    int pendingAnswers() const { return int(m_answers.size()); }
    // Dialogs that found no (or the wrong kind of) answer in the queue.
    int unexpected() const { return m_unexpected; }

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
    // Answered by answerFile.
    QString directoryName(const QString &caption, const QString &directory) override;

private:
    using Answer = std::variant<Button, std::optional<QString>, QString>;
    template <typename T> bool take(T &out);
    QString fileName(Kind kind, const QString &caption);

    std::deque<Answer> m_answers;
    QList<Shown> m_shown;
    std::function<void()> m_whileShown;
    void shownNow(Shown shown);
    int m_unexpected = 0;
};

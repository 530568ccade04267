#include "platform/gui/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() = default;
ScriptedDialogs::~ScriptedDialogs() = default;

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out << s.text;
    return out;
}

// The front answer must hold exactly type T. One of another type stays in the queue and out is
// left untouched, so later dialogs meet the same answer again.
template <typename T> bool ScriptedDialogs::take(T &out)
{
    if (m_answers.empty() || !std::holds_alternative<T>(m_answers.front())) {
        ++m_unexpected;
        return false;
    }
    out = std::move(std::get<T>(m_answers.front()));
    m_answers.pop_front();
    return true;
}

void ScriptedDialogs::shownNow(Shown shown)
{
    m_shown.append(std::move(shown));
    // The member is emptied before the action runs, so an action that shows another dialog does
    // not start itself again and may set a new action.
    if (std::function<void()> action = std::exchange(m_whileShown, {}))
        action();
}

void ScriptedDialogs::message(Icon, const QString &text, int helpContext,
                              const QString &caption)
{
    shownNow({Kind::Message, text, helpContext, Ok, caption});
}

Dialogs::Button ScriptedDialogs::question(Icon, const QString &text, Buttons buttons,
                                          int helpContext, const QString &caption)
{
    shownNow({Kind::Question, text, helpContext, buttons, caption});
    Button button = NoButton;
    // Two failures meet here: take found no button and has counted that itself, or the button
    // taken is not among those offered and is counted below. With Yes queued for Ok and Cancel,
    // the count rises by one and Cancel is returned.
    if (!take(button) || !buttons.testFlag(button)) {
        if (button != NoButton)
            ++m_unexpected;
        return buttons.testFlag(Cancel) ? Cancel : No;
    }
    return button;
}

std::optional<QString> ScriptedDialogs::input(const QString &, const QString &prompt,
                                              const QString &, Echo)
{
    shownNow({Kind::Input, prompt, 0, Ok, {}});
    std::optional<QString> text;
    take(text);
    return text;
}

QString ScriptedDialogs::fileName(Kind kind, const QString &caption)
{
    shownNow({kind, caption, 0, Ok, {}});
    QString path;
    take(path);
    return path;
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &, const QString &)
{
    return fileName(Kind::OpenFile, caption);
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &, const QString &)
{
    return fileName(Kind::SaveFile, caption);
}

QString ScriptedDialogs::directoryName(const QString &caption, const QString &)
{
    return fileName(Kind::Directory, caption);
}

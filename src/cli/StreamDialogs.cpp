/*
 * Answers dialog calls at once, so a run without a window never waits for a user. Texts pass
 * through write to stderr, while input and the pickers return fixed results.
 */
#include "cli/StreamDialogs.h"

#include <cstdio>

void StreamDialogs::write(const QString &text)
{
    QString lines = text;
    // CR LF must go first: replacing single CRs before it would turn each CR LF into two line
    // breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (!lines.endsWith(u'\n'))
        lines += u'\n';
    const QByteArray bytes = lines.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void StreamDialogs::message(Icon icon, const QString &text, int, const QString &)
{
    if (icon == Icon::Error)
        ++m_errors;
    write(text);
}

Dialogs::Button StreamDialogs::question(Icon, const QString &text, Buttons buttons, int,
                                        const QString &)
{
    write(text);
    // buttons is a set of flags; a question that offers no No is answered with Cancel.
    if (buttons & No)
        return No;
    return Cancel;
}

std::optional<QString> StreamDialogs::input(const QString &, const QString &, const QString &, Echo)
{
    return std::nullopt;
}

QString StreamDialogs::openFileName(const QString &, const QString &, const QString &)
{
    return {};
}

QString StreamDialogs::saveFileName(const QString &, const QString &, const QString &)
{
    return m_saveFileName;
}

QString StreamDialogs::directoryName(const QString &, const QString &)
{
    return {};
}

#pragma once

#include <QString>

#include <utility>

// What a rule or a file operation gives back: success, or what went wrong
// as the German message for the user, with its cause (an errno value, 0 when
// the cause is no system error) and the file it concerns. The rule says
// what happened; the window decides how to show it.
class Outcome {
public:
    // Success.
    Outcome() = default;
    static Outcome failed(QString message, int cause = 0, QString path = {})
    {
        Outcome o;
        o.m_failed = true;
        o.m_message = std::move(message);
        o.m_cause = cause;
        o.m_path = std::move(path);
        return o;
    }
    // A file operation that failed with errno `cause`: the message names the
    // cause ("Disk voll", "Datei zu groß", ...) and the file.
    static Outcome fileError(int cause, const QString &path);

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &message() const { return m_message; }
    int cause() const { return m_cause; }
    const QString &path() const { return m_path; }

private:
    bool m_failed = false;
    QString m_message;
    int m_cause = 0;
    QString m_path;
};

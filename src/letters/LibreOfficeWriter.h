#pragma once

#include "letters/WordProcessor.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

// LibreOffice Writer through its UNO API. A small python3-uno helper
// (uno/velunda_uno.py beside the program) connects to the office on a named
// pipe and takes one JSON request per line; it is started on first use and
// stopped with this object. The office must accept UNO connections on that
// pipe ("--accept=pipe,name=…;urp;"); start() launches it that way, and
// hands the option to an office the user started without it.
class LibreOfficeWriter : public WordProcessor {
public:
    struct Options {
        QString pipeName;            // empty: "velunda-" and the user's ID
        QString helperPath;          // empty: <program dir>/uno/velunda_uno.py
        QString python;              // empty: $VELUNDA_PYTHON, else /usr/bin/python3
        QString soffice = QStringLiteral("soffice");
        QStringList officeArguments; // more arguments for start() (tests: headless, profile)
        int startSeconds = 40;
    };

    // What the helper answered to one request.
    struct Reply {
        bool ok = false;
        QString error;     // a short code: "nooffice", "nodocument", "uno", …
        QJsonObject values;
    };

    explicit LibreOfficeWriter(const QString &programDirectory);
    LibreOfficeWriter(const QString &programDirectory, Options options);
    ~LibreOfficeWriter() override;
    LibreOfficeWriter(const LibreOfficeWriter &) = delete;
    LibreOfficeWriter &operator=(const LibreOfficeWriter &) = delete;

    static QString defaultPipeName();
    QString pipeName() const { return m_options.pipeName; }

    State state() override;
    bool start() override;
    bool goToStart() override;
    bool goToEnd() override;
    bool markInsertionPoint() override;
    bool goBack() override;
    bool replaceAll(const QString &search, const QString &replacement) override;
    QList<FormField> formFields() override;
    bool setFormField(int index, const QString &value) override;
    bool noFieldUpdateAtPrint() override;
    bool setFieldShading(bool on) override;
    bool insertTextField(const QString &name) override;
    QString printer() override;
    bool setPrinter(const QString &name) override;
    bool print() override;
    bool exportPdf(const QString &path) override;
    QString documentText() override;
    bool openDocument(const QString &path, bool asTemplate) override;
    bool bringToFront(bool maximised) override;
    bool paste() override;
    QString lastError() const override { return m_error; }

    // Ends the office and waits for the one start() launched (tests).
    void terminateOffice();

    // One reply line of the helper; a line that is no JSON object is a
    // failure "reply".
    static Reply parseReply(const QByteArray &line);
    // The "fields" of a reply; entries that are no objects are skipped.
    static QList<FormField> fieldsOf(const QJsonObject &values);

private:
    Reply request(const QJsonObject &request, int timeoutMs = 30000);
    bool simple(const char *op, QJsonObject request = {});
    bool ensureHelper();
    void stopHelper();

    Options m_options;
    std::unique_ptr<QProcess> m_helper;
    bool m_unavailable = false;
    qint64 m_officePid = 0; // the office start() launched
    QString m_error;
};

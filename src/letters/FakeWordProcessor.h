#pragma once

#include "letters/WordProcessor.h"

#include <QStringList>

#include <functional>

// A word processor in memory for tests: a text, its form fields, a printer,
// and a log of the calls. replaceAll works on the text; print() keeps the
// text and fields as they were printed.
class FakeWordProcessor : public WordProcessor {
public:
    struct Printout {
        QString printer;
        QString text;
        QList<FormField> fields;
    };

    State current = State::Ready;
    bool startSucceeds = true;
    QString text;
    QList<FormField> fields;
    QString activePrinter = QStringLiteral("Drucker");
    QStringList calls;          // "home", "end", "replace <s>", "field <n>", …
    QList<Printout> printouts;
    QStringList pdfs;
    QStringList opened;         // "new <path>" or "open <path>"
    bool shading = false;
    bool updateAtPrint = true;
    QList<int> failingFields;   // indexes whose assignment fails
    std::function<void()> whilePrinting; // runs in each print()

    State state() override { return current; }
    bool start() override;
    bool goToStart() override;
    bool goToEnd() override;
    bool markInsertionPoint() override;
    bool goBack() override;
    bool replaceAll(const QString &search, const QString &replacement) override;
    QList<FormField> formFields() override { return ready() ? fields : QList<FormField>{}; }
    bool setFormField(int index, const QString &value) override;
    bool noFieldUpdateAtPrint() override;
    bool setFieldShading(bool on) override;
    bool insertTextField(const QString &name) override;
    QString printer() override { return activePrinter; }
    bool setPrinter(const QString &name) override;
    bool print() override;
    bool exportPdf(const QString &path) override;
    QString documentText() override { return text; }
    bool openDocument(const QString &path, bool asTemplate) override;
    bool bringToFront(bool maximised) override;
    bool paste() override;
    QString lastError() const override { return {}; }

private:
    bool ready() const { return current == State::Ready; }
    bool log(const QString &call);
};

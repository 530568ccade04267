#pragma once

#include <QList>
#include <QString>

// A form field of the open document: its name and its text.
struct FormField {
    QString name;
    QString value;
    bool operator==(const FormField &) const = default;
};

// The word processor the letters are written in, as the letter commands use
// it: always the document that is open in front. The program drives
// LibreOffice Writer (LibreOfficeWriter); tests use FakeWordProcessor.
// Failed calls return false or an empty value; lastError() tells why.
class WordProcessor {
public:
    enum class State {
        Unavailable, // the helper or LibreOffice's Python binding is missing
        NotRunning,  // nothing answers on the pipe
        NoDocument,  // it answers, but no Writer document is open
        Ready,
    };

    virtual ~WordProcessor() = default;

    virtual State state() = 0;
    bool runs() { return state() == State::Ready; }
    // Starts the word processor with a new document so that it answers;
    // false when it did not come up in time.
    virtual bool start() = 0;

    virtual bool goToStart() = 0;
    virtual bool goToEnd() = 0;
    // Remembers where the cursor is, for goBack().
    virtual bool markInsertionPoint() = 0;
    virtual bool goBack() = 0;
    // Every occurrence in the whole text, letter case ignored; a line feed
    // of the replacement is a line break.
    virtual bool replaceAll(const QString &search, const QString &replacement) = 0;

    // In document order.
    virtual QList<FormField> formFields() = 0;
    // index counts from 0 in the order of formFields(); a line feed of the
    // value is a line break inside the field.
    virtual bool setFormField(int index, const QString &value) = 0;
    virtual bool noFieldUpdateAtPrint() = 0;
    virtual bool setFieldShading(bool on) = 0;
    // A new, empty text field with that name at the cursor.
    virtual bool insertTextField(const QString &name) = 0;

    virtual QString printer() = 0;
    virtual bool setPrinter(const QString &name) = 0;
    // On the printer set last.
    virtual bool print() = 0;
    virtual bool exportPdf(const QString &path) = 0;

    virtual QString documentText() = 0;
    // A new document made from the template, or the file itself.
    virtual bool openDocument(const QString &path, bool asTemplate) = 0;
    // The document's window in front, restored when minimised, or maximised.
    virtual bool bringToFront(bool maximised) = 0;
    // The clipboard pasted at the cursor.
    virtual bool paste() = 0;

    virtual QString lastError() const = 0;
};

/*
 * Plays a word processor with plain members: each command is noted in calls, and those that go
 * through log() succeed only while current is Ready. Edits change text and fields, which print()
 * and exportPdf() then copy into printouts. A test reads the outcome from these public members.
 */
#include "letters/FakeWordProcessor.h"

bool FakeWordProcessor::log(const QString &call)
{
    // Noted before the state is checked, so calls also shows attempts made while not ready.
    calls << call;
    return ready();
}

bool FakeWordProcessor::start()
{
    calls << QStringLiteral("start");
    if (startSucceeds)
        current = State::Ready;
    return startSucceeds;
}

bool FakeWordProcessor::goToStart() { return log(QStringLiteral("home")); }
bool FakeWordProcessor::goToEnd() { return log(QStringLiteral("end")); }
bool FakeWordProcessor::markInsertionPoint() { return log(QStringLiteral("mark")); }
bool FakeWordProcessor::goBack() { return log(QStringLiteral("back")); }

bool FakeWordProcessor::replaceAll(const QString &search, const QString &replacement)
{
    if (!log(QStringLiteral("replace ") + search))
        return false;
    text.replace(search, replacement, Qt::CaseInsensitive);
    return true;
}

bool FakeWordProcessor::setFormField(int index, const QString &value)
{
    // Logged before the range check, so an attempt with a bad index shows in calls too.
    if (!log(QStringLiteral("field %1").arg(index)) || index < 0 || index >= fields.size()
        || failingFields.contains(index))
        return false;
    fields[index].value = value;
    return true;
}

bool FakeWordProcessor::noFieldUpdateAtPrint()
{
    // Changed before log(), so the flag takes effect even when the call returns false;
    // setFieldShading() and setPrinter() work the same way.
    updateAtPrint = false;
    return log(QStringLiteral("noupdate"));
}

bool FakeWordProcessor::setFieldShading(bool on)
{
    shading = on;
    return log(on ? QStringLiteral("shading on") : QStringLiteral("shading off"));
}

bool FakeWordProcessor::insertTextField(const QString &name)
{
    if (!log(QStringLiteral("insert ") + name))
        return false;
    fields.append({name, QString()});
    return true;
}

bool FakeWordProcessor::setPrinter(const QString &name)
{
    activePrinter = name;
    return log(QStringLiteral("printer ") + name);
}

bool FakeWordProcessor::print()
{
    if (!log(QStringLiteral("print")))
        return false;
    // Runs before the snapshot, so what the callback changes in text, fields or activePrinter
    // appears in this printout.
    if (whilePrinting)
        whilePrinting();
    printouts.append({activePrinter, text, fields});
    return true;
}

bool FakeWordProcessor::exportPdf(const QString &path)
{
    if (!log(QStringLiteral("pdf ") + path))
        return false;
    pdfs << path;
    printouts.append({QStringLiteral("pdf"), text, fields});
    return true;
}

bool FakeWordProcessor::openDocument(const QString &path, bool asTemplate)
{
    calls << QStringLiteral("opendoc");
    // Ready is not required here: a state other than these two accepts the document and becomes
    // Ready.
    if (current == State::Unavailable || current == State::NotRunning)
        return false;
    opened << (asTemplate ? QStringLiteral("new ") : QStringLiteral("open ")) + path;
    current = State::Ready;
    return true;
}

bool FakeWordProcessor::bringToFront(bool maximised)
{
    return log(maximised ? QStringLiteral("front maximised") : QStringLiteral("front"));
}
bool FakeWordProcessor::paste() { return log(QStringLiteral("paste")); }

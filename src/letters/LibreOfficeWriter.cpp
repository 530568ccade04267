/*
 * Carries out word processor orders by exchanging single JSON lines with a Python child process.
 * Nearly all operations end in request(), which starts the helper on demand, writes one line and
 * blocks until a full line comes back or the time is up. Two members outlive a request: m_error
 * keeps the text of the latest failure and is not cleared by a later success, and m_unavailable,
 * once set, stops further attempts to start the helper for the life of the object. start()
 * launches the office itself and then polls state() until a document is there.
 */
#include "letters/LibreOfficeWriter.h"

#include "platform/Delay.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Codes not listed here, such as "helper" or "reply", get the general sentence at the end. The
// texts hold umlauts, so callers convert them with fromUtf8.
const char *errorText(const QString &code)
{
    if (code == QLatin1String("nooffice"))
        return "LibreOffice antwortet nicht.";
    if (code == QLatin1String("nodocument"))
        return "In LibreOffice Writer ist kein Dokument geöffnet.";
    if (code == QLatin1String("nouno"))
        return "Die Python-Anbindung von LibreOffice (python3-uno) ist nicht installiert.";
    return "LibreOffice hat den Auftrag nicht ausgeführt.";
}

} // namespace

LibreOfficeWriter::LibreOfficeWriter(const QString &programDirectory)
    : LibreOfficeWriter(programDirectory, Options())
{
}

// Fills only the options left empty. The directory and the helper's relative path are joined
// without a separator, so programDirectory must end in a slash: "/opt/x/" gives
// "/opt/x/uno/velunda_uno.py".
LibreOfficeWriter::LibreOfficeWriter(const QString &programDirectory, Options options)
    : m_options(std::move(options))
{
    if (m_options.pipeName.isEmpty())
        m_options.pipeName = defaultPipeName();
    if (m_options.helperPath.isEmpty())
        m_options.helperPath = programDirectory + QStringLiteral("uno/velunda_uno.py");
    // An explicit option wins over the environment variable, and that wins over the system's
    // Python. The bare name, looked up in PATH, is used only where /usr/bin/python3 does not
    // exist.
    if (m_options.python.isEmpty()) {
        m_options.python = qEnvironmentVariable("VELUNDA_PYTHON");
        if (m_options.python.isEmpty())
            // Debian's python3-uno belongs to the system's Python.
            m_options.python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    }
}

LibreOfficeWriter::~LibreOfficeWriter() { stopHelper(); }

QString LibreOfficeWriter::defaultPipeName()
{
    // The user ID keeps users of one machine on separate pipes; ID 1000 gives "velunda-1000".
    return QStringLiteral("velunda-%1").arg(getuid());
}

// Makes sure a helper process runs. One that has ended is replaced by a new one, but a missing
// script or a Python that will not start is final for this object.
bool LibreOfficeWriter::ensureHelper()
{
    if (m_helper && m_helper->state() == QProcess::Running)
        return true;
    if (m_unavailable)
        return false;
    if (!QFileInfo::exists(m_options.helperPath)) {
        m_error = QStringLiteral("Das Hilfsprogramm für LibreOffice fehlt: %1")
                      .arg(m_options.helperPath);
        m_unavailable = true;
        return false;
    }
    m_helper = std::make_unique<QProcess>();
    // Stdout carries the replies, so the helper's stderr goes to this program's own stderr instead
    // of mixing with them.
    m_helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_helper->start(m_options.python, {m_options.helperPath, m_options.pipeName});
    if (!m_helper->waitForStarted(10000)) {
        m_error = QStringLiteral("Python 3 (%1) konnte nicht gestartet werden.")
                      .arg(m_options.python);
        m_unavailable = true;
        m_helper.reset();
        return false;
    }
    return true;
}

// Closing the write channel gives the helper the end of its input, the signal to finish. It has 3
// seconds for that before it is killed. The reset lets a later request start a new helper.
void LibreOfficeWriter::stopHelper()
{
    if (!m_helper)
        return;
    m_helper->closeWriteChannel();
    if (!m_helper->waitForFinished(3000)) {
        m_helper->kill();
        m_helper->waitForFinished(1000);
    }
    m_helper.reset();
}

// Sends one request and waits for its one reply line. timeoutMs covers the whole wait, not each
// piece of data that arrives.
LibreOfficeWriter::Reply LibreOfficeWriter::request(const QJsonObject &req, int timeoutMs)
{
    Reply reply;
    if (!ensureHelper()) {
        reply.error = QStringLiteral("unavailable");
        return reply;
    }
    // Compact JSON holds no raw line break, because breaks inside strings are escaped. The '\n'
    // added here is therefore the only one and ends the request.
    m_helper->write(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
    QElapsedTimer clock;
    clock.start();
    // A reply may arrive in pieces, so waiting goes on until a whole line is there. Each wait gets
    // the time that is left: after 29000 of 30000 ms, at most 1000. The lower bound of 1 matters
    // because QProcess takes -1 as waiting without limit.
    while (!m_helper->canReadLine()) {
        if (m_helper->state() != QProcess::Running || clock.elapsed() > timeoutMs
            || !m_helper->waitForReadyRead(int(std::max<qint64>(1, timeoutMs - clock.elapsed())))) {
            // A complete line may have come in just as the helper ended or the time ran out; it
            // still counts.
            if (m_helper->canReadLine())
                break;
            // Replies carry nothing that ties them to a request. A late answer from this helper
            // would be read as the answer to the next one, so the process is dropped and the next
            // request starts afresh.
            stopHelper();
            reply.error = QStringLiteral("helper");
            m_error = QStringLiteral("Das Hilfsprogramm für LibreOffice antwortet nicht.");
            return reply;
        }
    }
    reply = parseReply(m_helper->readLine());
    if (!reply.ok) {
        // Without the UNO binding no request can succeed, so the helper is not started again.
        if (reply.error == QLatin1String("nouno")) {
            m_unavailable = true;
            stopHelper();
        }
        m_error = QString::fromUtf8(errorText(reply.error));
    }
    return reply;
}

// The values are the whole object, "ok" and "error" included. An "ok" that is missing or no
// boolean counts as failure.
LibreOfficeWriter::Reply LibreOfficeWriter::parseReply(const QByteArray &line)
{
    Reply reply;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        reply.error = QStringLiteral("reply");
        return reply;
    }
    reply.values = doc.object();
    reply.ok = reply.values.value(QLatin1String("ok")).toBool(false);
    reply.error = reply.values.value(QLatin1String("error")).toString();
    // A failed reply thus has a code in any case.
    if (!reply.ok && reply.error.isEmpty())
        reply.error = QStringLiteral("reply");
    return reply;
}

QList<FormField> LibreOfficeWriter::fieldsOf(const QJsonObject &values)
{
    QList<FormField> fields;
    const QJsonArray list = values.value(QLatin1String("fields")).toArray();
    for (const QJsonValue &entry : list) {
        if (!entry.isObject())
            continue;
        const QJsonObject field = entry.toObject();
        fields.append({field.value(QLatin1String("name")).toString(),
                       field.value(QLatin1String("value")).toString()});
    }
    return fields;
}

// Sends an order of which only success matters, with the default time limit. The reason for a
// failure is left in lastError().
bool LibreOfficeWriter::simple(const char *op, QJsonObject req)
{
    req.insert(QStringLiteral("op"), QString::fromLatin1(op));
    return request(req).ok;
}

WordProcessor::State LibreOfficeWriter::state()
{
    const Reply reply = request({{QStringLiteral("op"), QStringLiteral("status")}});
    // request() sets m_unavailable before it returns, so a lasting obstacle can be told from an
    // office that merely does not answer yet. A helper timeout counts as NotRunning.
    if (!reply.ok)
        return m_unavailable ? State::Unavailable : State::NotRunning;
    if (!reply.values.value(QLatin1String("running")).toBool())
        return State::NotRunning;
    return reply.values.value(QLatin1String("document")).toBool() ? State::Ready
                                                                   : State::NoDocument;
}

bool LibreOfficeWriter::start()
{
    // The polling below needs the helper, so without it no office is launched.
    if (!ensureHelper())
        return false;
    QStringList arguments = m_options.officeArguments;
    arguments << QStringLiteral("--writer") << QStringLiteral("--norestore")
              << QStringLiteral("--accept=pipe,name=%1;urp;").arg(m_options.pipeName);
    // With an office already running this call hands the accept option to
    // it and ends at once.
    if (!QProcess::startDetached(m_options.soffice, arguments, QString(), &m_officePid)) {
        m_error = QStringLiteral("LibreOffice (%1) konnte nicht gestartet werden.")
                      .arg(m_options.soffice);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // The limit is tested between polls; a state() call that is under way is waited for.
    while (clock.elapsed() < m_options.startSeconds * 1000) {
        const State now = state();
        if (now == State::Ready)
            return true;
        // A headless office opens no document of its own.
        if (now == State::NoDocument)
            return simple("newDocument") && state() == State::Ready;
        // This state does not change by waiting.
        if (now == State::Unavailable)
            return false;
        Delay(200, true);
    }
    // A poll that finds no running office is a successful request and sets no error text, so it is
    // set here.
    m_error = QString::fromUtf8(errorText(QStringLiteral("nooffice")));
    return false;
}

bool LibreOfficeWriter::goToStart() { return simple("home"); }
bool LibreOfficeWriter::goToEnd() { return simple("end"); }
bool LibreOfficeWriter::markInsertionPoint() { return simple("mark"); }
bool LibreOfficeWriter::goBack() { return simple("back"); }

bool LibreOfficeWriter::replaceAll(const QString &search, const QString &replacement)
{
    return simple("replace", {{QStringLiteral("search"), search},
                              {QStringLiteral("value"), replacement}});
}

QList<FormField> LibreOfficeWriter::formFields()
{
    const Reply reply = request({{QStringLiteral("op"), QStringLiteral("fields")}});
    // A failed request and a document without fields both give an empty list.
    return reply.ok ? fieldsOf(reply.values) : QList<FormField>{};
}

bool LibreOfficeWriter::setFormField(int index, const QString &value)
{
    return simple("setField", {{QStringLiteral("index"), index}, {QStringLiteral("value"), value}});
}

bool LibreOfficeWriter::noFieldUpdateAtPrint() { return simple("noUpdateAtPrint"); }

bool LibreOfficeWriter::setFieldShading(bool on)
{
    return simple("shading", {{QStringLiteral("on"), on}});
}

bool LibreOfficeWriter::insertTextField(const QString &name)
{
    return simple("insertField", {{QStringLiteral("name"), name}});
}

QString LibreOfficeWriter::printer()
{
    const Reply reply = request({{QStringLiteral("op"), QStringLiteral("getPrinter")}});
    return reply.values.value(QLatin1String("printer")).toString();
}

bool LibreOfficeWriter::setPrinter(const QString &name)
{
    return simple("setPrinter", {{QStringLiteral("printer"), name}});
}

// Printing may take longer than the default 30 seconds, and running out of time would stop the
// helper.
bool LibreOfficeWriter::print()
{
    return request({{QStringLiteral("op"), QStringLiteral("print")}}, 120000).ok;
}

// The path is made absolute against this program's working directory, so it means the same in the
// process that writes the file.
bool LibreOfficeWriter::exportPdf(const QString &path)
{
    return request({{QStringLiteral("op"), QStringLiteral("exportPdf")},
                    {QStringLiteral("path"), QFileInfo(path).absoluteFilePath()}},
                   120000)
        .ok;
}

QString LibreOfficeWriter::documentText()
{
    const Reply reply = request({{QStringLiteral("op"), QStringLiteral("text")}});
    return reply.values.value(QLatin1String("text")).toString();
}

bool LibreOfficeWriter::openDocument(const QString &path, bool asTemplate)
{
    return request({{QStringLiteral("op"), QStringLiteral("open")},
                    {QStringLiteral("path"), QFileInfo(path).absoluteFilePath()},
                    {QStringLiteral("template"), asTemplate}},
                   60000)
        .ok;
}

bool LibreOfficeWriter::bringToFront(bool maximised)
{
    return simple("front", {{QStringLiteral("maximise"), maximised}});
}
bool LibreOfficeWriter::paste() { return simple("paste"); }

void LibreOfficeWriter::terminateOffice()
{
    simple("terminate");
    // Zero means that no launched office is left to wait for. The test also keeps kill() from a
    // process ID of 0 or below, which would address a whole process group.
    if (m_officePid <= 0)
        return;
    // The office started here ends with its last window; wait for it.
    QElapsedTimer clock;
    clock.start();
    // Signal 0 sends nothing and only tells whether the process exists. After 10 seconds the
    // office is ended by force.
    while (::kill(pid_t(m_officePid), 0) == 0 && clock.elapsed() < 10000)
        Delay(50, false);
    if (::kill(pid_t(m_officePid), 0) == 0)
        ::kill(pid_t(m_officePid), SIGKILL);
    // The system may give the number to another process later, so it is forgotten.
    m_officePid = 0;
}

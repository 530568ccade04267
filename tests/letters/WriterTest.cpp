// Letters in a real LibreOffice Writer, started headless on a profile of
// its own for each test and ended after it.
#include "letters/LetterRules.h"
#include "letters/LibreOfficeWriter.h"
#include "letters/MailMerge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace {

// The folder comes from the build and must end with a slash, since names are appended to it
// directly.
QString programFolder() { return QStringLiteral(VELUNDA_PROGRAM_FOLDER); }

// Empty when LibreOffice and its Python binding are there, else why not.
QString missingOffice()
{
    // The quick search in the path comes first; Python is started only if soffice was found.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        return QStringLiteral("soffice is not installed (Debian: libreoffice-writer)");
    QProcess python;
    // The full path selects the system's interpreter, even when another python3 comes first in the
    // path.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import uno")});
    // False both when the interpreter cannot be started and when it takes longer than 20 seconds;
    // a failed import shows in the exit code instead.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return QStringLiteral("python3-uno is not installed");
    return {};
}

// A flat ODF text whose paragraphs are the lines given; "{name}" stands for
// an empty text input field of that name.
QByteArray document(const QStringList &paragraphs)
{
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text>\n";
    for (const QString &p : paragraphs) {
        // Escaping has to come before the fields are put in, or their own tags would be escaped
        // too. It turns "<Betreff>" into text that Writer shows as typed, and it leaves braces
        // alone.
        QString line = p.toHtmlEscaped();
        qsizetype open;
        // Each pass replaces the first brace pair, so the loop ends when none is left; an opening
        // brace needs its closing one. In "{Betreff_}" open is 0 and close is 9, so 10 characters
        // are replaced and the 8 between them become the name.
        while ((open = line.indexOf(u'{')) >= 0) {
            const qsizetype close = line.indexOf(u'}', open);
            line.replace(open, close - open + 1,
                         QStringLiteral("<text:text-input text:description=\"%1\"></text:text-input>")
                             .arg(line.mid(open + 1, close - open - 1)));
        }
        xml += "<text:p>" + line.toUtf8() + "</text:p>\n";
    }
    return xml + "</office:text></office:body></office:document>\n";
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp leaves out the test body, but TearDown still runs, with no writer
        // created.
        if (const QString missing = missingOffice(); !missing.isEmpty())
            GTEST_SKIP() << "LibreOffice tests skipped: " << missing.toStdString();
        ASSERT_TRUE(profile.isValid());
        LibreOfficeWriter::Options options;
        // A name of its own for each test, so that it cannot reach an office that is already
        // running or one from another test.
        options.pipeName = QStringLiteral("velunda-test-") + QUuid::createUuid().toString(QUuid::Id128);
        options.helperPath = programFolder() + QStringLiteral("uno/velunda_uno.py");
        // With its own user profile soffice starts a separate process; on a shared profile it
        // would hand over to an instance already running.
        options.officeArguments = {QStringLiteral("--headless"), QStringLiteral("--invisible"),
                                   QStringLiteral("--nologo"),
                                   QStringLiteral("-env:UserInstallation=file://") + profile.path()};
        writer = std::make_unique<LibreOfficeWriter>(programFolder(), options);
        // Nothing may answer on the new pipe before start, or the test would be working in some
        // other office.
        ASSERT_EQ(writer->state(), WordProcessor::State::NotRunning);
        ASSERT_TRUE(writer->start()) << writer->lastError().toStdString();
    }

    void TearDown() override
    {
        // Empty when SetUp skipped the test or failed before creating it.
        if (writer)
            writer->terminateOffice();
    }

    QString write(const QString &name, const QStringList &paragraphs)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. The file is
        // closed when f goes out of scope, so the text is on disk before Writer opens it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(document(paragraphs));
        return path;
    }

    // Only names and town differ between addresses. The salutation uses the first name alone,
    // which the count of surnames in the mail merge test relies on.
    static TAdresse address(const char *vorname, const char *name, const char *ort)
    {
        TAdresse a;
        a.set(fAnredeKopf, QStringLiteral("Frau"));
        a.set(fVorname, QString::fromUtf8(vorname));
        a.set(fName, QString::fromUtf8(name));
        a.set(fStrasse, QStringLiteral("Gartenstraße 1"));
        a.set(fPLZ, QStringLiteral("50667"));
        a.set(fOrt, QString::fromUtf8(ort));
        a.set(fAnrede, QStringLiteral("Liebe ") + QString::fromUtf8(vorname) + u',');
        a.set(fInfo, QStringLiteral("Erste") + kInfoLineBreak + QStringLiteral("Zweite"));
        return a;
    }

    // Members are destroyed in reverse order, so the writer is gone before the two folders are
    // removed.
    QTemporaryDir profile;
    QTemporaryDir files;
    std::unique_ptr<LibreOfficeWriter> writer;
};

} // namespace

TEST_F(WriterTest, AddressGoesIntoFormFieldsOrPlaceholders)
{
    LetterParts parts = LetterParts::fromAddress(address("Jürgen", "Müller", "Köln"));
    parts.titel = QStringLiteral("Dr.");
    parts.name2 = QStringLiteral("Ölhandel");
    parts.betreff = QStringLiteral("Kündigung");
    parts.bezug = QStringLiteral("Ihr Fax vom 01.03.2026");

    ASSERT_TRUE(writer->openDocument(
        write(QStringLiteral("felder.fodt"),
              {QStringLiteral("{EmpfängerAlles_}"), QStringLiteral("Betreff: {Betreff_} {Bezug_}"),
               QStringLiteral("{Anrede_} {vorname_2} {Info_} {Datum}")}),
        false));
    LetterRules::insertLetter(*writer, parts, {true, false});
    const QList<FormField> fields = writer->formFields();
    // Fields are expected in document order. The title goes before the first name, and the second
    // name gets a line of its own under it. The address field has a blank line above the town, and
    // the break in the info text arrives as a carriage return. "Datum" matches no part of the
    // letter, so it stays empty but is still listed.
    const QList<FormField> expected{
        {QStringLiteral("EmpfängerAlles_"),
         QStringLiteral("Frau\nDr. Jürgen Müller\nÖlhandel\nGartenstraße 1\n\n50667 Köln")},
        {QStringLiteral("Betreff_"), QStringLiteral("Kündigung")},
        {QStringLiteral("Bezug_"), QStringLiteral("Ihr Fax vom 01.03.2026")},
        {QStringLiteral("Anrede_"), QStringLiteral("Liebe Jürgen,")},
        {QStringLiteral("vorname_2"), QStringLiteral("Jürgen")},
        {QStringLiteral("Info_"), QStringLiteral("Erste\rZweite")},
        {QStringLiteral("Datum"), QString()},
    };
    EXPECT_EQ(fields, expected);

    ASSERT_TRUE(writer->openDocument(
        write(QStringLiteral("platzhalter.fodt"),
              {QStringLiteral("<Empfänger>"), QStringLiteral("<Straße>"),
               QStringLiteral("<PLZ und Ort>"), QStringLiteral("Betreff: <Betreff>"),
               QStringLiteral("<Anrede> <Name> {empfänger_1}")}),
        false));
    LetterRules::insertLetter(*writer, parts, {false, false});
    // Here the lines come from the document, so there is no blank line above the town. <Name> is
    // not replaced, and the blank at the end stood before the field, which stays empty.
    EXPECT_EQ(writer->documentText(),
              QStringLiteral("Frau\nDr. Jürgen Müller\nÖlhandel\nGartenstraße 1\n50667 Köln\n"
                             "Betreff: Kündigung\nLiebe Jürgen, <Name> "));
}

TEST_F(WriterTest, MailMergeWritesOneLetterPerAddress)
{
    ASSERT_TRUE(writer->openDocument(
        write(QStringLiteral("serie.fodt"),
              {QStringLiteral("{EmpfängerAlles_}"), QStringLiteral("{Anrede_}"),
               QStringLiteral("Text")}),
        false));
    MailMerge merge(*writer, {address("Anna", "Ärger", "Köln"), address("Bernd", "Brösel", "Jena"),
                              address("Carla", "Çelik", "Görlitz")});
    merge.open();
    // The name comes back in lower case; the second request finds "name_" taken and gets "name_1".
    // Both fields are now in the letter.
    EXPECT_EQ(merge.insertField(QStringLiteral("Name_")), QStringLiteral("name_"));
    EXPECT_EQ(merge.insertField(QStringLiteral("Name_")), QStringLiteral("name_1"));
    const QString pdf = files.filePath(QStringLiteral("Serie.pdf"));
    ASSERT_EQ(merge.printAll({{}, pdf}, {}), 3);

    const char *expected[][2] = {{"Anna", "Ärger"}, {"Bernd", "Brösel"}, {"Carla", "Çelik"}};
    for (int i = 0; i < 3; ++i) {
        QProcess text;
        // The "-" makes pdftotext write to standard output. Files are numbered from 1, the loop
        // from 0.
        text.start(QStringLiteral("pdftotext"),
                   {MailMerge::pdfFileFor(pdf, i + 1), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(20000));
        const QString letter = QString::fromUtf8(text.readAllStandardOutput());
        const QString full = QString::fromUtf8(expected[i][0]) + u' ' + QString::fromUtf8(expected[i][1]);
        EXPECT_TRUE(letter.contains(full)) << letter.toStdString();
        EXPECT_TRUE(letter.contains(QStringLiteral("Liebe ") + QString::fromUtf8(expected[i][0])))
            << letter.toStdString();
        // Once in the address block and once in each of the two inserted name fields; the
        // salutation has only the first name. Another count would mean an unfilled field or text
        // left from the letter before.
        EXPECT_EQ(letter.count(QString::fromUtf8(expected[i][1])), 3) << letter.toStdString();
    }
}

TEST_F(WriterTest, ANewLetterFromTheShippedTemplatesHasItsFields)
{
    const QString folder = programFolder() + QStringLiteral("Vorlagen/");
    ASSERT_TRUE(writer->openDocument(folder + QStringLiteral("Pr-Brief.ott"), true));
    EXPECT_TRUE(writer->bringToFront(true)) << writer->lastError().toStdString();
    QStringList names;
    for (const FormField &field : writer->formFields())
        names << field.name;
    // Compared as a list, so a field renamed, added or moved in the shipped template fails here.
    EXPECT_EQ(names, (QStringList{QStringLiteral("EmpfängerAlles_"), QStringLiteral("Bezug_"),
                                  QStringLiteral("Betreff_"), QStringLiteral("Anrede_")}));
    EXPECT_TRUE(LetterRules::usesFormFields(names));

    ASSERT_TRUE(writer->openDocument(folder + QStringLiteral("Sr-Brief.ott"), true));
    // Without this the names of the first template would stay in front of those of the second.
    names.clear();
    for (const FormField &field : writer->formFields())
        names << field.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("EmpfängerAlles_"), QStringLiteral("Anrede_")}));
}

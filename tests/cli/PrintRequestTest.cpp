/*
 * Checks how a parsed print request becomes a print job, with stored settings but without printing
 * anything. Each test first creates a temporary program folder, writes the settings it needs, and
 * then has jobFor read them afresh and call printJobFor. The result is either a job or an empty
 * optional with a German message that lists the names available. The last test compares the
 * command line's kind names with the table of printouts in both directions.
 */
#include "cli/PrintRequest.h"

#include "cli/KindNames.h"

#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "platform/Paths.h"
#include "printing/LabelFormat.h"
#include "printing/PrintKinds.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>

namespace {

// Sets just the command and the kind, so all other members keep their defaults. Tests rely on that
// to see what is chosen when no name, row or column is given.
Cli::Request printing(const char *kind)
{
    Cli::Request r;
    r.command = Cli::Request::Command::Print;
    r.kind = QString::fromLatin1(kind);
    return r;
}

// Opens the settings file again on every call, so a test can save changes between two calls and
// the second one sees them. The TempProgramDir must already exist by then.
std::optional<TPrintJob> jobFor(const Cli::Request &r, QString *error)
{
    const IniFile ini(Paths::settingsFile());
    ProgramSettings settings;
    settings.read(ini);
    return Cli::printJobFor(ini, settings, r, error);
}

} // namespace

TEST(CliPrintRequest, LabelFormatByNameWithItsStartAndNothingWritten)
{
    TempProgramDir dir;
    {
        IniFile ini(Paths::settingsFile());
        // From the first record, 3, 7, 63 and -1 come back below as columns, rows, width and
        // topCorrection. A second format is stored so that choosing by name and taking the first
        // can be told apart.
        ini.writeItemList(QStringLiteral("Labels"), QStringLiteral("Label"),
                          {QStringLiteral("Avery L7160|3|7|63|38|2|-1|4|2|"),
                           QStringLiteral("Breit|1|4|190|60|0|0|1|1|Arial|8|Arial|12|")});
        ini.writeBool(QStringLiteral("Etiketten"), QStringLiteral("Memory"), true);
        ASSERT_TRUE(ini.save());
    }
    // Taken after save() and compared at the very end, so it covers the successful calls as well
    // as the refused ones.
    const QByteArray before = dir.read(QStringLiteral("vld20.ini"));

    Cli::Request r = printing("etiketten");
    // The lower-case spelling has to find "Avery L7160". Row 7 and column 3 are the last label of
    // that sheet, the highest start it allows.
    r.labelFormat = QStringLiteral("avery l7160");
    r.row = 7;
    r.column = 3;
    QString error;
    std::optional<TPrintJob> job = jobFor(r, &error);
    ASSERT_TRUE(job) << error.toStdString();
    EXPECT_EQ(job->kind, PrintKind::Labels);
    EXPECT_EQ(job->label.columns, 3);
    EXPECT_EQ(job->label.rows, 7);
    EXPECT_EQ(job->label.width, 63);
    EXPECT_EQ(job->label.topCorrection, -1);
    // The start asked for, not the one the stored format remembers.
    EXPECT_EQ(job->startRow, 7);
    EXPECT_EQ(job->startColumn, 3);
    // No list entry: printing keeps the stored next start as it is.
    EXPECT_EQ(job->listIndex, -1);

    // Without a name: the first format of the list.
    job = jobFor(printing("etiketten"), &error);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->label.columns, 3);
    // With no row in the request the start is the first one, 1.
    EXPECT_EQ(job->startRow, 1);

    // Row 8 is the first one beyond the 7 rows; format and column stay as set above. The message
    // names the format as it is stored, not as it was typed.
    r.row = 8;
    EXPECT_FALSE(jobFor(r, &error));
    EXPECT_EQ(error, QStringLiteral("Das Etikettenformat „Avery L7160“ hat 7 Zeilen und 3 Spalten; "
                                    "Zeile 8, Spalte 3 liegt nicht darauf."));
    // Standard1 is built in, but once the settings hold formats of their own only those are
    // offered. The unknown name is reported although row 8 is still set.
    r.labelFormat = QStringLiteral("Standard1");
    EXPECT_FALSE(jobFor(r, &error));
    EXPECT_EQ(error, QStringLiteral("Das Etikettenformat „Standard1“ gibt es nicht. "
                                    "Vorhanden: Avery L7160, Breit"));
    EXPECT_EQ(dir.read(QStringLiteral("vld20.ini")), before);
}

TEST(CliPrintRequest, BuiltInLabelFormatsWithoutStoredOnes)
{
    TempProgramDir dir;
    Cli::Request r = printing("etiketten");
    r.labelFormat = QStringLiteral("STANDARD2");
    QString error;
    const std::optional<TPrintJob> job = jobFor(r, &error);
    ASSERT_TRUE(job) << error.toStdString();
    EXPECT_EQ(job->label.columns, 3);
    EXPECT_EQ(job->label.rows, 8);
    // Reading them wrote nothing into a settings file that had none.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("vld20.ini"))));
}

TEST(CliPrintRequest, UserLayoutByNameAndListsWithTheirTitles)
{
    TempProgramDir dir;
    Cli::Request r = printing("benutzerliste");
    QString error;
    // With no layout stored there is nothing to list, so this case has a message of its own, even
    // though the request named no layout.
    EXPECT_FALSE(jobFor(r, &error));
    EXPECT_EQ(error, QStringLiteral("Es ist noch kein Benutzer-Layout angelegt."));
    {
        IniFile ini(Paths::settingsFile());
        for (const char *section : {"UsrListen0", "UsrListen1"}) {
            ini.writeString(QLatin1String(section), QStringLiteral("Bezeichnung"),
                            QLatin1String(section) + QStringLiteral(" Liste"));
            ini.writeString(QLatin1String(section), QStringLiteral("Fields"), QStringLiteral("Name@Ort@"));
        }
        ASSERT_TRUE(ini.save());
    }
    // Picks the second layout in different case; the section checked below proves that it was not
    // simply the first one.
    r.layout = QStringLiteral("usrlisten1 liste");
    std::optional<TPrintJob> job = jobFor(r, &error);
    ASSERT_TRUE(job) << error.toStdString();
    EXPECT_EQ(job->kind, PrintKind::UserList);
    EXPECT_EQ(job->layout.section, QStringLiteral("UsrListen1"));
    r.layout = QStringLiteral("Dritte");
    EXPECT_FALSE(jobFor(r, &error));
    EXPECT_EQ(error, QStringLiteral("Das Benutzer-Layout „Dritte“ gibt es nicht. "
                                    "Vorhanden: UsrListen0 Liste, UsrListen1 Liste"));

    job = jobFor(printing("telefonliste-a5"), &error);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->kind, PrintKind::PhoneListA5);
    EXPECT_EQ(job->title, QStringLiteral("Telefonliste A5"));
    job = jobFor(printing("taschenkalender-lang"), &error);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->kind, PrintKind::PocketLong);
    EXPECT_FALSE(job->title.isEmpty());
}

TEST(CliPrintRequest, EveryKindNameHasARowOfTheKindsTable)
{
    TempProgramDir dir;
    {
        IniFile ini(Paths::settingsFile());
        // The user list cannot become a job without a stored layout, so one is needed for the loop
        // to get through every kind. No request names it, so it is taken by default.
        ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("Bezeichnung"), QStringLiteral("L"));
        ASSERT_TRUE(ini.save());
    }
    for (const Cli::KindName &k : Cli::kindNames()) {
        SCOPED_TRACE(k.name);
        ASSERT_NE(PrintKinds::find(k.code), nullptr);
        QString error;
        const std::optional<TPrintJob> job = jobFor(printing(k.name), &error);
        ASSERT_TRUE(job) << error.toStdString();
        EXPECT_EQ(job->kind, k.code);
        // Neither category nor selection was asked for, so the job covers all addresses.
        EXPECT_EQ(job->scope, PrintScope::All);
    }
    // And every kind of printout can be asked for by a name.
    for (const PrintKinds::Kind &kind : PrintKinds::all()) {
        const auto names = Cli::kindNames();
        // The reverse of the loop above: a kind of printout that no command line name leads to
        // fails here.
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const Cli::KindName &k) { return k.code == kind.code; }))
            << kind.name;
    }
}

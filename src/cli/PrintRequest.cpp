/*
 * Turns a parsed print request into a TPrintJob, using the settings the print dialog has stored.
 * The kind name is resolved first through kindCode() and PrintKinds::find(); the page of that kind
 * then decides which stored layout, label format or envelope is read. Names given by the user are
 * looked up with pick(), and a name or position that does not fit ends the function with nullopt
 * and a German message in *error. On success *error is left untouched, so callers should test the
 * returned optional and not the text.
 */
#include "cli/PrintRequest.h"

#include "cli/KindNames.h"
#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "printing/LabelFormat.h"
#include "printing/PrintDialogSettings.h"
#include "printing/PrintKinds.h"

namespace PD = PrintDialogSettings;

namespace Cli {

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

QString descriptionOf(const QString &format)
{
    // A stored format is one string with parts divided by "|", the description first: "A|1|2"
    // gives "A", and a string without a bar is returned whole.
    return format.section(u'|', 0, 0);
}

// The index of the entry named (any letter case), 0 for no name, -1 when
// none is so named.
int pick(const QStringList &names, const QString &wanted)
{
    // An empty list gives -1 even when no name was asked for, so callers can index the list with
    // any result that is not negative.
    if (wanted.isEmpty())
        return names.isEmpty() ? -1 : 0;
    // With the names "A" and "B", "b" gives 1. Of two equal names the first wins.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

std::optional<TPrintJob> printJobFor(const IniFile &ini, const ProgramSettings &settings,
                                     const Request &request, QString *error)
{
    // A name missing from the table and a code that find() does not know both leave kind null and
    // share one message.
    const std::optional<int> code = kindCode(request.kind);
    const PrintKinds::Kind *kind = code ? PrintKinds::find(*code) : nullptr;
    if (!kind) {
        *error = QStringLiteral("Unbekannte Art %1.").arg(quoted(request.kind));
        return std::nullopt;
    }
    TPrintJob job;
    job.kind = kind->code;
    job.scope = PrintScope::All;
    job.copies = 1;
    job.title = kind->title ? QString::fromUtf8(kind->title) : QString();
    // Empty parts are dropped, so "A##B#" gives just A and B.
    job.printFields = settings.printFields.split(u'#', Qt::SkipEmptyParts);
    // No entry of the dialog's list: printing remembers no start position.
    job.listIndex = -1;
    // The enum value of the page serves as index into pageNames(), so both must keep the same
    // order.
    const QString page = PD::pageNames().value(int(kind->page));

    switch (kind->page) {
    case PrintKinds::Page::Listen: {
        int index = kind->entry;
        // Built-in lists carry their entry number in the kinds table; for user lists it is the
        // position of the chosen layout among the stored ones.
        if (kind->userTab) {
            const QStringList layouts = PD::userListEntries(ini);
            index = pick(layouts, request.layout);
            if (index < 0) {
                *error = layouts.isEmpty()
                             ? QStringLiteral("Es ist noch kein Benutzer-Layout angelegt.")
                             : QStringLiteral("Das Benutzer-Layout %1 gibt es nicht. Vorhanden: %2")
                                   .arg(quoted(request.layout), layouts.join(QStringLiteral(", ")));
                return std::nullopt;
            }
        } else {
            job.listZusatz = PD::readListZusatz(ini);
        }
        const QString section = PD::layoutSection(kind->userTab, page, index);
        // The title is passed by pointer, so reading the layout can replace the one set from the
        // kinds table.
        job.layout = PD::readListLayout(ini, section, index, &job.title);
        break;
    }
    case PrintKinds::Page::Kalender:
        job.layout.section = PD::layoutSection(false, page, kind->entry);
        job.title = PD::calendarTitle(kind->entry);
        job.listZusatz = PD::readListZusatz(ini);
        break;
    case PrintKinds::Page::Etiketten: {
        const QStringList formats = LabelFormat::storedList(ini);
        // names runs parallel to formats, so the index found in one is valid in the other.
        QStringList names;
        for (const QString &f : formats)
            names << descriptionOf(f);
        const int index = pick(names, request.labelFormat);
        if (index < 0) {
            *error = QStringLiteral("Das Etikettenformat %1 gibt es nicht. Vorhanden: %2")
                         .arg(quoted(request.labelFormat), names.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        // The position is checked against the bounded geometry, the same one the job carries. Rows
        // and columns count from 1: on a sheet of 8 rows and 3 columns, row 8 is accepted and row
        // 9 refused.
        job.label = LabelFormat::bounded(LabelFormat::geometry(formats[index]));
        if (request.row > job.label.rows || request.column > job.label.columns) {
            *error = QStringLiteral("Das Etikettenformat %1 hat %2 Zeilen und %3 Spalten; "
                                    "Zeile %4, Spalte %5 liegt nicht darauf.")
                         .arg(quoted(names[index]))
                         .arg(job.label.rows)
                         .arg(job.label.columns)
                         .arg(request.row)
                         .arg(request.column);
            return std::nullopt;
        }
        job.startRow = request.row;
        job.startColumn = request.column;
        job.labelOptions = PD::readLabelOptions(ini);
        job.listZusatz = PD::readListZusatz(ini);
        break;
    }
    case PrintKinds::Page::Umschlaege: {
        PD::Stored stored;
        stored.read(ini);
        job.envelope = stored.envelope;
        break;
    }
    // Index cards need nothing beyond the fields set before the switch.
    case PrintKinds::Page::Karten:
        break;
    }
    return job;
}

} // namespace Cli

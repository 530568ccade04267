/*
 * Makes the edit dialog's decisions without touching a widget: texts, records and callbacks go in,
 * and an answer, an index or a filled record comes out. acceptable() stops at the first refusal,
 * in the order category, completeness, duplicates, e-mail. writeRecord() checks nothing itself, so
 * acceptable() has to come before it.
 */
#include "editing/AddressInput.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "editing/InputAids.h"

namespace AddressInput {

QString missingCategoryText()
{
    return QStringLiteral("Sie müssen der Adresse eine Kategorie zuweisen!");
}

QString incompleteText()
{
    return QStringLiteral("Anschrift ist nicht vollständig erfaßt!\r\rTrotzdem aufnehmen?");
}

QString similarText()
{
    return QStringLiteral("Ein ähnlicher Adressat ist bereits erfaßt!\r\rTrotzdem aufnehmen?");
}

QString invalidEmailText()
{
    return QStringLiteral("Die eingegebene e-Mail-Adresse ist unzulässig!\r\r"
                          "Überflüssige Leerzeichen oder fehlendes \"@\"-Zeichen oder "
                          "fehlender \".\" im Providernamen.");
}

QList<int> similarRecords(const std::vector<TAdresse> &records, const QString &name,
                          const QString &vorname, const QString &plz,
                          std::optional<qint32> currentId)
{
    QList<int> found;
    for (size_t i = 0; i < records.size(); ++i) {
        const TAdresse &a = records[i];
        // Without currentId, as for a new address, every live match counts. Texts are compared
        // exactly, and two empty postcodes are equal.
        if (a.Deleted == 0 && a[fName] == name && a[fVorname] == vorname && a[fPLZ] == plz
            && (!currentId || a.ID != *currentId))
            found << int(i);
    }
    return found;
}

namespace {

void beep(const CheckOptions &options)
{
    if (options.beep)
        options.beep();
}

} // namespace

bool acceptable(const Asking &ask, const AcceptTexts &t, const std::vector<TAdresse> &records,
                std::optional<qint32> currentId, const CheckOptions &options)
{
    if (t.kategorie.isEmpty()) {
        ask.tell(missingCategoryText());
        return false;
    }
    if (options.complete) {
        // The first name is not required. The texts are not trimmed, so a box holding just a blank
        // counts as filled.
        const bool complete = !t.name.isEmpty() && !t.strasse.isEmpty() && !t.plz.isEmpty()
                              && !t.ort.isEmpty() && !t.anredeText.isEmpty();
        if (!complete) {
            beep(options);
            if (!ask.goOn(incompleteText()))
                return false;
        }
    }
    if (options.duplicate) {
        const QList<int> similar = similarRecords(records, t.name, t.vorname, t.plz, currentId);
        // One question per match: with three similar addresses the user must agree three times,
        // and the first no refuses the address.
        for (qsizetype i = 0; i < similar.size(); ++i) {
            beep(options);
            if (!ask.goOn(similarText()))
                return false;
        }
    }
    // Unlike the two questions before, this cannot be overridden. Empty boxes pass, as
    // isValidEmail() accepts an empty text.
    if (!InputAids::isValidEmail(t.email1) || !InputAids::isValidEmail(t.email2)) {
        ask.tell(invalidEmailText());
        return false;
    }
    return true;
}

namespace {

int firstHolding(const QStringList &boxTexts, const QString &hint)
{
    // Only the box text is trimmed; a hint with a blank at either end matches nothing here.
    for (qsizetype i = 0; i < boxTexts.size(); ++i)
        if (boxTexts[i].trimmed() == hint)
            return int(i);
    return -1;
}

} // namespace

int focusTarget(const QStringList &boxTexts, const QString &hint)
{
    if (hint.isEmpty())
        return -1;
    const int found = firstHolding(boxTexts, hint);
    if (found >= 0)
        return found;
    // If no box holds "12345 Berlin" as a whole, blank is 5 and "12345" is looked for. A blank at
    // 0 leaves no first word to try.
    const qsizetype blank = hint.indexOf(u' ');
    if (blank <= 0)
        return -1;
    return firstHolding(boxTexts, hint.left(blank));
}

QString townFor(const AddressView &view, const QString &plz)
{
    if (plz.isEmpty())
        return {};
    for (int i = 0; i < view.names().count(); ++i) {
        // objects(i) turns a place in the name list into a record index, so "first" follows the
        // order of the list, not that of the records.
        const TAdresse &a = view.records()[size_t(view.names().objects(i))];
        if (!a[fPLZ].isEmpty() && !a[fOrt].isEmpty() && a[fPLZ] == plz)
            return a[fOrt];
    }
    return {};
}

void writeRecord(const QList<BoxText> &boxes, const QString &infoText,
                 const QString &picturePath, TAdresse &record)
{
    // The three letters of the kind prefix are cut off to get the field name: "txtName" gives
    // "Name".
    for (const BoxText &box : boxes)
        SetField(QStringView(box.first).mid(3), record, box.second.trimmed());
    record.set(fInfo, infoFromText(infoText));
    record.set(fPicturePath, picturePath);
}

QStringList defaultInternetList()
{
    return {QStringLiteral("http://home.t-online.de/home/"),
            QStringLiteral("http://members.aol.com/"),
            QStringLiteral("http://people.freenet.de/")};
}

} // namespace AddressInput

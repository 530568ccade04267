/*
 * Turns an address into letter text and writes it into the document open in a WordProcessor.
 * insertLetter() serves a single letter from LetterParts: it fills form fields if the document has
 * known ones and otherwise replaces placeholders. fillMergeFields() serves a mail merge and takes
 * its values straight from a TAdresse. Both paths compare field names in lower case and get
 * std::nullopt for an unknown name, which leaves that field untouched, while an empty value is
 * written.
 */
#include "letters/LetterRules.h"

#include "letters/WordProcessor.h"

#include <algorithm>

// bezug and betreff are not set here, as they belong to the letter and not to the address. The
// whole address is kept as well, for values without a member of their own such as telephone
// numbers.
LetterParts LetterParts::fromAddress(const TAdresse &address)
{
    LetterParts p;
    p.anredeKopf = address[fAnredeKopf];
    p.titel = address[fTitel];
    p.vorname = address[fVorname];
    p.name = address[fName];
    p.name2 = address[fName2];
    p.zusatz = address[fZusatz];
    p.strasse = address[fStrasse];
    p.land = address[fLand];
    p.plz = address[fPLZ];
    p.ort = address[fOrt];
    p.staat = address[fStaat];
    p.anredeText = address[fAnrede];
    p.anmerkung1 = address[fAnmerkung1];
    p.anmerkung2 = address[fAnmerkung2];
    p.infoText = infoToText(address[fInfo]);
    p.address = address;
    return p;
}

namespace LetterRules {

namespace {

QString withBlank(const QString &text)
{
    return text.isEmpty() ? QString() : text + u' ';
}

QString firstAndLastName(const QString &vorname, const QString &name)
{
    return vorname.isEmpty() ? name : vorname + u' ' + name;
}

QString namePart(const LetterParts &p)
{
    return withBlank(p.titel) + firstAndLastName(p.vorname, p.name);
}

// The field table from Name up to Info, in lower case.
const QStringList &addressFieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (int f = fName; f <= fInfo; ++f)
            list << fieldNames()[f].toLower();
        return list;
    }();
    return names;
}

} // namespace

// Each depth extends the one before: NameOnly stops after title and names, Receiver adds the
// salutation line, name2 and zusatz, and Everything adds street and town. Empty parts leave no
// empty line.
QString receiverBlock(const LetterParts &p, Depth depth, QChar sep)
{
    QString block = namePart(p);
    if (depth == Depth::NameOnly)
        return block;
    if (!p.anredeKopf.isEmpty())
        block = p.anredeKopf + sep + block;
    if (!p.name2.isEmpty())
        block += sep + p.name2;
    if (!p.zusatz.isEmpty())
        block += sep + p.zusatz;
    if (depth == Depth::Receiver)
        return block;
    block += sep;
    // The second sep makes a blank line between street and town; without a street both are left
    // out. Land D, plz 80331 and ort München end the block as D 80331 München.
    if (!p.strasse.isEmpty())
        block += p.strasse + sep + sep;
    return block + withBlank(p.land) + p.plz + u' ' + p.ort;
}

// Differs from receiverBlock() in the town line, where the land is joined by a hyphen as in
// D-80331 München, and in adding the staat. Lines end in CR LF.
QString clipboardBlock(const LetterParts &p)
{
    const QString crlf = QStringLiteral("\r\n");
    QString block = withBlank(p.titel) + withBlank(p.vorname) + p.name;
    if (!p.name2.isEmpty())
        block += crlf + p.name2;
    if (!p.anredeKopf.isEmpty())
        block = p.anredeKopf + crlf + block;
    block += crlf;
    if (!p.zusatz.isEmpty())
        block += p.zusatz + crlf;
    if (!p.strasse.isEmpty())
        block += p.strasse + crlf + crlf;
    if (!p.land.isEmpty())
        block += p.land + u'-';
    if (!p.plz.isEmpty())
        block += p.plz + u' ';
    if (!p.ort.isEmpty())
        block += p.ort + crlf;
    if (!p.staat.isEmpty())
        block += p.staat + crlf;
    return block;
}

bool usesFormFields(const QStringList &fieldNames)
{
    static const QStringList markers = [] {
        QStringList list{QStringLiteral("empfängernurname_"), QStringLiteral("empfängeralles_"),
                         QStringLiteral("bezug_"), QStringLiteral("betreff_")};
        // The leading colons are needed because the parameter fieldNames hides the function of
        // that name.
        for (const QString &name : ::fieldNames())
            list << name.toLower() + u'_';
        list.removeDuplicates();
        return list;
    }();
    for (const QString &name : fieldNames) {
        const QString lower = name.toLower();
        for (const QString &marker : markers)
            if (lower.contains(marker))
                return true;
    }
    return false;
}

// The tests run from top to bottom and the first match wins. As they look for a part anywhere in
// the name, a name that contains another one's part must be tested earlier.
std::optional<QString> insertionFieldValue(const QString &fieldName, const LetterParts &p)
{
    const QString n = fieldName.toLower();
    const auto has = [&n](const char *part) { return n.contains(QString::fromUtf8(part)); };
    const TAdresse &a = p.address;
    if (has("empfänger_"))
        return receiverBlock(p, Depth::Receiver);
    if (has("empfängeralles_"))
        return receiverBlock(p, Depth::Everything);
    if (has("empfängernurname_"))
        return receiverBlock(p, Depth::NameOnly);
    // Has to come before the table below, because this name also contains ort_ and would yield the
    // town alone.
    if (has("plz_und_ort_"))
        return withBlank(p.land) + p.plz + u' ' + p.ort;
    if (has("anrede_"))
        return p.anredeText;
    if (has("anredekopf_"))
        return p.anredeKopf;
    // Tested at the start only, because vorname_ also contains name_ and would otherwise yield the
    // last name.
    if (n.startsWith(QLatin1String("name_")))
        return p.name;
    if (has("name2_"))
        return p.name2;
    if (has("titel_"))
        return p.titel;
    if (has("geboren_"))
        return a[fGeboren];
    const std::pair<const char *, const QString *> shown[] = {
        {"ort_", &p.ort},     {"strasse_", &p.strasse}, {"plz_", &p.plz},
        {"staat_", &p.staat}, {"land_", &p.land},       {"vorname_", &p.vorname},
        {"zusatz_", &p.zusatz}, {"betreff_", &p.betreff}, {"bezug_", &p.bezug},
    };
    for (const auto &[part, value] : shown)
        if (has(part))
            return *value;
    const std::pair<const char *, Field> fields[] = {
        {"telefon1_", fTelefon1}, {"telefon2_", fTelefon2}, {"fax_", fFax},
        {"fax2_", fFax2},         {"handy_", fHandy},       {"email_", feMail},
        {"email2_", feMail2},     {"internet_", fInternet},
    };
    for (const auto &[part, field] : fields)
        if (has(part))
            return a[field];
    if (has("anmerkung1_"))
        return p.anmerkung1;
    if (has("anmerkung2_"))
        return p.anmerkung2;
    if (has("kategorie_"))
        return a[fKategorie];
    if (has("info_"))
        return QString(p.infoText).remove(u'\n');
    // Relies on the eight Feld values following one another in Field: feld3_ is found at i = 2 and
    // reads fFeld1 + 2.
    for (int i = 0; i < 8; ++i)
        if (n.contains(QStringLiteral("feld%1_").arg(i + 1)))
            return a[Field(fFeld1 + i)];
    return std::nullopt;
}

// insertLetter() replaces in the order of this list. Empty values are listed too, so their
// placeholders vanish from the letter instead of staying visible.
QList<QPair<QString, QString>> placeholders(const LetterParts &p, bool otherFields)
{
    const TAdresse &a = p.address;
    QList<QPair<QString, QString>> list{
        {QStringLiteral("<Empfänger>"), receiverBlock(p, Depth::Receiver)},
        {QStringLiteral("<Anmerkung1>"), p.anmerkung1},
        {QStringLiteral("<Anmerkung2>"), p.anmerkung2},
    };
    if (otherFields) {
        list.append({QStringLiteral("<Name>"), withBlank(p.titel) + p.name});
        list.append({QStringLiteral("<Vorname>"), p.vorname});
        list.append({QStringLiteral("<AnredeKopf>"), p.anredeKopf});
        for (int i = 0; i < 8; ++i)
            list.append({QStringLiteral("<Feld%1>").arg(i + 1), a[Field(fFeld1 + i)]});
    }
    // The land brings its own separator, so D gives D- 80331 München and an empty land gives no
    // prefix.
    const QString land = p.land.isEmpty() ? QString() : p.land + QStringLiteral("- ");
    list.append({QStringLiteral("<Straße>"), p.strasse});
    list.append({QStringLiteral("<PLZ und Ort>"), land + p.plz + u' ' + p.ort});
    list.append({QStringLiteral("<Staat>"), p.staat});
    list.append({QStringLiteral("<Betreff>"), p.betreff});
    list.append({QStringLiteral("<Bezug>"), p.bezug});
    list.append({QStringLiteral("<Anrede>"), p.anredeText});
    list.append({QStringLiteral("<Telefon1>"), a[fTelefon1]});
    list.append({QStringLiteral("<Fax>"), a[fFax]});
    list.append({QStringLiteral("<eMail>"), a[feMail]});
    return list;
}

void insertLetter(WordProcessor &writer, const LetterParts &parts, const InsertOptions &options)
{
    // Must come first: goToStart() moves the cursor, and goBack() at the end returns to this mark.
    writer.markInsertionPoint();
    const QList<FormField> fields = writer.formFields();
    QStringList names;
    for (const FormField &field : fields)
        names << field.name;
    // A document without fields gives an empty list and so takes the placeholder path.
    if (usesFormFields(names)) {
        writer.noFieldUpdateAtPrint();
        // i is the position in the list read above and also the index handed to the writer, so the
        // fields must not be reordered in between.
        for (int i = 0; i < fields.size(); ++i)
            if (const std::optional<QString> value = insertionFieldValue(fields[i].name, parts))
                writer.setFormField(i, *value); // a field that cannot be set is skipped
    } else {
        writer.goToStart();
        for (const auto &[placeholder, text] : placeholders(parts, options.otherFields))
            writer.replaceAll(placeholder, text);
    }
    if (options.cursorToEnd)
        writer.goToEnd();
    else
        writer.goBack();
}

// Both dates derive from the one day passed in. For 1 March 2024 they are 01.03.2024 and
// 29.02.2024.
QString expandDates(const QString &text, const QDate &today)
{
    QString result = text;
    result.replace(QStringLiteral("<Heute>"), today.toString(QStringLiteral("dd.MM.yyyy")));
    result.replace(QStringLiteral("<Gestern>"),
                   today.addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    return result;
}

QStringList mergeFieldNames()
{
    // The underscore ends each name, so that name_ and name2_ stay distinct when mergeFieldValue()
    // compares beginnings.
    QStringList names{QStringLiteral("EmpfängerAlles_"), QStringLiteral("EmpfängerNurName_"),
                      QStringLiteral("Bezug_"), QStringLiteral("Betreff_")};
    for (int f = fName; f <= fInfo; ++f)
        names << fieldNames()[f] + u'_';
    return names;
}

// Builds the full block in the same layout as receiverBlock() with Depth::Everything, but from the
// address itself and with kLineBreak between the lines.
std::optional<QString> mergeFieldValue(const QString &fieldName, const TAdresse &a)
{
    const QString n = fieldName.toLower();
    const QChar sep = kLineBreak;
    if (n.contains(QStringLiteral("empfängeralles_"))) {
        QString block;
        if (!a[fAnredeKopf].isEmpty())
            block += a[fAnredeKopf] + sep;
        block += withBlank(a[fTitel]) + firstAndLastName(a[fVorname], a[fName]) + sep;
        for (Field f : {fName2, fZusatz})
            if (!a[f].isEmpty())
                block += a[f] + sep;
        if (!a[fStrasse].isEmpty())
            block += a[fStrasse] + sep + sep;
        return block + withBlank(a[fLand]) + a[fPLZ] + u' ' + a[fOrt];
    }
    if (n.contains(QStringLiteral("empfängernurname_")))
        return withBlank(a[fTitel]) + firstAndLastName(a[fVorname], a[fName]);
    const QStringList &names = addressFieldNames();
    for (int f = 0; f < names.size(); ++f) {
        // The position f is used as a Field below, which requires fName to be 0. Comparing only
        // the beginning lets a numbered name such as name_1 match and keeps vorname_ apart from
        // name_.
        if (!n.startsWith(names[f] + u'_'))
            continue;
        if (f == fInfo)
            return QString(a[fInfo]).replace(kInfoLineBreak, sep);
        return a[Field(f)];
    }
    return std::nullopt;
}

void fillMergeFields(WordProcessor &writer, const TAdresse &address)
{
    const QList<FormField> fields = writer.formFields();
    // Known fields are set even to an empty value, so text from the previous address does not
    // remain in them.
    for (int i = 0; i < fields.size(); ++i)
        if (const std::optional<QString> value = mergeFieldValue(fields[i].name, address))
            writer.setFormField(i, *value);
}

// Returns a lower-case name that no existing name contains, ignoring case.
QString newFieldName(const QString &base, const QStringList &existing)
{
    QStringList lower;
    for (const QString &name : existing)
        lower << name.toLower();
    const QString stem = base.toLower();
    QString candidate = stem;
    // Tries the plain stem first, then numbers from 1. With name_ and name_10 present, name_ and
    // name_1 are both contained in an existing name, so the result is name_2.
    for (int n = 1; std::any_of(lower.begin(), lower.end(),
                                [&](const QString &name) { return name.contains(candidate); });
         ++n)
        candidate = stem + QString::number(n);
    return candidate;
}

} // namespace LetterRules

#include "capture/ClipboardCapture.h"

#include "data/TextTools.h"

#include <initializer_list>

namespace {

constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';

// "PLZ Ort": the postcode up to the first blank, the town after it; a line
// without a blank fills neither.
void takePostcodeAndTown(const QString &line, TAdresse &a)
{
    const qsizetype blank = line.indexOf(u' ');
    if (blank >= 0) {
        a.set(fPLZ, line.left(blank));
        a.set(fOrt, line.mid(blank + 1));
    }
}

// Control characters a copied address never holds; they mean binary data.
bool holdsBinary(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != 0x0B && u != 0x0C && u != u'\r')
            return true;
    }
    return false;
}

// The separator test every layout makes before it fills anything.
bool fitsLayout(const QString &text, QChar separator)
{
    return text.contains(separator) && text.size() > 10;
}

// The text up to the first separator, all of it when there is none.
QString lineOf(const QString &text, QChar sep)
{
    const qsizetype pos = text.indexOf(sep);
    return pos < 0 ? text : text.left(pos);
}

// Removes the first line with its separator; everything when there is none.
QString takeLine(QString &text, QChar sep)
{
    const qsizetype pos = text.indexOf(sep);
    QString line = pos < 0 ? text : text.left(pos);
    text = pos < 0 ? QString() : text.mid(pos + 1);
    return line;
}

// The layouts of CR-lined texts come from Windows programs; on this desktop
// the same text may arrive with LF alone, which reads the same once every LF
// is a CR LF again.
QString withCrLineEnds(QString text)
{
    if (!text.contains(kCR) && text.contains(kLF))
        text.replace(kLF, QStringLiteral("\r\n"));
    return text;
}

// The first of the titles the text holds, later ones replacing earlier ones;
// each found title leaves the text once.
void takeTitles(QString &text, std::initializer_list<const char *> titles, TAdresse &a)
{
    for (const char *title : titles) {
        const QString t = QString::fromUtf8(title);
        const qsizetype pos = text.indexOf(t);
        if (pos >= 0) {
            a.set(fTitel, t.trimmed());
            text.remove(pos, t.size());
        }
    }
}

CaptureResult unusable(CaptureResult r)
{
    r.outcome = CaptureResult::Outcome::Unusable;
    r.address = TAdresse();
    return r;
}

// The boxes as the dialog will show them: trimmed, one line each except Info.
CaptureResult filled(CaptureResult r, const char *country)
{
    TAdresse &a = r.address;
    a.set(fLand, QString::fromLatin1(country));
    for (int f = 0; f < kFieldCount; ++f) {
        QString value = a.value(f).trimmed();
        if (f == fInfo) {
            value.replace(QStringLiteral("\r\n"), QString(kInfoLineBreak));
            value.replace(kCR, kInfoLineBreak);
            value.replace(kLF, kInfoLineBreak);
        } else if (value.contains(kCR) || value.contains(kLF)) {
            value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            value.replace(kCR, u' ');
            value.replace(kLF, u' ');
        }
        a.set(f, value);
    }
    r.outcome = CaptureResult::Outcome::Filled;
    return r;
}

// ---------------------------------------------------------------- D-Info / KlickTel

// The older programs copy an entry as one line of comma- or tab-separated
// parts; this gives it the lines of the newer ones.
QString normalizedOld(QString t)
{
    if (t.endsWith(QStringLiteral("\r\n")))
        t.chop(2);
    if (t.count(u',') == 1)
        t.replace(QStringLiteral(", "), QStringLiteral(" "));
    if (t.contains(QStringLiteral(", ")) && !t.contains(u'\t')) {
        if (t.count(u',') + 1 > 4) {
            const int third = NthPos(QStringLiteral(", "), t, 3);
            if (third > 0)
                t.replace(third - 1, 2, QStringLiteral(" / "));
        }
        t.replace(QStringLiteral(", "), QString(kCR));
    } else {
        t.replace(u'\t', kCR);
    }
    // "Surname Firstname" becomes "Surname, Firstname".
    const QString first = lineOf(t, kCR);
    if (first.count(u' ') == 1 && !first.startsWith(u' ') && !first.endsWith(u' '))
        t.insert(t.indexOf(u' '), u',');
    return t;
}

// The name line of D-Info '99: "Firstname Surname, Profession".
void readD99NameLine(QString l, TAdresse &a)
{
    const qsizetype comma = l.indexOf(u',');
    if (comma >= 0) {
        a.set(fInfo, l.mid(comma + 1).left(200).trimmed());
        const qsizetype next = l.indexOf(u',', comma + 1);
        l = l.left(comma) + (next < 0 ? QString() : l.mid(next));
    }
    const QStringList words = l.split(u' ', Qt::SkipEmptyParts);
    if (words.size() == 2) {
        a.set(fVorname, words[0]);
        a.set(fName, words[1]);
    } else {
        // More words are a company's name; a single word is a surname too.
        a.set(fName, l);
    }
}

CaptureResult dInfo(QString t, const CaptureContext &c)
{
    CaptureResult r;
    t = withCrLineEnds(t);
    if (c.old) {
        t = normalizedOld(t);
        r.clipboardText = t;
    }
    if (c.d99)
        t.replace(QStringLiteral("\r\n"), QString(kCR));
    if (!fitsLayout(t, kCR))
        return unusable(r);

    TAdresse &a = r.address;
    if (c.k99 || c.d99)
        takeTitles(t, {"Prof. Dr. ", "Dr. med. ", "Dr. "}, a);

    static const struct {
        const char *prefix;
        const char *salutation;
        bool person;
    } salutations[] = {{"Herrn ", "Herrn", true}, {"Frau ", "Frau", true}, {"Firma ", "Firma", false}};

    bool extraLine = true;
    bool salutation = false;
    for (const auto &s : salutations) {
        const QString prefix = QString::fromLatin1(s.prefix);
        if (!t.startsWith(prefix))
            continue;
        salutation = true;
        a.set(fAnredeKopf, QString::fromLatin1(s.salutation));
        t.remove(0, prefix.size());
        if (t.contains(kCR)) {
            const QString l = takeLine(t, kCR);
            const qsizetype blank = s.person ? l.indexOf(u' ') : -1;
            if (blank >= 0) {
                a.set(fVorname, l.left(blank));
                a.set(fName, l.mid(blank + 1));
            } else {
                a.set(fName, l);
            }
        }
        break;
    }
    if (!salutation && t.contains(kCR)) {
        const QString l = takeLine(t, kCR);
        if (c.d99) {
            readD99NameLine(l, a);
            extraLine = false;
        } else {
            const qsizetype comma = l.indexOf(u',');
            if (comma < 0) {
                a.set(fName, l);
            } else {
                // klickTel 99 puts the first name first.
                a.set(c.k99 ? fVorname : fName, l.left(comma));
                a.set(c.k99 ? fName : fVorname, l.mid(comma + 2));
            }
        }
    }

    // A line between name and street holds a title or anything else.
    if (extraLine && t.count(kCR) >= 3) {
        const QString l2 = takeLine(t, kCR);
        const QString word = l2.trimmed();
        if (!word.isEmpty() && QStringLiteral("Dr./Prof.").contains(word))
            a.set(fTitel, l2);
        else
            a.set(fInfo, l2);
    }

    if (t.contains(kCR))
        a.set(fStrasse, takeLine(t, kCR));

    if (t.contains(kCR)) {
        takePostcodeAndTown(takeLine(t, kCR), a);
    }

    if (c.d99) {
        const qsizetype colon = t.indexOf(u':');
        t = colon < 0 ? QString() : t.mid(colon + 1).trimmed();
        // Two CRs in a row mark a value the program wrapped onto the next
        // line: both go, and the value is whole again.
        t.remove(QStringLiteral("\r\r"));
    }

    if (t.contains(kCR)) {
        a.set(fTelefon1, takeLine(t, kCR));
        const QString rest = t.left(1000);
        a.set(fInfo, a[fInfo].isEmpty() ? rest : a[fInfo] + QStringLiteral("\r\n") + rest);
    } else {
        a.set(fTelefon1, t);
    }
    return filled(r, "D");
}

// ---------------------------------------------------------------- Tele-Info

CaptureResult teleInfo(QString t)
{
    CaptureResult r;
    // Lines end at LF; a CR in front of it is the Windows form of the same.
    t.replace(QStringLiteral("\r\n"), QString(kLF));
    if (!fitsLayout(t, kLF))
        return unusable(r);

    TAdresse &a = r.address;
    a.set(fName, takeLine(t, kLF));
    a.set(fVorname, takeLine(t, kLF));

    // The postcode line is followed by an empty line; a street line is not.
    const qsizetype lf = t.indexOf(kLF);
    if (lf >= 0 && !(lf + 1 < t.size() && t[lf + 1] == kLF))
        a.set(fStrasse, takeLine(t, kLF));

    const qsizetype end = t.indexOf(kLF);
    if (end >= 0) {
        takePostcodeAndTown(t.left(end), a);
        t = t.mid(end + 2);
    }
    if (!t.isEmpty()) {
        t.chop(1);
        a.set(fTelefon1, ClipboardCapture::normalizedPhone(t));
    }
    return filled(r, "D");
}

// ---------------------------------------------------------------- Telekom

CaptureResult telekom(QString t, CaptureResult r)
{
    t = withCrLineEnds(t);
    if (!fitsLayout(t, kCR))
        return unusable(r);

    TAdresse &a = r.address;
    takeTitles(t, {" Prof. Dr.", " Dr. med.", " Dr.med.", " Dr.", " Dipl.Ing.", " Ing."}, a);

    qsizetype cr = t.indexOf(kCR);
    if (cr >= 0) {
        const QString l = t.left(cr);
        const qsizetype comma = l.indexOf(u',');
        if (comma >= 0) {
            a.set(fName, l.left(comma).trimmed());
            a.set(fVorname, l.mid(comma + 2).trimmed());
        } else {
            a.set(fName, l);
        }
        // The line end and the character after it.
        t = t.mid(cr + 2);
    }

    // "..." stands where the program knows no street.
    if (t.contains(QStringLiteral("..."))) {
        t = t.trimmed();
    } else {
        // The street line opens with one character and is followed by two.
        cr = t.indexOf(kCR);
        if (cr >= 0)
            a.set(fStrasse, t.left(cr).mid(1));
        // Without a line end the first two characters go all the same.
        t = t.mid(cr + 3);
    }

    cr = t.indexOf(kCR);
    if (cr >= 0) {
        takePostcodeAndTown(t.left(cr), a);
        t = t.mid(cr + 1);
    }

    cr = t.indexOf(kCR);
    if (cr >= 0) {
        a.set(fTelefon1, ClipboardCapture::normalizedPhone(t.left(cr)));
        const QString rest = ClipboardCapture::normalizedPhone(t.mid(cr + 1));
        if (t.contains(QStringLiteral("Fax")))
            a.set(fFax, QString(rest).remove(QStringLiteral("Fax")));
        else
            a.set(fInfo, rest);
    } else {
        a.set(fTelefon1, ClipboardCapture::normalizedPhone(t));
    }
    return filled(r, "D");
}

// The autumn-1999 edition ends its lines with LF CR and puts the profession
// behind a double blank on the name line; the profession goes to the end.
CaptureResult telekomHerbst99(QString t)
{
    CaptureResult r;
    t = withCrLineEnds(t);
    if (t.contains(kLF)) {
        while (t.endsWith(QStringLiteral("\n\r")))
            t.chop(2);
        QString kept;
        const qsizetype twoBlanks = t.indexOf(QStringLiteral("  "));
        const qsizetype cr = t.indexOf(kCR);
        if (twoBlanks >= 0 && cr > twoBlanks) {
            kept = t.mid(twoBlanks + 2, cr - twoBlanks - 2);
            t.remove(twoBlanks, cr - twoBlanks);
        }
        t += kept;
        t.remove(kLF);
        r.clipboardText = t;
    }
    return telekom(t, r);
}

// ---------------------------------------------------------------- DT-Info

// The next ";"-ended field, removed with its ";"; false (and nothing taken)
// when no ";" follows.
bool takeField(QString &t, QString &field)
{
    const qsizetype pos = t.indexOf(u';');
    if (pos < 0)
        return false;
    field = t.left(pos);
    t = t.mid(pos + 1);
    return true;
}

CaptureResult dtInfo(QString t)
{
    CaptureResult r;
    t.remove(u'"');
    if (!fitsLayout(t, u';'))
        return unusable(r);

    TAdresse &a = r.address;
    a.set(fName, takeLine(t, u';'));
    a.set(fVorname, takeLine(t, u';'));
    QString field;
    for (const Field f : {fStrasse, fPLZ, fOrt})
        if (takeField(t, field))
            a.set(f, field);
    if (takeField(t, field))
        a.set(fTelefon1, field + u'-');
    if (takeField(t, field))
        a.set(fTelefon1, a[fTelefon1] + ClipboardCapture::normalizedPhone(field));
    return filled(r, "D");
}

// ---------------------------------------------------------------- Swiss CD

CaptureResult schweiz(const QString &t)
{
    CaptureResult r;
    if (!fitsLayout(t, u';'))
        return unusable(r);

    const QStringList items = t.split(u';');
    const auto item = [&items](int n) { return n <= items.size() ? items[n - 1] : QString(); };
    TAdresse &a = r.address;
    a.set(fName, item(2));
    a.set(fVorname, item(3));
    a.set(fStrasse, item(7) + item(8));
    a.set(fPLZ, item(10));
    a.set(fOrt, item(11));
    a.set(fTelefon1, item(12));
    a.set(fFax, item(13));
    a.set(fInfo, item(5) + QStringLiteral("\r\n") + item(6));
    return filled(r, "CH");
}

} // namespace

CaptureContext CaptureContext::fromWindowTest(
    const std::function<bool(const QString &className, const QString &titlePart)> &find)
{
    const QString app = QStringLiteral("TApplication");
    CaptureContext c;
    c.k99 = find(app, QStringLiteral("klickTel 99"));
    c.old = c.k99 || find(app, QStringLiteral("D-Info '97"))
            || find(app, QStringLiteral("KlickTel Deutschland '98"));
    c.d99 = find(QString(), QStringLiteral("D-Info '99"));
    return c;
}

QString CaptureResult::message() const
{
    switch (outcome) {
    case Outcome::NoText:
        return ClipboardCapture::noTextMessage();
    case Outcome::Unusable:
        return ClipboardCapture::unusableMessage();
    default:
        return {};
    }
}

namespace ClipboardCapture {

QString noTextMessage()
{
    return QStringLiteral("Zwischenablage enthält keinen Text!");
}

QString unusableMessage()
{
    return QStringLiteral("Zwischenablage enthält keine verwertbaren Daten!");
}

QString caption(CaptureLayout layout)
{
    switch (layout) {
    case CaptureLayout::DInfo:
        return QStringLiteral("Adresse aus D-Info / KlickTel Zwischenablage übernehmen...");
    case CaptureLayout::TeleInfo:
        return QStringLiteral("Adresse aus Teleinfo Zwischenablage übernehmen...");
    case CaptureLayout::Telekom:
    case CaptureLayout::TelekomHerbst99:
        return QStringLiteral("Adresse aus Telefonbuch für Deutschland Zwischenablage übernehmen...");
    case CaptureLayout::DTInfo:
        return QStringLiteral("Adresse aus DT-Info Zwischenablage übernehmen...");
    case CaptureLayout::Schweiz:
        return QStringLiteral("Adresse aus Telefonbuch-CD(Schweiz) übernehmen...");
    }
    return {};
}

CaptureResult capture(CaptureLayout layout, const std::optional<QString> &clipboardText,
                      const CaptureContext &context)
{
    CaptureResult r;
    if (!clipboardText) {
        r.outcome = CaptureResult::Outcome::NoText;
        return r;
    }
    const QString &text = *clipboardText;
    if (layout == CaptureLayout::TelekomHerbst99 && text == context.rememberedText) {
        r.outcome = CaptureResult::Outcome::Unchanged;
        return r;
    }
    // The layouts test the prepared text again; a preparation that lengthens
    // a short text must not make it usable.
    if (text.size() <= 10 || text.size() > kMaxTextLength || holdsBinary(text))
        return r;

    switch (layout) {
    case CaptureLayout::DInfo:
        return dInfo(text, context);
    case CaptureLayout::TeleInfo:
        return teleInfo(text);
    case CaptureLayout::Telekom:
        return telekom(text, CaptureResult());
    case CaptureLayout::TelekomHerbst99:
        return telekomHerbst99(text);
    case CaptureLayout::DTInfo:
        return dtInfo(text);
    case CaptureLayout::Schweiz:
        return schweiz(text);
    }
    return r;
}

QString normalizedPhone(QString number)
{
    number.remove(u'(');
    number.replace(u')', u'-');
    number.remove(u' ');
    return number;
}

} // namespace ClipboardCapture

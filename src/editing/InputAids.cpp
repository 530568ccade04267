/*
 * Works out what the typing aids put into a box, from texts and caret positions alone. The dialog
 * passes in the current state and applies the result; nullopt tells it to leave the box as it is.
 * Only replaceCounter changes something outside its result, the counter in the settings, which its
 * caller still has to save.
 */
#include "editing/InputAids.h"

#include "data/IniFile.h"
#include "data/TextTools.h"

#include <Qt>

namespace InputAids {

QString dateText(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// A combo box ignores the caret and gets the date at its end. In an edit box a caret of 5 in "geb.
// " gives "geb. " plus the date with the caret still at 5; positions outside the text are clamped.
Edit insertDate(const QString &text, int caret, bool comboBox, const QDate &today)
{
    const QString date = dateText(today);
    if (comboBox)
        return {text + date, int(text.size() + date.size())};
    const int at = std::clamp(caret, 0, int(text.size()));
    return {text.left(at) + date + text.mid(at), at};
}

namespace {

// Caret 4 in "0711 123456" gives "0711"; caret 0 gives the whole number, as an empty copy would be
// of no use.
QString upToCaret(const QString &text, int caret)
{
    return caret <= 0 ? text : text.left(caret);
}

} // namespace

std::optional<QString> secondTelephone(const QString &telefon1, const QString &telefon2,
                                       int caret)
{
    if (!telefon2.isEmpty())
        return std::nullopt;
    return upToCaret(telefon1, caret);
}

std::optional<FaxPair> faxPairOf(const QString &boxName)
{
    if (boxName == u"txtTelefon1" || boxName == u"txtFax")
        return FaxPair{QStringLiteral("txtTelefon1"), QStringLiteral("txtFax")};
    if (boxName == u"txtTelefon2" || boxName == u"txtFax2")
        return FaxPair{QStringLiteral("txtTelefon2"), QStringLiteral("txtFax2")};
    return std::nullopt;
}

std::optional<QString> faxFromTelephone(const QString &telephone, const QString &fax,
                                        bool focusInTelephone, int caret)
{
    if (!fax.isEmpty())
        return std::nullopt;
    return focusInTelephone ? upToCaret(telephone, caret) : telephone;
}

namespace {

const QString kHttp = QStringLiteral("http://");
const QString kHttpWww = QStringLiteral("http://www.");

} // namespace

std::optional<Edit> webPrefixStep(const QString &text)
{
    if (text.isEmpty())
        return Edit{kHttp, int(kHttp.size())};
    if (text == kHttp)
        return Edit{kHttpWww, int(kHttpWww.size())};
    if (text == kHttpWww)
        return Edit{kHttpWww + QStringLiteral(".de"), int(kHttpWww.size())};
    return std::nullopt;
}

bool webPrefixEnabled(const QString &text)
{
    return webPrefixStep(text).has_value();
}

std::optional<Completion> completeDomain(const QString &text, int caret,
                                         const QStringList &domains)
{
    const qsizetype at = text.indexOf(u'@');
    if (at < 0)
        return std::nullopt;
    // 1-based position of the "@" against the count of characters before the caret.
    if (caret <= at + 1)
        return std::nullopt;
    const QString typed = LowerAZ(QStringView(text).mid(at + 1, caret));
    if (typed.isEmpty())
        return std::nullopt;
    for (const QString &domain : domains) {
        if (domain.startsWith(typed)) {
            const QString completed = text.left(at + 1) + domain;
            return Completion{completed, caret, int(completed.size())};
        }
    }
    return std::nullopt;
}

void CompletionSwitch::keyDown(int key)
{
    m_on = key != Qt::Key_Delete && key != Qt::Key_Backspace;
}

QString counterPlaceholder()
{
    return QStringLiteral("<Zähler>");
}

// In "txtFeld3" the digit is at index 7, hence the least length of 8; the digits 0 and 9 also give
// 0.
int counterField(const QString &boxName)
{
    if (!boxName.contains(u"Feld") || boxName.size() < 8)
        return 0;
    const QChar digit = boxName.at(7);
    return digit >= u'1' && digit <= u'8' ? digit.digitValue() : 0;
}

// With 7 stored, each placeholder in the text becomes 7 and 8 is written for next time. The
// counter moves only when a placeholder was there.
std::optional<QString> replaceCounter(const QString &text, int field, IniFile &ini)
{
    if (!text.contains(counterPlaceholder()))
        return std::nullopt;
    const QString n = QString::number(field);
    const QString section = QStringLiteral("counter") + n;
    const QString key = QStringLiteral("Feld") + n;
    const int value = ini.readInteger(section, key, 0);
    ini.writeInteger(section, key, value + 1);
    return ReplaceAll(text, counterPlaceholder(), QString::number(value));
}

bool isValidEmail(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    const qsizetype at = t.indexOf(u'@');
    if (at < 0 || t.contains(u' '))
        return false;
    return QStringView(t).mid(at, 255).contains(u'.');
}

} // namespace InputAids

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// The typing aids of the edit dialog as rules on texts and carets. Carets
// count the characters before them.
namespace InputAids {

struct Edit {
    QString text;
    int caret = 0;
    bool operator==(const Edit &) const = default;
};

// "dd.mm.yyyy".
QString dateText(const QDate &day);
// Ctrl+D: today's date "dd.mm.yyyy" appended to a combo box's text, or
// inserted at the caret of an edit box, the caret staying before it.
Edit insertDate(const QString &text, int caret, bool comboBox, const QDate &today);

// Ctrl+T in the first telephone box: the second one's new text (the first
// telephone up to the caret, all of it with the caret at 0), or nullopt when
// the second box is filled.
std::optional<QString> secondTelephone(const QString &telefon1, const QString &telefon2,
                                       int caret);

// The telephone and fax boxes that Ctrl+F and bnFax work on.
struct FaxPair {
    QString telephone; // box names
    QString fax;
};
// The pair of the focused box; nullopt for any other box.
std::optional<FaxPair> faxPairOf(const QString &boxName);
// The fax box's new text, or nullopt when it is filled. The caret counts
// only when the focus is in the telephone box.
std::optional<QString> faxFromTelephone(const QString &telephone, const QString &fax,
                                        bool focusInTelephone, int caret);

// bnInternet: one more piece of a web address per click; nullopt when the
// text is none of the three steps.
std::optional<Edit> webPrefixStep(const QString &text);
// bnInternet is enabled while a step is left.
bool webPrefixEnabled(const QString &text);

// The e-mail box after completing the domain typed behind the "@": the text
// with the caret where it was and the rest from there to the end selected.
struct Completion {
    QString text;
    int caret = 0;          // where the selection starts
    int selectionEnd = 0;   // the end of the text
    bool operator==(const Completion &) const = default;
};
std::optional<Completion> completeDomain(const QString &text, int caret,
                                         const QStringList &domains);

// Delete and Backspace switch the completion off for the change they make;
// every other key switches it on again.
class CompletionSwitch {
public:
    void keyDown(int key);
    bool isOn() const { return m_on; }

private:
    bool m_on = true;
};

// "<Zähler>" in the text of user field box N: every placeholder replaced by
// the counter of that field ("counter" N / "Feld" N, from 0), which then
// grows by one. nullopt when the text holds no placeholder.
std::optional<QString> replaceCounter(const QString &text, int field, IniFile &ini);
QString counterPlaceholder();
// The field number of a box named like "txtFeld3"; 0 for other names.
int counterField(const QString &boxName);

// Acceptable as an e-mail address: empty, or one word with an "@" and a "."
// behind it.
bool isValidEmail(const QString &text);

} // namespace InputAids

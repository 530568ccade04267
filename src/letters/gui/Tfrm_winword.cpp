/*
 * Lets the user adjust the address parts, subject and reference of a letter before they are
 * inserted. setAddress() fills the boxes, the user edits them, and parts() and options() collect
 * the result; the stored address itself is not changed by the edits. Subject and reference are
 * editable lists from the settings file, managed through editList(). A change in either list box
 * starts a short timer, and when it runs out TimerTimer() replaces date placeholders in the text.
 */
#include "letters/gui/Tfrm_winword.h"

#include "categories/gui/Tfrm_Katverw.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "platform/SettingsFile.h"
#include "platform/gui/FormTools.h"
#include "shell/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *box(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Makes an editable list that starts with an empty text. Adding items to an empty combo box
// selects the first one, so the index and the text are reset after addItems. NoInsert keeps typed
// text from becoming a list entry when Enter is pressed.
QComboBox *listBox(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

QLabel *label(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

Tfrm_winword::Tfrm_winword(AppServices &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("Tfrm_winword"));
    setWindowTitle(QStringLiteral("In Winword Einfügen"));

    QStringList subjects, references;
    // The lambda fills the two local lists by reference, and the list boxes below are built from
    // them, so this has to come before the listBox calls.
    services.settingsFile().edit([&](IniFile &ini) {
        subjects = Settings::readItemListWithDefaults(
            ini, QStringLiteral("Betreff_Liste"), QStringLiteral("Kat"),
            {QStringLiteral("Registrierung Velunda"), QStringLiteral("Steuererklärung"),
             QStringLiteral("Kündigung")});
        references = Settings::readItemListWithDefaults(
            ini, QStringLiteral("Bezug_Liste"), QStringLiteral("Kat"),
            {QStringLiteral("Ihr Schreiben vom <Heute>"), QStringLiteral("Ihr Fax vom <Heute>"),
             QStringLiteral("Ihre e-Mail vom <Gestern>")});
    });

    wAnredeKopf = box(this, "wAnredeKopf");
    wTitel = box(this, "wTitel");
    wVorname = box(this, "wVorname");
    wName = box(this, "wName");
    wName2 = box(this, "wName2");
    wZusatz = box(this, "wZusatz");
    wStrasse = box(this, "wStrasse");
    wLand = box(this, "wLand");
    wPlz = box(this, "wPlz");
    wOrt = box(this, "wOrt");
    wStaat = box(this, "wStaat");
    wAnredeText = box(this, "wAnredeText");
    wAnmerkung1 = box(this, "wAnmerkung1");
    wAnmerkung2 = box(this, "wAnmerkung2");
    wBetreff = listBox(this, "wBetreff", subjects);
    wBezug = listBox(this, "wBezug", references);
    wLand->setMaximumWidth(40);
    wPlz->setMaximumWidth(70);

    auto *grid = new QGridLayout;
    // The pair lambda captures this counter by reference and advances it, so the order of the
    // calls is the order of the rows. The hand-made address line below advances the same counter.
    int row = 0;
    // A row of one or two controls; a second box takes twice the room of
    // the first, a button only its own.
    const auto pair = [&](const QString &text, QWidget *first, QWidget *second) {
        grid->addWidget(label(this, text, first), row, 0);
        auto *line = new QHBoxLayout;
        line->addWidget(first, 1);
        if (second)
            line->addWidget(second, qobject_cast<QPushButton *>(second) ? 0 : 2);
        grid->addLayout(line, row++, 1);
    };
    pair(QStringLiteral("An&rede, Titel:"), wAnredeKopf, wTitel);
    pair(QStringLiteral("&Vorname:"), wVorname, nullptr);
    pair(QStringLiteral("&Name:"), wName, nullptr);
    pair(QStringLiteral("Na&me2:"), wName2, nullptr);
    pair(QStringLiteral("&Zusatz:"), wZusatz, nullptr);
    pair(QStringLiteral("&Straße / Postf.:"), wStrasse, nullptr);
    {
        auto *line = new QHBoxLayout;
        line->addWidget(label(this, QStringLiteral("&L:"), wLand));
        line->addWidget(wLand);
        line->addWidget(label(this, QStringLiteral("&PLZ:"), wPlz));
        line->addWidget(wPlz);
        line->addWidget(label(this, QStringLiteral("&Ort:"), wOrt));
        line->addWidget(wOrt, 2);
        // Starts in column 0 and spans one row and two columns, because this line brings its own
        // labels and does not use the label column.
        grid->addLayout(line, row++, 0, 1, 2);
    }
    pair(QStringLiteral("St&aat:"), wStaat, nullptr);
    pair(QStringLiteral("Anre&de Text:"), wAnredeText, nullptr);
    pair(QStringLiteral("Anm. &1+2:"), wAnmerkung1, wAnmerkung2);

    auto *bnBetreff = FormButton(this, "bnBetreff", QStringLiteral("..."));
    bnBetreff->setToolTip(QStringLiteral("Liste der Betreffs bearbeiten..."));
    auto *bnBezug = FormButton(this, "bnBezug", QStringLiteral("..."));
    bnBezug->setToolTip(QStringLiteral("Liste der Bezüge bearbeiten ..."));
    for (auto *b : {bnBetreff, bnBezug})
        b->setFixedWidth(28);
    pair(QStringLiteral("&Betreff:"), wBetreff, bnBetreff);
    pair(QStringLiteral("Bezu&g:"), wBezug, bnBezug);

    ckOtherFields = new QCheckBox(QStringLiteral("Auch einzelne Felder des Empfängers senden"), this);
    ckOtherFields->setObjectName(QStringLiteral("ckOtherFields"));
    ckCursor = new QCheckBox(QStringLiteral("Cursor nach Einfügen ans Text&ende setzen"), this);
    ckCursor->setObjectName(QStringLiteral("ckCursor"));
    // Without stored values the single fields are not sent and the cursor goes to the end of the
    // text.
    services.settingsFile().read([&](const IniFile &ini) {
        ckOtherFields->setChecked(
            ini.readBool(QStringLiteral("Options"), QStringLiteral("SendOtherFields"), false));
        ckCursor->setChecked(
            ini.readBool(QStringLiteral("Options"), QStringLiteral("CursorToEnd"), true));
    });

    auto *bnOk = FormButton(this, "bnOk", QStringLiteral("Ok"));
    bnOk->setDefault(true);
    auto *bnCancel = FormButton(this, "bnCancel", QStringLiteral("Abbrechen"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOk);
    buttons->addWidget(bnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ckOtherFields);
    layout->addWidget(ckCursor);
    layout->addLayout(buttons);

    connect(bnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnBetreff, &QPushButton::clicked, this, &Tfrm_winword::bnBetreffClick);
    connect(bnBezug, &QPushButton::clicked, this, &Tfrm_winword::bnBezugClick);
    // Single shot with restart: each change begins the 100 ms anew, so a placeholder is expanded
    // after a pause in typing and not at every key.
    m_timer.setSingleShot(true);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &Tfrm_winword::TimerTimer);
    // editTextChanged reports typing and text set by code; activated also reports a choice from
    // the list that leaves the text as it was.
    for (QComboBox *combo : {wBetreff, wBezug}) {
        connect(combo, &QComboBox::editTextChanged, this, &Tfrm_winword::wBoxChange);
        connect(combo, &QComboBox::activated, this, &Tfrm_winword::wBoxChange);
    }
}

// Keeps a copy of the address, which parts() needs as its base. Subject and reference are not
// touched, so they keep their text when another address is set.
void Tfrm_winword::setAddress(const TAdresse &address)
{
    m_address = address;
    const LetterParts p = LetterParts::fromAddress(address);
    wAnredeKopf->setText(p.anredeKopf);
    wTitel->setText(p.titel);
    wVorname->setText(p.vorname);
    wName->setText(p.name);
    wName2->setText(p.name2);
    wZusatz->setText(p.zusatz);
    wStrasse->setText(p.strasse);
    wLand->setText(p.land);
    wPlz->setText(p.plz);
    wOrt->setText(p.ort);
    wStaat->setText(p.staat);
    wAnredeText->setText(p.anredeText);
    wAnmerkung1->setText(p.anmerkung1);
    wAnmerkung2->setText(p.anmerkung2);
}

// Starts from the parts derived from the stored address and overwrites those that have a box, so a
// part without a box keeps its derived value. The texts are taken as typed, without trimming.
LetterParts Tfrm_winword::parts() const
{
    LetterParts p = LetterParts::fromAddress(m_address);
    p.anredeKopf = wAnredeKopf->text();
    p.titel = wTitel->text();
    p.vorname = wVorname->text();
    p.name = wName->text();
    p.name2 = wName2->text();
    p.zusatz = wZusatz->text();
    p.strasse = wStrasse->text();
    p.land = wLand->text();
    p.plz = wPlz->text();
    p.ort = wOrt->text();
    p.staat = wStaat->text();
    p.anredeText = wAnredeText->text();
    p.anmerkung1 = wAnmerkung1->text();
    p.anmerkung2 = wAnmerkung2->text();
    p.betreff = wBetreff->currentText();
    p.bezug = wBezug->currentText();
    return p;
}

LetterRules::InsertOptions Tfrm_winword::options() const
{
    // The values are matched by position: the cursor flag first, then the other fields, as
    // setOptions() names them. Both are bool, so a swap would compile and exchange the two
    // options.
    return {ckCursor->isChecked(), ckOtherFields->isChecked()};
}

void Tfrm_winword::setOptions(const LetterRules::InsertOptions &options)
{
    ckCursor->setChecked(options.cursorToEnd);
    ckOtherFields->setChecked(options.otherFields);
}

// Starting a running timer restarts it. With changes at 0, 40 and 90 ms, TimerTimer() runs once,
// at about 190 ms.
void Tfrm_winword::wBoxChange() { m_timer.start(); }

// Expands the placeholders in one list box. Setting the expanded text reports a change again and
// starts the timer once more; that later run ends at the comparison when nothing is left to
// expand. Without the comparison the timer would keep restarting itself.
void Tfrm_winword::TimerTimer()
{
    // The focus tells which box is meant, as both share one timer and one slot. wBetreff stands
    // for every case in which wBezug has no focus.
    QComboBox *focused = wBezug->hasFocus() ? wBezug : wBetreff;
    const QString text = focused->currentText();
    const QString expanded = LetterRules::expandDates(text, today());
    if (expanded == text)
        return;
    // The caret goes behind the expanded text, so that typing can continue there.
    focused->setEditText(expanded);
    if (focused->lineEdit())
        focused->lineEdit()->setCursorPosition(int(expanded.size()));
}

// Runs the list editor on the entries of a combo box and takes over the result if it is accepted.
// The editor starts from the entries the box holds now, not from a new read of the file. exec()
// blocks inside the lambda, so the settings stay in this edit call until the editor closes.
void Tfrm_winword::editList(QComboBox *combo, const QString &section, const QString &caption)
{
    m_services.settingsFile().edit([&](IniFile &) {
        Tfrm_Katverw editor(m_services.dialogs(), m_services.help(), this);
        editor.setCaption(caption);
        editor.setSettingsFile(&m_services.settingsFile());
        editor.setSection(section);
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        editor.setEntries(entries);
        // This leaves the lambda and not just the editor, so on cancel the combo box keeps its
        // entries and its text.
        if (editor.exec() != QDialog::Accepted)
            return;
        // The text has to be saved first, since clear() empties the edit line and addItems selects
        // the first new entry. Dropping the selection and restoring the text leaves what the user
        // had typed, even if the new list lacks it.
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(editor.entries());
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    });
}

void Tfrm_winword::bnBetreffClick()
{
    // The section has to be the one the constructor reads the subjects from.
    editList(wBetreff, QStringLiteral("Betreff_Liste"), QStringLiteral("Betreff-Liste verwalten..."));
}

void Tfrm_winword::bnBezugClick()
{
    // As with the subjects, the section matches the one read in the constructor.
    editList(wBezug, QStringLiteral("Bezug_Liste"), QStringLiteral("Bezug-Liste verwalten..."));
}

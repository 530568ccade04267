/*
 * Turns addresses into clipboard text by way of an editable pattern. Choosing a scheme loads its
 * pattern into memMuster, the preview combines that text with the chosen addresses into
 * memErgebnis, and OK copies memErgebnis. The result is rebuilt only by a scheme choice or the
 * preview button, not while the pattern is edited or the check box is ticked. Pattern edits reach
 * storage only through the save button.
 */
#include "letters/gui/Tf_Ablage.h"

#include "data/AddressView.h"
#include "data/AddressBook.h"
#include "letters/CopyPattern.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int kHelpContext = 3333;

} // namespace

// The list, the message dialogs and the help viewer are kept as references, the last one inside
// the help button's lambda, so all three must outlive the dialog.
Tf_Ablage::Tf_Ablage(const AddressView &list, const QString &programDirectory,
                     Dialogs &dialogs, HelpViewer &help, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
    , m_programDirectory(programDirectory)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("f_Ablage"));
    setWindowTitle(QStringLiteral("In Zwischenablage kopieren..."));

    auto *lbSchema = new QLabel(QStringLiteral("&Kopierschema"), this);
    cbSchema = new QComboBox(this);
    cbSchema->setObjectName(QStringLiteral("cbSchema"));
    // Entries are added in scheme order, so the combo box index doubles as the scheme number for
    // load and save.
    for (int scheme = 0; scheme < CopyPattern::kSchemeCount; ++scheme)
        cbSchema->addItem(CopyPattern::schemeName(scheme));
    lbSchema->setBuddy(cbSchema);

    auto *lbMuster = new QLabel(QStringLiteral("&Muster"), this);
    memMuster = new QPlainTextEdit(this);
    memMuster->setObjectName(QStringLiteral("memMuster"));
    memMuster->setLineWrapMode(QPlainTextEdit::NoWrap);
    lbMuster->setBuddy(memMuster);

    bnSpeichern = new QToolButton(this);
    bnSpeichern->setObjectName(QStringLiteral("bnSpeichern"));
    bnSpeichern->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The hint's short part, as the toolbar shows its own.
    bnSpeichern->setToolTip(QStringLiteral(" Änderungen speichern..."));
    bnSpeichern->setAccessibleName(QStringLiteral("Änderungen speichern..."));

    bnVorschau = FormButton(this, "bnVorschau", QStringLiteral("&Vorschau"));

    auto *lbErgebnis = new QLabel(QStringLiteral("&Ergebnis"), this);
    memErgebnis = new QPlainTextEdit(this);
    memErgebnis->setObjectName(QStringLiteral("memErgebnis"));
    memErgebnis->setLineWrapMode(QPlainTextEdit::NoWrap);
    lbErgebnis->setBuddy(memErgebnis);

    chkMarkiert = new QCheckBox(QStringLiteral("Alle markierten"), this);
    chkMarkiert->setObjectName(QStringLiteral("chkMarkiert"));

    bnOk = FormButton(this, "bnOk", QStringLiteral("&Ok"));
    bnOk->setDefault(true);
    bnAbbrechen = FormButton(this, "bnAbbrechen", QStringLiteral("&Abbrechen"));
    bnHilfe = FormButton(this, "bnHilfe", QStringLiteral("&Hilfe"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(lbSchema, 0, 0);
    grid->addWidget(cbSchema, 0, 1);
    grid->addWidget(bnSpeichern, 0, 2, Qt::AlignRight);
    grid->addWidget(lbMuster, 1, 0, 1, 3);
    grid->addWidget(memMuster, 2, 0, 1, 3);
    grid->addWidget(bnVorschau, 3, 0);
    grid->addWidget(chkMarkiert, 3, 1);
    grid->addWidget(lbErgebnis, 4, 0, 1, 3);
    grid->addWidget(memErgebnis, 5, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOk);
    buttons->addWidget(bnAbbrechen);
    buttons->addWidget(bnHilfe);
    grid->addLayout(buttons, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(440, 460);

    // activated fires only on a user's choice, not on setCurrentIndex, which is why the
    // constructor calls cbSchemaChange itself. It also fires when the same entry is picked again,
    // which reloads the stored pattern over unsaved edits.
    connect(cbSchema, &QComboBox::activated, this, &Tf_Ablage::cbSchemaChange);
    connect(bnSpeichern, &QToolButton::clicked, this, &Tf_Ablage::bnSpeichernClick);
    connect(bnVorschau, &QPushButton::clicked, this, &Tf_Ablage::bnVorschauClick);
    connect(bnOk, &QPushButton::clicked, this, &Tf_Ablage::bnOkClick);
    connect(bnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnHilfe, &QPushButton::clicked, this, [&help] { help.showContext(kHelpContext); });

    cbSchema->setCurrentIndex(0);
    // Must come last, since it fills memMuster and, through the preview, reads chkMarkiert and
    // writes memErgebnis.
    cbSchemaChange();
}

void Tf_Ablage::cbSchemaChange()
{
    const QStringList lines = CopyPattern::load(m_programDirectory, cbSchema->currentIndex());
    memMuster->setPlainText(lines.join(QLatin1Char('\n')));
    bnVorschauClick();
}

// Saves the text under the scheme selected at the moment. A failure is reported and the dialog
// stays open with the edits intact.
void Tf_Ablage::bnSpeichernClick()
{
    const Outcome saved =
        CopyPattern::save(m_programDirectory, cbSchema->currentIndex(), patternLines());
    if (!saved)
        m_dialogs.error(saved.message());
}

void Tf_Ablage::bnVorschauClick()
{
    memErgebnis->setPlainText(CopyPattern::result(patternLines(), chosenAddresses()));
}

// Copies the result field as it stands, including changes typed into it, without building it
// again.
void Tf_Ablage::bnOkClick()
{
    QApplication::clipboard()->setText(memErgebnis->toPlainText());
    accept();
}

// Without the check mark this gives the current address, or nothing when there is none. With it,
// three names of which the second is marked give one address. The pointers refer to records of the
// list and are not owned by the caller.
std::vector<const TAdresse *> Tf_Ablage::chosenAddresses() const
{
    std::vector<const TAdresse *> chosen;
    if (!chkMarkiert->isChecked()) {
        if (const TAdresse *current = m_list.current())
            chosen.push_back(current);
        return chosen;
    }
    const TMyStrList &names = m_list.names();
    for (int i = 0; i < names.count(); ++i) {
        const TAdresse &address = m_list.record(names.objects(i));
        // A list of one entry is copied even when it is not marked.
        if (address.Marked || names.count() == 1)
            chosen.push_back(&address);
    }
    return chosen;
}

QStringList Tf_Ablage::patternLines() const
{
    const QString text = memMuster->toPlainText();
    // Splitting an empty text would give one empty line, so that case returns no lines at all.
    // Empty lines elsewhere are kept: "A\n\nB" gives three lines and "A\n" gives two.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

/*
 * Collects server, user and password and turns them into the URL of one address book. The form
 * starts with the address book box disabled; OK searches the server, and the enabled box then
 * records that a search found several books, so the next OK takes the choice instead of searching.
 * The settings copy changes along the way, so a caller should read it only after the dialog was
 * accepted.
 */
#include "sync/gui/Tf_Abgleich.h"

#include "platform/gui/Dialogs.h"
#include "sync/SyncEngine.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Works on a copy of the settings, so a cancelled dialog leaves those of the caller untouched. The
// password box starts empty.
Tf_Abgleich::Tf_Abgleich(Dialogs &dialogs, const SyncSettings &settings, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_settings(settings)
{
    setObjectName(QStringLiteral("Tf_Abgleich"));
    setWindowTitle(QStringLiteral("Abgleich einrichten"));
    txtServer = new QLineEdit(settings.server, this);
    txtServer->setObjectName(QStringLiteral("txtServer"));
    txtServer->setPlaceholderText(QStringLiteral("https://cloud.example.org/"));
    txtBenutzer = new QLineEdit(settings.user, this);
    txtBenutzer->setObjectName(QStringLiteral("txtBenutzer"));
    txtKennwort = new QLineEdit(this);
    txtKennwort->setObjectName(QStringLiteral("txtKennwort"));
    txtKennwort->setEchoMode(QLineEdit::Password);
    cmbAdressbuch = new QComboBox(this);
    cmbAdressbuch->setObjectName(QStringLiteral("cmbAdressbuch"));
    cmbAdressbuch->setEnabled(false);

    // Created without a parent; addLayout below passes it to the layout of the dialog, which then
    // owns it.
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Server:"), txtServer);
    form->addRow(QStringLiteral("&Benutzername:"), txtBenutzer);
    form->addRow(QStringLiteral("&Kennwort:"), txtKennwort);
    form->addRow(QStringLiteral("&Adressbuch:"), cmbAdressbuch);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("bnOk"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { bnOkClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString Tf_Abgleich::password() const { return txtKennwort->text(); }

void Tf_Abgleich::bnOkClick()
{
    if (cmbAdressbuch->isEnabled() && cmbAdressbuch->currentIndex() >= 0) {
        m_settings.addressBook = cmbAdressbuch->currentData().toString();
        accept();
        return;
    }
    QString server = txtServer->text().trimmed();
    if (!server.contains(QStringLiteral("://")))
        server.prepend(QStringLiteral("https://"));
    if (!server.endsWith(u'/'))
        server += u'/';
    m_settings.server = server;
    m_settings.user = txtBenutzer->text().trimmed();
    // The second pass serves a certificate accepted in the first: it builds a new client with that
    // fingerprint. The question is tied to attempt 0, so it comes at most once per click.
    for (int attempt = 0; attempt < 2; ++attempt) {
        DavClient client({QUrl(server), m_settings.user, password(), m_settings.certificate});
        QString error;
        const std::vector<DavAddressBook> books = SyncEngine(client).discover(error);
        if (books.size() == 1) {
            m_settings.addressBook = books.front().url.toString();
            accept();
            return;
        }
        // Each item carries its URL as data, which the next OK reads back. The box is cleared
        // first so that a repeated search does not add to old items.
        if (!books.empty()) {
            cmbAdressbuch->clear();
            for (const DavAddressBook &b : books)
                cmbAdressbuch->addItem(b.name, b.url.toString());
            cmbAdressbuch->setEnabled(true);
            m_dialogs.inform(QStringLiteral("Auf dem Server gibt es mehrere Adressbücher. "
                                            "Bitte wählen Sie eines aus."));
            return;
        }
        // A certificate the system does not trust is taken only when the
        // user accepts it, for this server.
        const qsizetype at = error.indexOf(QStringLiteral("SHA-256: "));
        if (attempt == 0 && at >= 0
            && m_dialogs.askYesNo(error + QStringLiteral("\n\nWollen Sie diesem Zertifikat für diesen "
                                                         "Server dennoch vertrauen?"),
                                  0, Dialogs::Icon::Warning)) {
            // Skips the 9 characters of "SHA-256: " and stops before the first closing bracket:
            // "(SHA-256: AB:CD)" gives "AB:CD".
            m_settings.certificate = error.mid(at + 9).section(u')', 0, 0);
            continue;
        }
        // Also reached when the certificate was declined. The dialog stays open, so the entries
        // can be corrected.
        m_dialogs.error(error);
        return;
    }
}

/*
 * Lets the user pick a template file and reports the pick as a path plus a verb. The constructor
 * fills the list from the directory, and the first showEvent moves the selection to the template
 * used last. The buttons set m_verb before accept(), so after an accepted exec the caller reads
 * verb() and chosenFile() together. Accepting without a selection is possible and gives an empty
 * path, which the caller has to check.
 */
#include "letters/gui/Tf_Vorlage.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "platform/SettingsFile.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/WindowGeometry.h"
#include "shell/AppServices.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tf_Vorlage::Tf_Vorlage(AppServices &services, const QString &directory, bool serialLetter,
                       QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_directory(directory)
{
    setObjectName(QStringLiteral("Tf_Vorlage"));
    setWindowTitle(serialLetter ? QStringLiteral("Neuer Serienbrief...")
                                : QStringLiteral("Neuer Brief..."));
    setSizeGripEnabled(true);

    // Lower case is for display only. m_directory keeps the original spelling, which matters on
    // case-sensitive file systems.
    auto *pnPath = new QLabel(QStringLiteral(" Vorlagen in: ") + directory.toLower(), this);
    pnPath->setObjectName(QStringLiteral("pnPath"));
    pnPath->setAutoFillBackground(true);
    pnPath->setStyleSheet(QStringLiteral("background: #c0c0c0"));
    lbFiles = new QListWidget(this);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbFiles->addItems(templateFiles(directory));
    // This preselection lasts only until the dialog is first shown, when showEvent replaces it.
    if (lbFiles->count() > 0)
        lbFiles->setCurrentRow(0);
    auto *hint = new QLabel(QStringLiteral("Bitte wählen Sie eine Vorlage für das neue Dokument "
                                           "und bestätigen Sie anschließend mit OK."),
                            this);
    hint->setWordWrap(true);

    auto *bnOk = FormButton(this, "bnOk", QStringLiteral("&OK"));
    bnOk->setDefault(true);
    auto *bnCancel = FormButton(this, "bnCancel", QStringLiteral("Abbrechen"));
    auto *bnEdit = FormButton(this, "bnEdit", QStringLiteral("Vorlage bearbeiten"));
    auto *bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bnOk, bnCancel, bnEdit, bnHelp})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnPath);
    layout->addWidget(lbFiles);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(bnOk, &QPushButton::clicked, this, &Tf_Vorlage::bnOkClick);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnEdit, &QPushButton::clicked, this, &Tf_Vorlage::bnEditClick);
    connect(bnHelp, &QPushButton::clicked, this, [this] { m_services.help().showContext(3339); });
    connect(lbFiles, &QListWidget::itemDoubleClicked, this, &Tf_Vorlage::lbFilesDoubleClick);

    services.settingsFile().read([this](const IniFile &ini) {
        if (const auto placement = Settings::RestoreWindowPos(ini, QStringLiteral("Vorlagen"),
                                                              screenSizeOf(this)))
            applyPlacement(*placement, this, true);
    });
}

// QDir matches name filters without regard to case, so "Brief.OTT" is found too. "*.dot" does not
// cover "x.dotx", hence the third pattern. Subdirectories are not searched.
QStringList Tf_Vorlage::templateFiles(const QString &directory)
{
    QDir dir(directory);
    return dir.entryList({QStringLiteral("*.ott"), QStringLiteral("*.dot"),
                          QStringLiteral("*.dotx")},
                         QDir::Files | QDir::Readable,
                         QDir::Name | QDir::IgnoreCase);
}

// An item can be current without being selected, so both are required. Otherwise the path is
// empty, which LetterCommands::newLetter treats like a cancelled dialog.
QString Tf_Vorlage::chosenFile() const
{
    QListWidgetItem *item = lbFiles->currentItem();
    return item && item->isSelected() ? QDir(m_directory).filePath(item->text()) : QString();
}

void Tf_Vorlage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events can come more than once in a dialog's life. Without this guard, a later one
    // would throw away the user's selection.
    if (m_shown)
        return;
    m_shown = true;
    const QString last = m_services.settingsFile().read([](const IniFile &ini) {
        return ini.readString(QStringLiteral("Vorlagen"), QStringLiteral("Lastfile"));
    });
    // MatchFixedString compares the whole name and ignores case: a stored "brief.ott" finds
    // "Brief.ott" but not "Brief2.ott".
    const QList<QListWidgetItem *> found = lbFiles->findItems(last, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        lbFiles->setCurrentItem(found.first());
    } else {
        // When the remembered template is no longer in the list, nothing is selected, so the user
        // has to choose deliberately.
        lbFiles->clearSelection();
        lbFiles->setCurrentRow(-1);
    }
}

// Remembers the template for the next showEvent, but only if one is selected; the dialog is
// accepted either way.
void Tf_Vorlage::bnOkClick()
{
    if (QListWidgetItem *item = lbFiles->currentItem(); item && item->isSelected()) {
        m_services.settingsFile().edit([item](IniFile &ini) {
            ini.writeString(QStringLiteral("Vorlagen"), QStringLiteral("Lastfile"), item->text());
        });
    }
    m_verb = Verb::New;
    accept();
}

void Tf_Vorlage::lbFilesDoubleClick(QListWidgetItem *item)
{
    // Made current first, because chosenFile() reads the current item.
    lbFiles->setCurrentItem(item);
    m_verb = Verb::New;
    accept();
}

// Verb::Open makes newLetter open the template itself for editing instead of a new document based
// on it.
void Tf_Vorlage::bnEditClick()
{
    m_verb = Verb::Open;
    accept();
}

// Runs for OK and cancel alike. The placement is taken before QDialog::done hides the window.
void Tf_Vorlage::done(int result)
{
    m_services.settingsFile().edit([this](IniFile &ini) {
        Settings::SaveWindowPos(ini, QStringLiteral("Vorlagen"), placementOf(this));
    });
    QDialog::done(result);
}

/*
 * Steers a running mail merge from a small floating window. Each button passes its action to the
 * MailMerge and then refreshes the position text from it, so the merge alone holds the position.
 * Printing runs inside bnPrintClick; meanwhile the dialog filters the whole application's events
 * to catch Escape, and m_escape carries the key press from eventFilter to the callback that may
 * stop the run. The window position is read in the constructor and stored in done().
 */
#include "letters/gui/Tf_Serie.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "letters/LetterRules.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/Printers.h"
#include "platform/gui/WindowGeometry.h"
#include "shell/AppServices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps references to services and merge, so both must outlive the dialog.
Tf_Serie::Tf_Serie(AppServices &services, MailMerge &merge, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_services(services)
    , m_merge(merge)
{
    setObjectName(QStringLiteral("Tf_Serie"));
    setWindowTitle(QStringLiteral("SB-Manager"));

    const auto button = [this](const char *name, const QString &text, const QString &hint) {
        QPushButton *b = FormButton(this, name, text);
        b->setToolTip(hint.trimmed());
        // Push buttons in a QDialog are auto-default, so without this the Enter key could trigger
        // one of them, such as printing.
        b->setAutoDefault(false);
        return b;
    };
    auto *bnFirst = button("bnFirst", QStringLiteral("I<"), QStringLiteral(" Zum ersten Adressaten "));
    auto *bnPrev = button("bnPrev", QStringLiteral("<"), QStringLiteral(" Vorheriger Adressat "));
    auto *bnNext = button("bnNext", QStringLiteral(">"), QStringLiteral(" Nächster Adressat "));
    auto *bnLast = button("bnLast", QStringLiteral(">I"), QStringLiteral(" Zum letzten Adressaten "));
    auto *bnPrint = button("bnPrint", QStringLiteral("Drucken"), QStringLiteral(" Alle Drucken "));
    auto *bnSize = button("bnSize", QStringLiteral("+/-"),
                          QStringLiteral(" Fenster vergrößern oder verkleinern "));
    auto *bnHelp = button("bnHelp", QStringLiteral("?"), QStringLiteral(" Hilfe anzeigen "));
    lbPosition = new QLabel(this);
    lbPosition->setObjectName(QStringLiteral("lbPosition"));

    auto *row = new QHBoxLayout;
    for (QPushButton *b : {bnFirst, bnPrev, bnNext, bnLast, bnPrint, bnSize, bnHelp})
        row->addWidget(b);

    pnLower = new QWidget(this);
    pnLower->setObjectName(QStringLiteral("pnLower"));
    lbFields = new QListWidget(pnLower);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    lbFields->addItems(LetterRules::mergeFieldNames());
    // Created as a child of the dialog, but the layout installed on pnLower takes it over, so it
    // is hidden and shown along with that panel.
    auto *bnInsert = button("bnInsert", QStringLiteral("Formular-Feld einfügen"),
                            QStringLiteral(" Formular-Feld einfügen"));
    auto *hint = new QLabel(
        QStringLiteral("Bitte in Winword den Cursor an die Stelle setzen, wo ein Feld eingefügt "
                       "werden soll und dann \"Formular-Feld einfügen\" wählen."),
        pnLower);
    hint->setWordWrap(true);
    auto *escape = new QLabel(QStringLiteral("Drucken mit ESC abbrechen!"), pnLower);
    auto *lower = new QVBoxLayout(pnLower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(lbFields);
    lower->addWidget(bnInsert);
    lower->addWidget(hint);
    lower->addWidget(escape);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(lbPosition);
    layout->addWidget(pnLower);
    // Ties the window to its size hint, so it shrinks and grows by itself when pnLower is hidden
    // or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    pnLower->hide();

    connect(bnFirst, &QPushButton::clicked, this, &Tf_Serie::bnFirstClick);
    connect(bnPrev, &QPushButton::clicked, this, &Tf_Serie::bnPrevClick);
    connect(bnNext, &QPushButton::clicked, this, &Tf_Serie::bnNextClick);
    connect(bnLast, &QPushButton::clicked, this, &Tf_Serie::bnLastClick);
    connect(bnPrint, &QPushButton::clicked, this, &Tf_Serie::bnPrintClick);
    connect(bnSize, &QPushButton::clicked, this, &Tf_Serie::bnSizeClick);
    connect(bnInsert, &QPushButton::clicked, this, &Tf_Serie::bnInsertClick);
    connect(bnHelp, &QPushButton::clicked, this, [this] { m_services.help().showContext(3340); });

    services.settingsFile().read([this](const IniFile &ini) {
        if (const auto placement = Settings::RestoreWindowPos(ini, QStringLiteral("Serie"),
                                                              screenSizeOf(this)))
            move(placement->left, placement->top);
    });
    showPosition();
}

// isHidden reflects the explicit hide() and is therefore right even before the dialog is on
// screen, when isVisible would be false for every child.
bool Tf_Serie::compact() const { return pnLower->isHidden(); }

void Tf_Serie::showPosition() { lbPosition->setText(m_merge.positionText()); }

void Tf_Serie::bnFirstClick() { m_merge.first(); showPosition(); }
void Tf_Serie::bnPrevClick() { m_merge.previous(); showPosition(); }
void Tf_Serie::bnNextClick() { m_merge.next(); showPosition(); }
void Tf_Serie::bnLastClick() { m_merge.last(); showPosition(); }
// Toggles the panel: while it is hidden, compact() is true and setVisible(true) shows it, and the
// other way round.
void Tf_Serie::bnSizeClick() { pnLower->setVisible(compact()); }

void Tf_Serie::bnInsertClick()
{
    // With no field selected there is no current item, and the click does nothing.
    if (QListWidgetItem *item = lbFields->currentItem()) {
        m_merge.insertField(item->text());
        showPosition();
    }
}

// Fills either pdfFile or printer in the target, depending on whether the current printer is the
// PDF entry. Cancelling the file dialog leaves the name empty and nothing is printed.
void Tf_Serie::bnPrintClick()
{
    MailMerge::Target target;
    Printers &printers = m_services.printers();
    if (printers.current() == Printers::pdfPrinterName()) {
        target.pdfFile = m_services.dialogs().saveFileName(
            QStringLiteral("Serienbrief als PDF-Datei speichern"), QString(),
            QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"));
        if (target.pdfFile.isEmpty())
            return;
    } else {
        target.printer = printers.current();
    }
    m_escape = false;
    // Installed on the application so that Escape is caught whichever of its widgets has the
    // focus.
    qApp->installEventFilter(this);
    m_merge.printAll(target, [this] {
        // printAll keeps the GUI thread busy, so key presses reach eventFilter only if pending
        // events are processed here.
        QApplication::processEvents();
        if (!m_escape)
            return false;
        // Cleared before the question, so one key press asks once. Answering no lets printing go
        // on until Escape is pressed again.
        m_escape = false;
        return m_services.dialogs().askYesNo(QStringLiteral("Druck abbrechen?"));
    });
    qApp->removeEventFilter(this);
    showPosition();
}

// Runs only while bnPrintClick has the filter installed. Returning true swallows the key, which
// would otherwise close this dialog in the middle of printing; other events go on as usual.
bool Tf_Serie::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_escape = true;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting, rejecting and closing the window all end here, so the position is stored in each
// case.
void Tf_Serie::done(int result)
{
    m_services.settingsFile().edit([this](IniFile &ini) {
        Settings::SaveWindowPos(ini, QStringLiteral("Serie"), placementOf(this));
    });
    QDialog::done(result);
}

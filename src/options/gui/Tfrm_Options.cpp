/*
 * Builds the options dialog: a tree of page names on the left picks one page of a stacked widget
 * on the right. The constructor creates the controls and connections and then loads the stored
 * values, so the controls hold the working copy while the dialog is open. "&Ok" carries that copy
 * back into the shared settings object and closes, and cancelling drops it. Two things ignore this
 * rule: the autostart switch acts and is saved on the click itself, and the last shown page is
 * recorded however the dialog closes. The Winword version lives in a second ini file that is read
 * and saved separately. Tree, stack and help lookup are tied together by the page captions and
 * their order.
 */
#include "options/gui/Tfrm_Options.h"

#include "data/FileNames.h"
#include "data/IniFile.h"
#include "options/ReminderAutostart.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// These captions are more than display text: they label the tree, name the page widgets, key the
// help table and are stored as "LastOption". Changing one means that a value stored under the old
// caption no longer finds its page.
const QString kAllgemein = QStringLiteral("Allgemein");
const QString kDaten = QStringLiteral("Datenverzeichnis");
const QString kCd = QStringLiteral("CD-Adressen");
const QString kMail = QStringLiteral("e-Mail");
const QString kPruefung = QStringLiteral("Eingabeüberprüfung");
const QString kEtiketten = QStringLiteral("Etiketten");
const QString kErinnerung = QStringLiteral("Erinnerung");
const QString kInternet = QStringLiteral("Internet");
const QString kKalender = QStringLiteral("Kalender");
const QString kListen = QStringLiteral("Listen");
const QString kStart = QStringLiteral("Programmstart");
const QString kText = QStringLiteral("Textverarbeitung");

// Caption and pattern alternate, separated by "|", so this string describes two filters: programs
// and all files.
const QString kProgramFilter = QStringLiteral("EXE-Dateien|*.EXE|Alle Dateien|*.*");
const QString kFolderCaption = QStringLiteral("Wählen Sie ein Verzeichnis aus:");
// Real text rather than a grey hint: it is put into the sender field when no sender is stored, and
// "&Ok" then writes it to the settings like typed text.
const QString kDefaultSender = QStringLiteral("Bitte hier Absender eingeben...");

// Used for literals with umlauts and for long ones split over several lines, which the compiler
// joins before the call. The source has to stay UTF-8, or the umlauts come out wrong.
QString s(const char *text) { return QString::fromUtf8(text); }

// Word wrap lets a long explanation follow the width of its page instead of forcing the dialog
// wider. The bold variant changes a copy of the label's font, because font() gives read-only
// access.
QLabel *note(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// Hands the widget back with its own type, so one expression in the constructor can create a
// control, name it, assign it to its member and add it to a layout.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QCheckBox(caption, parent), name);
}

// Several pages share a help context, for example e-Mail and Internet both give 700. A caption
// that is not in the table, including an empty one, gives 0.
int helpContextOf(const QString &page)
{
    // Built on the first call and kept for later ones. A new page needs an entry here as well as
    // in pageNames().
    static const QHash<QString, int> contexts = {
        {kAllgemein, 995}, {kDaten, 995}, {kText, 100}, {kCd, 900}, {kKalender, 907},
        {kStart, 2001}, {kPruefung, 2002}, {kErinnerung, 2003}, {kMail, 700}, {kInternet, 700},
        {kEtiketten, 999}, {kListen, 999}};
    return contexts.value(page, 0);
}

// LibreOffice keeps the user's templates here; the word processor of every
// version button is the same one.
QString wordProcessorTemplates()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as if it were unset, as the XDG rules require. With
    // neither a usable variable nor an own setting, a home of "/home/x" gives "/home/x/.config".
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    const QString dir = config + QStringLiteral("/libreoffice/4/user/template");
    // Empty means that the folder does not exist, and rbClick() then leaves the path field alone.
    return QFileInfo(dir).isDir() ? dir : QString();
}

} // namespace

// The order is binding: the position of a name here is the index of its page in nb1. The addPage()
// calls in the constructor follow the same order, so kMail at position 3 is the fourth page added.
// Inserting a page in one place only would show the wrong page for the captions after it.
QStringList Tfrm_Options::pageNames()
{
    return {kAllgemein, kDaten, kCd, kMail, kPruefung, kEtiketten,
            kErinnerung, kInternet, kKalender, kListen, kStart, kText};
}

Tfrm_Options::Tfrm_Options(const Context &context, IniFile &settings, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frm_Options"));
    setWindowTitle(QStringLiteral("Optionen..."));

    TreeView1 = named(new QTreeWidget(this), "TreeView1");
    TreeView1->setHeaderLabel(QStringLiteral("  Register "));
    TreeView1->setRootIsDecorated(false);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setMouseTracking(true);
    TreeView1->setFixedWidth(150);
    nb1 = named(new QStackedWidget(this), "nb1");
    // Passing the tree as parent appends the item and makes the tree its owner, so the rows appear
    // in the order of pageNames().
    for (const QString &name : pageNames())
        new QTreeWidgetItem(TreeView1, QStringList{name});

    // ---- Allgemein
    {
        // Each page is built in its own block, so the short names for page and layout can be used
        // again for the next one.
        QWidget *page = addPage(kAllgemein);
        auto *v = new QVBoxLayout(page);
        v->addWidget(note(QStringLiteral("Unterstützende Informationen"), page, true));
        v->addWidget(cbInfo = check(page, "cbInfo", QStringLiteral("Quickinfo anzeigen")));
        // "&&" in a button caption draws one ampersand. A single one would mark the following
        // character as a keyboard shortcut.
        v->addWidget(chkTips = check(page, "chkTips",
                                     QStringLiteral("Tips && Tricks-Fenster bei Programmstart anzeigen")));
        v->addWidget(note(s("Quickinfo zeigt in einem kleinen gelben Fenster z.B. die Bedeutung eines "
                            "Schalters an, Tips && Tricks blendet beim Start des Programmes ein Fenster "
                            "mit nützlichen Tips ein. "),
                          page));
        v->addWidget(note(s("Schriftart für Textfelder der Eingabemasken und Suchliste"), page, true));
        v->addWidget(cbFontSizeBig = check(page, "cbFontSizeBig", s("Große Schriftart benutzen")));
        v->addWidget(cbFontBold = check(page, "cbFontBold", QStringLiteral("Schriftart Fett")));
        v->addWidget(note(s("Hier können Sie die Darstellung der Texte den Vorgaben Ihrer "
                            "Bildschirmeinstellungen anpassen."),
                          page));
        v->addStretch();
    }
    // ---- Datenverzeichnis
    {
        QWidget *page = addPage(kDaten);
        auto *g = new QGridLayout(page);
        g->addWidget(note(kDaten, page, true), 0, 0, 1, 2);
        g->addWidget(edPath = named(new QLineEdit(page), "edPath"), 1, 0);
        g->addWidget(Button3 = FormButton(page, "Button3", QStringLiteral("Suchen...")), 1, 1);
        g->addWidget(note(s("Geben Sie hier bei Bedarf den Namen des Verzeichnisses an, in dem die "
                            "Adressendatei \"VLD20.HDB\" gespeichert werden soll. Wenn Sie hier keine "
                            "Angabe machen, werden Ihre Adressen im Programmverzeichnis von Velunda! "
                            "gespeichert."),
                          page), 2, 0, 1, 2);
        g->addWidget(note(s("Mit dem Schalter \"Suchen\" können Sie ein Verzeichnis suchen."), page), 3, 0, 1, 2);
        g->setRowStretch(4, 1);
        // The field to fill is passed along, so one helper serves this page and the template
        // folder on the Textverarbeitung page.
        connect(Button3, &QPushButton::clicked, this, [this] { browseFolder(edPath); });
    }
    // ---- CD-Adressen
    {
        QWidget *page = addPage(kCd);
        auto *g = new QGridLayout(page);
        g->addWidget(note(QStringLiteral("CD-Adressensammlung"), page, true), 0, 0, 1, 2);
        g->addWidget(note(s("Bitte bestimmen Sie die von Ihnen benutze CD-Adressensammlung. Neue "
                            "Einträge fügen Sie mit dem Schalter \"Suchen\"  hinzu."),
                          page), 1, 0, 1, 2);
        g->addWidget(cdName = named(new QComboBox(page), "cdName"), 2, 0);
        g->addWidget(Button1 = FormButton(page, "Button1", QStringLiteral("Suchen...")), 2, 1);
        auto *row = new QHBoxLayout;
        // A check box does not wrap its caption, so the box stays empty and a wrapping label
        // stands beside it. The event filter installed below makes a click on that label switch
        // the box.
        row->addWidget(chkAuto = check(page, "chkAuto", QString()));
        row->addWidget(Label5 = named(note(s("Nach Aufruf der Zwischenablagefunktion des "
                                             "CD-Adressenprogrammes automatisch zu Velunda! wechseln."),
                                           page), "Label5"), 1);
        g->addLayout(row, 3, 0, 1, 2);
        g->setRowStretch(4, 1);
        Label5->installEventFilter(this);
        connect(Button1, &QPushButton::clicked, this, &Tfrm_Options::Button1Click);
    }
    // ---- e-Mail
    {
        QWidget *page = addPage(kMail);
        auto *g = new QGridLayout(page);
        g->addWidget(note(QStringLiteral("Programm, das die MS-e-Mail Nachrichten bearbeitet"), page, true), 0, 0, 1, 2);
        g->addWidget(note(s("Bitte geben Sie hier den Namen der Exe-Datei an. Wenn Sie z.B. das Programm "
                            "\"Echange\" von Microsoft benutzen, müssen Sie hier nach \"Exchng32.exe\" "
                            "suchen."),
                          page), 1, 0, 1, 2);
        g->addWidget(edMailProg = named(new QLineEdit(page), "edMailProg"), 2, 0);
        g->addWidget(bnSearch = FormButton(page, "bnSearch", QStringLiteral("Suchen...")), 2, 1);
        g->addWidget(note(QStringLiteral("Name des Mail-Profils (Standard: MS Exchange-Einstellungen)"), page), 3, 0, 1, 2);
        g->addWidget(txtProfil = named(new QComboBox(page), "txtProfil"), 4, 0, 1, 2);
        // Must be editable before the settings are read: setCurrentText() on a fixed list picks
        // only an existing entry, while here a profile name outside the three suggestions has to
        // be shown too.
        txtProfil->setEditable(true);
        txtProfil->addItems({QStringLiteral("MS Exchange-Einstellungen"),
                             QStringLiteral("MS Outlook-Express-Einstellungen"),
                             QStringLiteral("MS Outlook-Einstellungen")});
        g->addWidget(cbEditorIntern = check(page, "cbEditorIntern",
                                            QStringLiteral("Den e-Mail Editor von Velunda! verwenden")), 5, 0, 1, 2);
        auto *row = new QHBoxLayout;
        // Same pairing as on the CD page: an empty box with a clickable, wrapping label, here
        // Label20 for cb_LOGON.
        row->addWidget(cb_LOGON = check(page, "cb_LOGON", QString()));
        row->addWidget(Label20 = named(note(s("Vor Übersendung der Mail in den Postausgang den "
                                              "Anmelde-Dialog anzeigen"),
                                            page), "Label20"), 1);
        g->addLayout(row, 6, 0, 1, 2);
        g->setRowStretch(7, 1);
        Label20->installEventFilter(this);
        connect(bnSearch, &QPushButton::clicked, this, [this] { browseProgram(edMailProg); });
    }
    // ---- Eingabeüberprüfung
    {
        QWidget *page = addPage(kPruefung);
        auto *v = new QVBoxLayout(page);
        v->addWidget(note(s("Hier können Sie beim Anlegen von neuen Adressen überprüfen lassen, ob diese "
                            "nicht vollständig oder doppelt sind."),
                          page));
        v->addWidget(cbFulAdress = check(page, "cbFulAdress", s("Vollständigkeit der Anschrift")));
        v->addWidget(cbDoublette = check(page, "cbDoublette", s("Auf doppelte Adressen prüfen")));
        v->addStretch();
    }
    // ---- Etiketten
    {
        QWidget *page = addPage(kEtiketten);
        auto *v = new QVBoxLayout(page);
        v->addWidget(note(s("Absenderangabe für Ettikettendruck"), page, true));
        v->addWidget(note(s("Geben Sie hier Name, Straße, PLZ und Ort ein. Diese Informationen können "
                            "beim Etikettendruck in kleiner Schrift über dem Adressaten gedruckt werden."),
                          page));
        v->addWidget(edUserAbsender = named(new QLineEdit(page), "edUserAbsender"));
        v->addWidget(chkAbsender = check(page, "chkAbsender", QStringLiteral("Absenderangabe drucken")));
        v->addWidget(cbPrintZusatz = check(page, "cbPrintZusatz",
                                           s("In Empfängeradresse auch das Feld \"Zusatz\" mit drucken")));
        v->addWidget(cbPrintState = check(page, "cbPrintState",
                                          s("In Empfängeradresse auch das Feld \"Staat\" drucken")));
        v->addWidget(cbPrintEmptyLine = check(page, "cbPrintEmptyLine",
                                              s("Leerzeile zwischen Straße und Ortsangaben")));
        v->addWidget(cbPrintOneLabelStd = check(page, "cbPrintOneLabelStd",
                                                s("Im Drucken-Dialog \"1 Etikette drucken\" als Standard vorsehen")));
        v->addStretch();
    }
    // ---- Erinnerung
    {
        QWidget *page = addPage(kErinnerung);
        auto *g = new QGridLayout(page);
        g->addWidget(chkBirthDay = check(page, "chkBirthDay", QStringLiteral("An Geburtstage erinnern, ")), 0, 0);
        g->addWidget(seDays = named(new QSpinBox(page), "seDays"), 0, 1);
        // Set before the value is loaded, since a new QSpinBox ends at 99 and would cut a stored
        // 200 down to 99.
        seDays->setRange(0, 364);
        // Only the inner text field is locked, so the number is changed by stepping and cannot be
        // typed. Setting the whole spin box read-only would switch off the stepping as well.
        if (auto *box = seDays->findChild<QLineEdit *>())
            box->setReadOnly(true);
        g->addWidget(new QLabel(QStringLiteral("Tage vorher"), page), 0, 2);
        g->addWidget(note(s("Sie können sich bei Programmstart von Velunda! an Geburtstage erinnern "
                            "lassen, wenn Sie hier die entsprechende Checkmarke aktivieren. Ändern Sie "
                            "dann ggfls noch die Anzahl der Tage, die Sie vor dem Ereignis erinnert "
                            "werden möchten."),
                          page), 1, 0, 1, 4);
        g->addWidget(chkWinstart = check(page, "chkWinstart",
                                         QStringLiteral("Erinnerungsfunktion bei jedem Windows-Start aktiv")), 2, 0, 1, 4);
        g->addWidget(note(s("Wenn Sie diese Funktion aktivieren, wird das nur wenige kb große Programm "
                            "\"VldCheck.exe\" bei jedem Start von Windows im Hintergrund geladen. Es "
                            "überprüft, ob Geburtstagserinnerungen anstehen. Ist dies der Fall, wird "
                            "Velunda! automatisch gestartet."),
                          page), 3, 0, 1, 4);
        g->setColumnStretch(3, 1);
        g->setRowStretch(4, 1);
        // clicked() comes from the user alone, not from setChecked(). With toggled(), loading the
        // stored value would already create or remove the autostart entry.
        connect(chkWinstart, &QCheckBox::clicked, this, &Tfrm_Options::chkWinstartClick);
    }
    // ---- Internet
    {
        QWidget *page = addPage(kInternet);
        auto *g = new QGridLayout(page);
        g->addWidget(note(QStringLiteral("Name des WEB-Browsers"), page, true), 0, 0, 1, 2);
        g->addWidget(note(s("Bitte geben Sie hier den Namen der Exe-Datei an. Wenn Sie z.B. das Programm "
                            "\"Internet-Explorer\" von Microsoft benutzen, müssen Sie hier nach "
                            "\"IExplor.exe\" suchen."),
                          page), 1, 0, 1, 2);
        g->addWidget(edBrowser = named(new QLineEdit(page), "edBrowser"), 2, 0);
        g->addWidget(Button2 = FormButton(page, "Button2", QStringLiteral("Suchen...")), 2, 1);
        g->setRowStretch(3, 1);
        connect(Button2, &QPushButton::clicked, this, [this] { browseProgram(edBrowser); });
    }
    // ---- Kalender
    {
        QWidget *page = addPage(kKalender);
        auto *v = new QVBoxLayout(page);
        v->addWidget(note(s("Markieren Sie in dieser Liste, welche der Zusatzfelder Feld1 - Feld8 beim "
                            "Kalenderdruck zusätzlich ausgedruckt werden sollen."),
                          page));
        // Stays empty here; readSettings() fills it, because the entries show the user's own field
        // names.
        v->addWidget(clbFields = named(new QListWidget(page), "clbFields"));
    }
    // ---- Listen
    {
        QWidget *page = addPage(kListen);
        auto *v = new QVBoxLayout(page);
        v->addWidget(note(s("Wählen Sie hier, ob das Feld \"Zusatz\" auch beim Ausdruck der Listen "
                            "berücksichtigt werden soll."),
                          page));
        v->addWidget(cbPrintListzusatz = check(page, "cbPrintListzusatz",
                                               s("Im Standard-Listenausdruck auch das Feld \"Zusatz\" mit drucken")));
        v->addStretch();
    }
    // ---- Programmstart
    {
        QWidget *page = addPage(kStart);
        auto *g = new QGridLayout(page);
        g->addWidget(rbStartKat = named(new QRadioButton(QStringLiteral("Starte Programm mit Kategorie"), page), "rbStartKat"), 0, 0);
        g->addWidget(cboKat = named(new QComboBox(page), "cboKat"), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("oder"), page), 1, 0);
        g->addWidget(rbStartFilter = named(new QRadioButton(QStringLiteral("Starte Programm mit Auswahlfilter"), page), "rbStartFilter"), 2, 0);
        g->addWidget(cboFilter = named(new QComboBox(page), "cboFilter"), 2, 1);
        g->addWidget(cbUseLastKat = check(page, "cbUseLastKat", QStringLiteral("Mit zuletzt benutzter Kategorie starten")), 3, 0, 1, 2);
        g->addWidget(cbLastAdress = check(page, "cbLastAdress", s("Wenn möglich, zuletzt benutzte Adresse anzeigen")), 4, 0, 1, 2);
        g->setRowStretch(5, 1);
        // Makes the two start modes exclude each other, which is why storing the state of
        // rbStartKat alone is enough.
        auto *group = new QButtonGroup(page);
        group->addButton(rbStartKat);
        group->addButton(rbStartFilter);
    }
    // ---- Textverarbeitung
    {
        QWidget *page = addPage(kText);
        auto *g = new QGridLayout(page);
        g->addWidget(note(QStringLiteral("Benutzte Winword-Version"), page, true), 0, 0, 1, 3);
        g->addWidget(note(QStringLiteral("Bitte geben Sie die von Ihnen benutzte Winword-Version für eine "
                                         "korrekte Zusammenarbeit mit Winword an."),
                          page), 1, 0, 1, 3);
        auto *versions = new QHBoxLayout;
        versions->addWidget(rb7 = named(new QRadioButton(QStringLiteral("7.0 / Office 95"), page), "rb7"));
        versions->addWidget(rb8 = named(new QRadioButton(QStringLiteral("8.0 / Offfice 97"), page), "rb8"));
        versions->addWidget(rb9 = named(new QRadioButton(QStringLiteral("9.0 / Offfice 2000"), page), "rb9"));
        g->addLayout(versions, 2, 0, 1, 3);
        g->addWidget(note(QStringLiteral("Vorlagenverzeichnis von Winword"), page, true), 3, 0, 1, 3);
        g->addWidget(txtWinword = named(new QLineEdit(page), "txtWinword"), 4, 0);
        g->addWidget(SpeedButton1 = named(new QToolButton(page), "SpeedButton1"), 4, 1);
        SpeedButton1->setText(QStringLiteral("..."));
        SpeedButton1->setToolTip(QStringLiteral("Verzeichnis suchen"));
        g->addWidget(bnCopy = FormButton(page, "bnCopy", QStringLiteral("Kopieren...")), 4, 2);
        g->addWidget(note(s("Drücken Sie \"Kopieren\" um mitgelieferte Vorlagendateien in das "
                            "Unterverzeichnis \"VLDBrief\" des Vorlagenverzeichnis von Winword zu "
                            "kopieren."),
                          page), 5, 0, 1, 3);
        g->setRowStretch(6, 1);
        connect(SpeedButton1, &QToolButton::clicked, this, [this] { browseFolder(txtWinword); });
        connect(bnCopy, &QPushButton::clicked, this, &Tfrm_Options::bnCopyClick);
        // The three version buttons exclude each other through their common parent page. Because
        // clicked() is used, checking the stored version while loading does not overwrite the
        // stored template path.
        for (QRadioButton *rb : {rb7, rb8, rb9})
            connect(rb, &QRadioButton::clicked, this, [this, rb] { rbClick(rb); });
    }

    bnOK = FormButton(this, "bnOK", QStringLiteral("&Ok"));
    // Enter presses this button unless another button takes the key.
    bnOK->setDefault(true);
    bnCancel = FormButton(this, "bnCancel", QStringLiteral("&Abbrechen"));
    bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(TreeView1, 0, 0);
    grid->addWidget(nb1, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    buttons->addWidget(bnHelp);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // The item can be null when the tree loses its current entry; the page shown before then
    // stays.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showPage(item->text(0));
    });
    connect(bnOK, &QPushButton::clicked, this, &Tfrm_Options::bnOKClick);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnHelp, &QPushButton::clicked, this, &Tfrm_Options::helpClick);

    // Has to come after the controls and the tree connection: it writes into the controls
    // directly, and selecting the stored page brings it to the front only through the handler
    // connected above.
    readSettings();
    resize(620, 400);
}

// The controls are children of the dialog or of its pages, so Qt deletes them with it.
Tfrm_Options::~Tfrm_Options() = default;

// The page index results from the order of the calls, as QStackedWidget appends. The stack owns
// the page; the caller gets it back to put a layout and controls on it.
QWidget *Tfrm_Options::addPage(const QString &caption)
{
    auto *page = new QWidget(nb1);
    page->setObjectName(caption);
    nb1->addWidget(page);
    return page;
}

void Tfrm_Options::showPage(const QString &caption)
{
    // An unknown caption gives -1 and changes nothing, so the stack keeps a valid page.
    const int index = int(pageNames().indexOf(caption));
    if (index >= 0)
        nb1->setCurrentIndex(index);
}

QString Tfrm_Options::shownPage() const
{
    // value() returns an empty string for an index outside the list, for instance -1 from an empty
    // stack, instead of failing.
    return pageNames().value(nb1->currentIndex());
}

// Sees the events of the two labels on which it was installed. It toggles the matching box when a
// mouse button is released and then passes the event on, so the labels keep their normal
// behaviour.
bool Tfrm_Options::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label5)
            chkAuto->toggle();
        else if (watched == Label20)
            cb_LOGON->toggle();
    }
    return QDialog::eventFilter(watched, event);
}

// Meant to run once, at the end of the constructor: it appends to the lists without clearing them,
// so a second call would double the entries. Lists are filled before something is selected in
// them, which is why the print fields and categories come first and their ticks and choice later.
void Tfrm_Options::readSettings()
{
    const IniFile &ini = m_settings;
    // 1. The print fields with the user's own names.
    const QStringList names =
        ini.readString(QStringLiteral("Zusaetze"), QStringLiteral("Fields"),
                       QStringLiteral("Feld1#Feld2#Feld3#Feld4#Feld5#Feld6#Feld7#Feld8"))
            .split(u'#');
    // The stored names are counted from 1 but sit in the list from 0, so "Feld2" takes names[1].
    for (int n = 1; n <= 8; ++n) {
        const QString field = QStringLiteral("Feld%1").arg(n);
        // A stored list with fewer than eight names is filled up with the standard names.
        const QString own = names.value(n - 1, field);
        // An own name follows in brackets: "Telefon" as second name gives "Feld2 (Telefon)", an
        // unchanged one just "Feld2". The space after the field name matters, because the ticking
        // step below uses it to find the end of the name.
        auto *item = new QListWidgetItem(own != field ? field + QStringLiteral(" (") + own + u')' : field,
                                         clbFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The item shows a check box only once it has a check state, so setting it to unchecked is
        // needed and not merely a default.
        item->setCheckState(Qt::Unchecked);
    }
    // 2. The categories of the main window.
    cboKat->addItem(QStringLiteral("*.* Alle"));
    // The entry for all categories was added first and is skipped here, so it appears once and
    // keeps index 0, which serves as the fallback below.
    for (const QString &category : m_context.categories)
        if (category != QStringLiteral("*.* Alle"))
            cboKat->addItem(category);
    // 3. The page shown last.
    const QString last = ini.readString(QStringLiteral("Options"), QStringLiteral("LastOption"), kAllgemein);
    const QList<QTreeWidgetItem *> found = TreeView1->findItems(last, Qt::MatchExactly);
    // Without a match no entry is selected, and the stack stays on its first page, Allgemein.
    if (!found.isEmpty())
        TreeView1->setCurrentItem(found.first());
    else
        TreeView1->setCurrentItem(nullptr);

    // 4. Every key into its control.
    const auto flag = [&ini](QCheckBox *box, const char *section, const char *key, bool def) {
        box->setChecked(ini.readBool(QLatin1String(section), QLatin1String(key), def));
    };
    // Section and key must be spelled as in bnOKClick(), or a switch would forget its state. The
    // last argument applies when the key is missing. "PrintZusatz" exists under both "Etiketten"
    // and "Listen"; the section tells them apart.
    flag(cbInfo, "Hilfe", "HelpLine", true);
    flag(chkTips, "Optionen", "ShowTips", true);
    flag(cbFontSizeBig, "Font", "Size", false);
    flag(cbFontBold, "Font", "Bold", false);
    // Shown as stored: a Linux path is not to be lowered.
    edPath->setText(ini.readString(QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"),
                                   m_context.programDirectory));
    flag(chkAuto, "CD-Info", "Automatik", true);
    edMailProg->setText(ini.readString(QStringLiteral("Mail"), QStringLiteral("ProgName")));
    txtProfil->setCurrentText(ini.readString(QStringLiteral("Mail"), QStringLiteral("Profil"),
                                             QStringLiteral("MS Exchange-Einstellungen")));
    flag(cbEditorIntern, "Mail", "vld-Editor", true);
    flag(cb_LOGON, "Mail", "LOGON", true);
    edUserAbsender->setText(ini.readString(QStringLiteral("Etiketten"), QStringLiteral("UserAdress"), kDefaultSender));
    flag(chkAbsender, "Etiketten", "PrintSender", false);
    flag(cbPrintZusatz, "Etiketten", "PrintZusatz", true);
    flag(cbPrintState, "Etiketten", "PrintState", false);
    flag(cbPrintEmptyLine, "Etiketten", "PrintEmptyLine", false);
    flag(cbPrintOneLabelStd, "Etiketten", "PrintOneLabelStd", false);
    flag(cbPrintListzusatz, "Listen", "PrintZusatz", false);
    edBrowser->setText(ini.readString(QStringLiteral("Internet"), QStringLiteral("ProgName")));
    // One stored switch drives both buttons: true selects the category, false the filter.
    const bool startKat = ini.readBool(QStringLiteral("Start"), QStringLiteral("bolStartKat"), true);
    rbStartKat->setChecked(startKat);
    rbStartFilter->setChecked(!startKat);
    flag(cbUseLastKat, "Start", "UseLastKat", false);
    flag(cbLastAdress, "Start", "Last", true);
    txtWinword->setText(ini.readString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad")));
    flag(cbFulAdress, "Pruefung", "FulAdress", true);
    flag(cbDoublette, "Pruefung", "Doublette", true);
    flag(chkBirthDay, "Optionen", "Erinnerung", false);
    // setValue() forces the number into the range 0 to 364, so a stored 400 is shown as 364, and
    // "&Ok" then stores 364.
    seDays->setValue(ini.readInteger(QStringLiteral("Optionen"), QStringLiteral("Erinnerungs-Tage"), 10));
    flag(chkWinstart, "Optionen", "Erinnerung-Winstart", false);

    // 5. The CD programs.
    readCdPrograms();

    // 6. Start category and stored selection.
    const int kat = cboKat->findText(ini.readString(QStringLiteral("Start"), QStringLiteral("Kat"),
                                                    QStringLiteral("*.* Alle")));
    // A category that no longer exists gives -1 and falls back to index 0, the entry for all
    // categories.
    cboKat->setCurrentIndex(kat >= 0 ? kat : 0);
    const int filters = ini.readInteger(QStringLiteral("Filter"), QStringLiteral("NrOf"), 0);
    // The filters are stored as "Fil1" up to the number in "NrOf". Only the part before the first
    // "|" is shown, so "Kunden|x|y" becomes "Kunden". A key missing from the sequence shows up as
    // "Fehler", which keeps the other positions in step.
    for (int i = 1; i <= filters; ++i)
        cboFilter->addItem(ini.readString(QStringLiteral("Filter"), QStringLiteral("Fil%1").arg(i),
                                          QStringLiteral("Fehler"))
                               .section(u'|', 0, 0));
    const int filter = cboFilter->findText(ini.readString(QStringLiteral("Start"), QStringLiteral("Filter")));
    // An unknown filter falls back to the first one. With no filters at all the index is -1, and
    // "&Ok" then stores an empty name.
    cboFilter->setCurrentIndex(filter >= 0 ? filter : (cboFilter->count() > 0 ? 0 : -1));

    // 7. The print fields ticked.
    const QStringList printFields =
        ini.readString(QStringLiteral("Zusaetze"), QStringLiteral("PrintFields")).split(u'#');
    // Matches each entry against the stored names: "Feld2" ticks "Feld2 (Telefon)", because the
    // character after the name is a space. Names that match no entry are ignored.
    for (int i = 0; i < clbFields->count(); ++i) {
        QListWidgetItem *item = clbFields->item(i);
        for (const QString &name : printFields) {
            // "Feld1" names the entry "Feld1", not "Feld10".
            const QString text = item->text();
            // An empty setting splits into one empty name, which ticks nothing. The length is
            // compared first, so at() is reached only when the entry is longer than the name and
            // the position exists.
            if (!name.isEmpty() && text.startsWith(name)
                && (text.size() == name.size() || text.at(name.size()) == u' '))
                item->setCheckState(Qt::Checked);
        }
    }

    // 9. The word processor version.
    const IniFile win(m_context.winIni);
    // An empty or different version leaves the three buttons unchecked, a state that bnOKClick()
    // writes back as an empty string.
    const QString version = win.readString(QStringLiteral("VLD20"), QStringLiteral("Word Version"));
    rb7->setChecked(version == QStringLiteral("7.0"));
    rb8->setChecked(version == QStringLiteral("8.0"));
    rb9->setChecked(version == QStringLiteral("9.0"));
}

// "Auswahl" holds the known programs, "Pfad" the chosen one. If the list is missing, the chosen
// program becomes its only entry; if both are missing, the box stays empty.
void Tfrm_Options::readCdPrograms()
{
    const IniFile &ini = m_settings;
    const QString path = ini.readString(QStringLiteral("CD-Info"), QStringLiteral("Pfad"));
    const QString choice = ini.readString(QStringLiteral("CD-Info"), QStringLiteral("Auswahl"));
    // The programs of a Windows drive "C:" are never found here: the list
    // starts with what is stored.
    if (!choice.isEmpty()) {
        // The stored list ends in a semicolon, so "a;b;" would split into three parts; skipping
        // empty ones leaves "a" and "b".
        for (const QString &entry : choice.split(u';', Qt::SkipEmptyParts))
            cdName->addItem(entry);
        // Without a chosen program the first entry is taken. A program that is not in the list
        // gives -1, which selects nothing.
        cdName->setCurrentIndex(path.isEmpty() ? 0 : cdName->findText(path));
    } else if (!path.isEmpty()) {
        cdName->addItem(path);
        cdName->setCurrentIndex(0);
    }
}

// The present text goes to the dialog together with the caption. An empty answer counts as no
// choice and keeps the field; a new folder reaches the settings only through "&Ok".
void Tfrm_Options::browseFolder(QLineEdit *into)
{
    const QString dir = m_context.dialogs.directoryName(kFolderCaption, into->text());
    if (!dir.isEmpty())
        into->setText(dir);
}

// Works like browseFolder(), but for a program file and with the program filter.
void Tfrm_Options::browseProgram(QLineEdit *into)
{
    const QString file = m_context.dialogs.openFileName(QString(), into->text(), kProgramFilter);
    if (!file.isEmpty())
        into->setText(file);
}

// Unlike the other search buttons this one adds to a list: the file goes to the end and is
// selected, so it is both the new "Pfad" and part of "Auswahl" once "&Ok" is pressed.
void Tfrm_Options::Button1Click()
{
    const QString file = m_context.dialogs.openFileName(QString(), QString(), kProgramFilter);
    if (file.isEmpty())
        return;
    cdName->addItem(file);
    cdName->setCurrentIndex(cdName->count() - 1);
}

// The button is not looked at, because the versions share one template folder. If that folder
// exists, it replaces whatever is in the path field, including typed text.
void Tfrm_Options::rbClick(QRadioButton *)
{
    const QString dir = wordProcessorTemplates();
    if (!dir.isEmpty())
        txtWinword->setText(dir);
}

// Checks the path as it stands in the field, so it works on an entry that is not stored yet. Both
// checks stop before a folder is created or a file touched.
void Tfrm_Options::bnCopyClick()
{
    Dialogs &dialogs = m_context.dialogs;
    const QString folder = txtWinword->text();
    if (folder.isEmpty()) {
        dialogs.inform(QStringLiteral("Ohne Angabe des Pfades kann die Datei nicht kopiert werden!"));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        dialogs.inform(QStringLiteral("Das angegebene Verzeichnis existiert nicht!"));
        return;
    }
    const QString targetDir = QDir(folder).filePath(QStringLiteral("VLDBrief"));
    // mkpath() also succeeds when the folder is already there. Its result is not used; without a
    // folder the copy below fails and reports that for each file.
    QDir().mkpath(targetDir);
    // The files are handled one by one: refusing to overwrite the first, or failing to copy it,
    // does not keep the second from its turn.
    for (const QString &name : {QStringLiteral("Pr-Brief.Dot"), QStringLiteral("Sr-Brief.Dot")}) {
        const QString target = QDir(targetDir).filePath(name);
        // The question appears only for an existing target, and an answer other than Yes skips the
        // file.
        if (QFileInfo::exists(target)
            && dialogs.question(Dialogs::Icon::Information,
                                s("Die Zieldatei \r\r") + target + s("\r\rexistiert bereits!\r\rÜberschreiben?"),
                                Dialogs::Buttons(Dialogs::Yes | Dialogs::No))
                   != Dialogs::Yes)
            continue;
        const QString source = FileNames::findFile(m_context.programDirectory, name);
        // QFile::copy() refuses to overwrite, so an existing target has to go first. For a target
        // that does not exist, remove() just returns false.
        QFile::remove(target);
        if (QFile::copy(source, target))
            dialogs.inform(QStringLiteral("Datei\r\r") + source + QStringLiteral("\r\rnach\r\r") + target
                           + QStringLiteral("\r\rkopiert!"));
        else
            dialogs.inform(QStringLiteral("Konnte Datei\r\r") + source + QStringLiteral("\r\rnicht zu\r\r")
                           + target + QStringLiteral("\r\rkopieren!"));
    }
}

// Runs after the box has changed, so isChecked() is already the state the user wants. The
// autostart entry is brought in line first and the setting is written last, so that it records
// what was achieved.
void Tfrm_Options::chkWinstartClick()
{
    Dialogs &dialogs = m_context.dialogs;
    // Without a configuration folder there is no autostart to touch.
    if (!ReminderAutostart::folder().isEmpty()) {
        if (chkWinstart->isChecked()) {
            // Declared in the condition, the result stays valid in the else branch, which needs
            // its message.
            if (const Outcome created = ReminderAutostart::create(m_context.programDirectory)) {
                dialogs.inform(s("Funktion ist beim nächsten Windows-Start aktiv!"));
            } else {
                // Not active after all: the switch says so.
                dialogs.error(created.message());
                // Does not emit clicked(), so this method is not entered again. The setting
                // written below then reads false.
                chkWinstart->setChecked(false);
            }
        } else if (ReminderAutostart::remove()) {
            // A false result covers both a failure and an entry that was already gone, hence the
            // double wording of the other message. In both cases the switch is stored as off.
            dialogs.inform(QStringLiteral("Erinnerungsprogramm wurde deaktiviert!"));
        } else {
            dialogs.inform(QStringLiteral("Erinnerungsprogramm konnte nicht deaktiviert werden oder es "
                                          "war schon deaktiviert!"));
        }
    }
    // Also reached when there is no autostart folder; the wish is then stored without an entry
    // being made. The later save() writes the whole settings object, not just this key.
    m_settings.writeBool(QStringLiteral("Optionen"), QStringLiteral("Erinnerung-Winstart"),
                         chkWinstart->isChecked());
    // At once, whatever becomes of the dialog.
    if (!m_settings.save())
        dialogs.error(m_settings.errorString());
}

QString Tfrm_Options::dataDirectoryFromNextStart()
{
    return QStringLiteral("Das neue Datenverzeichnis wird ab dem nächsten Programmstart "
                          "verwendet. Bis dahin speichert Velunda! die Adressen weiter in der "
                          "bisherigen Datendatei.");
}

// The counterpart of readSettings(): the same sections and keys, with the controls as source. It
// changes the settings object entry by entry and closes the dialog as the last step.
void Tfrm_Options::bnOKClick()
{
    IniFile &ini = m_settings;
    const auto flag = [&ini](const char *section, const char *key, QAbstractButton *box) {
        ini.writeBool(QLatin1String(section), QLatin1String(key), box->isChecked());
    };
    flag("Hilfe", "HelpLine", cbInfo);
    flag("Optionen", "ShowTips", chkTips);
    flag("Font", "Size", cbFontSizeBig);
    flag("Font", "Bold", cbFontBold);
    // Read before the key is overwritten in the next step, otherwise old and new would be equal.
    // The default is the same as in readSettings(), so an untouched field causes no message even
    // if nothing was stored.
    const QString oldDataDirectory = ini.readString(
        QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"), m_context.programDirectory);
    ini.writeString(QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"), edPath->text());
    // The running program keeps the data file it started with.
    if (edPath->text().trimmed() != oldDataDirectory.trimmed())
        m_context.dialogs.inform(dataDirectoryFromNextStart());
    ini.writeString(QStringLiteral("CD-Info"), QStringLiteral("Pfad"), cdName->currentText());
    QString choice;
    // Each entry gets a semicolon, the last one too: two programs give "a;b;". readCdPrograms()
    // drops the empty rest.
    for (int i = 0; i < cdName->count(); ++i)
        choice += cdName->itemText(i) + u';';
    ini.writeString(QStringLiteral("CD-Info"), QStringLiteral("Auswahl"), choice);
    flag("CD-Info", "Automatik", chkAuto);
    ini.writeString(QStringLiteral("Mail"), QStringLiteral("ProgName"), edMailProg->text());
    ini.writeString(QStringLiteral("Mail"), QStringLiteral("Profil"), txtProfil->currentText());
    flag("Mail", "vld-Editor", cbEditorIntern);
    flag("Mail", "LOGON", cb_LOGON);
    ini.writeString(QStringLiteral("Etiketten"), QStringLiteral("UserAdress"), edUserAbsender->text());
    flag("Etiketten", "PrintSender", chkAbsender);
    flag("Etiketten", "PrintZusatz", cbPrintZusatz);
    flag("Etiketten", "PrintState", cbPrintState);
    flag("Etiketten", "PrintEmptyLine", cbPrintEmptyLine);
    flag("Etiketten", "PrintOneLabelStd", cbPrintOneLabelStd);
    flag("Listen", "PrintZusatz", cbPrintListzusatz);
    ini.writeString(QStringLiteral("Internet"), QStringLiteral("ProgName"), edBrowser->text());
    ini.writeString(QStringLiteral("Start"), QStringLiteral("Kat"), cboKat->currentText());
    // Just the name is stored, not the filter's definition; readSettings() finds it again by
    // comparing names.
    ini.writeString(QStringLiteral("Start"), QStringLiteral("Filter"), cboFilter->currentText());
    flag("Start", "bolStartKat", rbStartKat);
    flag("Start", "UseLastKat", cbUseLastKat);
    flag("Start", "Last", cbLastAdress);
    ini.writeString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad"), txtWinword->text());
    QStringList ticked;
    // The standard name is made from the position rather than taken from the shown text: the
    // ticked entry "Feld2 (Telefon)" is stored as "Feld2". A tick therefore survives when the user
    // renames the field.
    for (int i = 0; i < clbFields->count(); ++i)
        if (clbFields->item(i)->checkState() == Qt::Checked)
            ticked << QStringLiteral("Feld%1").arg(i + 1);
    // Ticks on the first and third entry give "Feld1#Feld3", and no tick gives an empty string.
    ini.writeString(QStringLiteral("Zusaetze"), QStringLiteral("PrintFields"), ticked.join(u'#'));
    flag("Pruefung", "FulAdress", cbFulAdress);
    flag("Pruefung", "Doublette", cbDoublette);
    flag("Optionen", "Erinnerung", chkBirthDay);
    ini.writeInteger(QStringLiteral("Optionen"), QStringLiteral("Erinnerungs-Tage"), seDays->value());
    flag("Optionen", "Erinnerung-Winstart", chkWinstart);

    // A separate ini file, opened again for writing, so it needs its own save().
    IniFile win(m_context.winIni);
    // Tested in turn; with no button checked the version becomes empty, which loads again as no
    // selection.
    const QString version = rb7->isChecked() ? QStringLiteral("7.0")
        : rb8->isChecked()                   ? QStringLiteral("8.0")
        : rb9->isChecked()                   ? QStringLiteral("9.0")
                                             : QString();
    win.writeString(QStringLiteral("VLD20"), QStringLiteral("Word Version"), version);
    // A failure is reported, but the dialog still closes as accepted, since the other values have
    // already been handed over.
    if (!win.save())
        m_context.dialogs.error(win.errorString());
    // Leads to done(), which adds the last page to the settings after the values above.
    accept();
}

// Asks the stack rather than the tree for the page, so help also fits when no tree entry is
// selected.
void Tfrm_Options::helpClick()
{
    m_context.help.showContext(helpContextOf(shownPage()));
}

// QDialog sends accept() and reject() through here, so even cancelling updates "LastOption" in the
// settings object. It is written before the base class ends the dialog, so whoever waits for the
// result already finds the new value.
void Tfrm_Options::done(int result)
{
    // The page shown last, however the dialog closes; a stored name that
    // named no page stays as it was until a page is chosen.
    if (QTreeWidgetItem *item = TreeView1->currentItem())
        m_settings.writeString(QStringLiteral("Options"), QStringLiteral("LastOption"), item->text(0));
    QDialog::done(result);
}
